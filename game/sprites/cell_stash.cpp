/*
 * Overwrites a block of grid cells with the solid value 1 and keeps the previous bytes row by row,
 * so that release can write them back. Both walks use the same index and the same grid test, and
 * release leaves the stash empty.
 */
#include "game/sprites/cell_stash.h"

#include "game/game/level_services.h"

namespace pollimo::sprites {

namespace {

bool inGrid(const game::LevelServices& level, s32 column, s32 row) {
    const levels::AttributeLayer* grid = level.getAttributeGrid();
    return grid && grid->contains(column, row);
}

}  // namespace

// saved_ holds 4 bytes, so width times height may be at most 4. Column -1 is the mark of an empty
// stash.
void CellStash::occupy(game::LevelServices& level, s32 column, s32 row, s32 width, s32 height) {
    if (isOccupied() && column == column_ && row == row_ && width == width_ && height == height_) {
        return;
    }
    // Must come before the fields change, since release finds the old cells by them.
    release(level);
    column_ = column;
    row_ = row;
    width_ = width;
    height_ = height;
    for (s32 dy = 0; dy < height; ++dy) {
        for (s32 dx = 0; dx < width; ++dx) {
            // In a 2 x 2 block the cell at dx 1, dy 1 is entry 1 * 2 + 1 = 3.
            u8& saved = saved_[dy * width + dx];
            saved = 0;
            if (inGrid(level, column + dx, row + dy)) {
                saved = level.setAttribute((row + dy) * game::cellPixels,
                                           (column + dx) * game::cellPixels, 1);
            }
        }
    }
}

void CellStash::release(game::LevelServices& level) {
    if (!isOccupied()) {
        return;
    }
    for (s32 dy = 0; dy < height_; ++dy) {
        for (s32 dx = 0; dx < width_; ++dx) {
            if (inGrid(level, column_ + dx, row_ + dy)) {
                level.setAttribute((row_ + dy) * game::cellPixels,
                                   (column_ + dx) * game::cellPixels, saved_[dy * width_ + dx]);
            }
            saved_[dy * width_ + dx] = 0;
        }
    }
    column_ = row_ = -1;
    width_ = height_ = 0;
}

}  // namespace pollimo::sprites
