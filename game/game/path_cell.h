// One cell's record of a path search, and the direction codes a search writes
// into the cells: a found path holds in each cell the way to the next one.
#pragma once

#include "game/common/types.h"

namespace pollimo::game {

enum PathDirection : u16 {
    DirUp = 0x01,
    DirRight = 0x02,
    DirDown = 0x04,
    DirLeft = 0x08,
    // The cell belongs to a walking path of more than two cells.
    LongPath = 0x10,
    // Reached by the search but not part of the final path.
    Reached = 0x20,
};

struct PathCell {
    PathCell* parent;  // null for the start and for unreached cells
    PathCell* next;    // open-list link, then the chain of expanded cells
    s32 cost;          // 1 at the start, 0 while unreached
    s32 estimate;      // Manhattan distance to the target
    u16 direction;
    u8 x;
    u8 y;
};

}  // namespace pollimo::game
