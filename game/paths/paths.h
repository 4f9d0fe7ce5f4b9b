// The game's data paths: the base that prefixes every data file, the save
// folder and a few fixed folders.
#pragma once

#include <string>

#include "game/levels/level_id.h"

namespace pollimo::paths {

void initPaths();
std::string getBasePath();
std::string getSaveDir();
std::string getAnimDataPath();
std::string getSpritesPath();
std::string getTilesPath();
// The folder of the running program, as found by initPaths.
std::string getProgramDir();
void applyWorkingDirectory();
std::string getShoeboxPath(const levels::LevelId& id);

}  // namespace pollimo::paths
