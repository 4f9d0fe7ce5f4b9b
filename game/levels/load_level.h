// A level's record by its id.
#pragma once

#include <memory>

#include "game/levels/level_id.h"
#include "game/levels/pemo_level.h"

namespace pollimo::levels {

// The level at getLevelPath(id) + ".pemolevel"; empty when it does not load.
std::shared_ptr<PemoLevel> loadLevel(const LevelId& id);

}  // namespace pollimo::levels
