// The cells a block has made solid in the attribute grid, with the bytes they
// held before, so that releasing them gives each cell back what it held.
#pragma once

#include "game/common/types.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class CellStash {
public:
    // Makes the block of width x height cells at (column, row) solid, saving
    // the bytes first; cells outside the grid save 0 and stay untouched. An
    // occupied stash releases its old cells first; occupying the same cells
    // again changes nothing.
    void occupy(game::LevelServices& level, s32 column, s32 row, s32 width, s32 height);
    // Writes the saved bytes back; nothing when no cells are held.
    void release(game::LevelServices& level);
    bool isOccupied() const { return column_ != -1; }
    s32 getColumn() const { return column_; }
    s32 getRow() const { return row_; }
    u8 getSaved(s32 n) const { return saved_[n]; }

private:
    s32 column_ = -1;
    s32 row_ = -1;
    s32 width_ = 0;
    s32 height_ = 0;
    u8 saved_[4] = {};
};

}  // namespace pollimo::sprites
