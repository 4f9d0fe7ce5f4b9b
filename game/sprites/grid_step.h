// Animation steps that stop on every cell boundary they would pass, so that a
// sprite which decides on boundaries never skips one, whatever the frames move.
#pragma once

#include "game/common/types.h"

namespace pollimo::sprites {

class Sprite;

// The position after moving from `from` to `to`, held at the first cell
// boundary strictly between them.
s32 clampToNextBoundary(s32 from, s32 to);
// One stepForward of the sprite's animation, held at the next boundary.
void stepStoppingAtCells(Sprite& sprite);

}  // namespace pollimo::sprites
