// Dressing of a level's stored base tiles by the rules of its world: random
// variants, pieces above and beside tiles, patterns by row and column. It runs
// with a fixed seed, so a level looks the same every time it is loaded.
#pragma once

#include "game/common/types.h"

namespace pollimo::levels {

class PemoLevel;

inline constexpr u32 decorationSeed = 1337;

// Edits the level's tile layers in place for world 1..4 (nothing for another
// value or a null level), then reseeds the process-wide generator from
// nextReseed().
void decorateTiles(PemoLevel* level, s32 world);

}  // namespace pollimo::levels
