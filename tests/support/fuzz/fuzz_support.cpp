/*
 * Ties the fuzz programs to their surroundings: environment variables name the data and seed
 * folders, DataFileSystem copies data files into memory as paths are asked for, and openRenderer
 * brings up an offscreen device. An unset variable gives empty results or no action, not an error.
 */
#include "tests/support/fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/renderer/renderer.h"
#include "port/dxut/dxut.h"
#include "tests/support/renderer/shell_callbacks.h"

namespace kx::fuzz {

const std::string& dataDir() {
    static const std::string dir = [] {
        const char* set = std::getenv("KX_FUZZ_DATA");
        return std::string(set != nullptr ? set : "");
    }();
    return dir;
}

std::vector<u8> dataFile(const std::string& path) {
    if (dataDir().empty()) {
        return {};
    }
    std::ifstream in(dataDir() + "/" + path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    // The file was opened at its end, so the position is its size.
    std::vector<u8> bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // A short read sets the fail state, and the result is then empty instead of a buffer with a
    // zeroed tail.
    return in ? bytes : std::vector<u8>();
}

void addSeed(const std::string& name, const std::vector<u8>& bytes) {
    const char* dir = std::getenv("KX_FUZZ_SEEDS");
    if (dir == nullptr || *dir == '\0') {
        return;
    }
    std::ofstream(std::string(dir) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void DataFileSystem::fetch(const std::string& path) {
    // A file already in memory wins, so the input under test is not replaced by a shipped file of
    // the same name.
    if (find(path) != nullptr || dataDir().empty()) {
        return;
    }
    std::string relative = path;
    for (char& c : relative) {
        c = c == '\\' ? '/' : c;
    }
    std::error_code error;
    // Names containing ".." could climb out of the data folder, so they are not looked up there.
    if (relative.find("..") == std::string::npos &&
        std::filesystem::is_regular_file(dataDir() + "/" + relative, error)) {
        // Stored under the spelling asked for, since later lookups use that and not the converted
        // one.
        put(path, dataFile(relative));
        fetched_.push_back(path);
    }
}

void DataFileSystem::forgetFetched() {
    for (const std::string& path : fetched_) {
        remove(path);
    }
    fetched_.clear();
}

bool DataFileSystem::open(std::shared_ptr<fs::File>& file, const std::string& path, u32 mode) {
    if (fs::openmode::base(mode) == fs::openmode::read) {
        fetch(path);
    }
    return MemoryFileSystem::open(file, path, mode);
}

bool DataFileSystem::fileExists(const std::string& path) {
    fetch(path);
    return MemoryFileSystem::fileExists(path);
}

bool openRenderer(s32 width, s32 height) {
    // Runs once: later calls get the first result, even a failure, and their sizes are ignored.
    static const bool opened = [width, height] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!engine::renderer::Renderer::createInstance(false)) {
            return false;
        }
        dxut::setCallbacks(test::shellCallbacks());
        return dxut::init() && dxut::createWindow(L"fuzz", false) &&
               dxut::createDevice(true, width, height);
    }();
    return opened;
}

}  // namespace kx::fuzz
