// Whether the hero or a monster stands inside a landing block's area; a block
// turns solid only once nothing does.
#pragma once

#include "game/common/types.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

// The block's area is (x, y) to (x + width, y + 64). Sewer monsters are one
// cell high and count from their lower cell.
bool isBlockAreaOccupied(game::LevelServices& level, s32 x, s32 y, s32 width);
// The hero alone.
bool isHeroInBlockArea(game::LevelServices& level, s32 x, s32 y, s32 width);

}  // namespace pollimo::sprites
