/*
 * Builds the game's paths by joining strings. initPaths must run before getProgramDir, which is
 * empty until then; the save folder has its value from the start.
 */
#include "game/paths/paths.h"

#include "game/levels/level_paths.h"
#include "port/win/directory.h"
#include "port/win/file.h"

namespace pollimo::paths {

namespace {

std::string basePath;
std::string saveDir = "savedata/";
std::string programDir;

}  // namespace

void initPaths() {
    std::string module = port::win::getModuleFileName();
    if (module.size() > 260) {
        module.resize(260);
    }
    for (char& c : module) {
        if (c == '\\') {
            c = '/';
        }
    }
    const size_t slash = module.rfind('/');
    // Keeps the final slash: "C:/Games/app.exe" gives "C:/Games/". Without any slash the result is
    // "/".
    programDir = slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
    if (programDir.empty() || programDir.back() != '/') {
        programDir += '/';
    }
    saveDir = "savedata/";
    // Data paths stay relative to the working folder the shell chose.
    basePath.clear();
}

std::string getBasePath() { return basePath; }
std::string getSaveDir() { return saveDir; }
std::string getAnimDataPath() { return basePath + "animdata/"; }
std::string getSpritesPath() { return "sprites/"; }
std::string getTilesPath() { return "tiles/"; }
std::string getProgramDir() { return programDir; }

void applyWorkingDirectory() {
    // An empty base means the working folder stays as it is, and initPaths leaves the base empty.
    if (!basePath.empty()) {
        port::win::setCurrentDirectory(basePath);
    }
}

std::string getShoeboxPath(const levels::LevelId& id) { return levels::getLevelPath(id) + "_shoebox.xml"; }

}  // namespace pollimo::paths
