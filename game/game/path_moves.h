// The moves of the hero's 2 x 2 block from a search position (its top-left
// cell): walking, with falls, one-cell steps and ladders, and floating in a
// bubble through open cells. Shared by the path search and its measurements.
#pragma once

#include "game/common/types.h"
#include "game/game/attribute_view.h"

namespace pollimo::game {

struct PathMove {
    s32 dx;
    s32 dy;
    s32 cost;
    u16 direction;  // the PathDirection bits of the move
};

// At most six walking moves and four bubble moves, in the order they are
// tried; the count is returned.
s32 getWalkMoves(const AttributeView& cells, s32 x, s32 y, PathMove moves[6]);
s32 getBubbleMoves(const AttributeView& cells, s32 x, s32 y, PathMove moves[4]);

}  // namespace pollimo::game
