// Where each level's files lie, by its id.
#pragma once

#include <string>

#include "game/levels/level_id.h"

namespace pollimo::levels {

// Main levels per world (normal and hard); the first normalLevelCount are normal.
inline constexpr s32 normalLevelCount = 12;
s32 mainLevelCount(s32 world);

// World folder and name ("ForestFalls", "forestfalls"); empty outside 1..4.
std::string worldFolder(s32 world);
std::string worldName(s32 world);

// The level's path without extension; empty for an id that names no level.
std::string getLevelPath(const LevelId& id);

std::string getGlobalLevelsDir();
std::string getProfileLevelsDir(s32 slot);

}  // namespace pollimo::levels
