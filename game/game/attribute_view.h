// A read-only view of the level's attribute bytes (one per cell, row by row)
// as the path code reads them. It lives no longer than a level setup: the
// bytes may change under the view (moving blocks write their cells), the
// layer's size may not.
#pragma once

#include <cstddef>

#include "game/common/types.h"
#include "game/levels/attribute_layer.h"

namespace pollimo::game {

class AttributeView {
public:
    enum : u8 {
        TerrainMask = 0x03,  // 0 open, 1 solid, 2 ladder, 3 hazard
        CellMask = 0x07,     // terrain plus the egg mark
        Open = 0,
        Solid = 1,
        Ladder = 2,
        Hazard = 3,
    };

    AttributeView() = default;
    // Path records keep columns and rows in a byte, as the level file does, so
    // the view covers at most 255 x 255 cells.
    AttributeView(const u8* cells, s32 width, s32 height);
    explicit AttributeView(const levels::AttributeLayer& layer)
        : AttributeView(layer.data(), layer.getWidth(), layer.getHeight()) {}

    s32 getWidth() const { return width_; }
    s32 getHeight() const { return height_; }
    // The first byte of a row, for copying and comparing whole rows.
    const u8* getRow(s32 y) const { return cells_ + static_cast<ptrdiff_t>(y) * stride_; }
    bool contains(s32 x, s32 y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // The masked byte, -1 outside the grid.
    s32 read(s32 x, s32 y, u8 mask) const {
        return contains(x, y) ? cells_[x + y * stride_] & mask : -1;
    }

    // table[column][row] for columns x-1 .. x+2 and rows y-1 .. y+2.
    void sample(s32 x, s32 y, u8 mask, s32 table[4][4]) const;

private:
    const u8* cells_ = nullptr;
    s32 stride_ = 0;
    s32 width_ = 0;
    s32 height_ = 0;
};

}  // namespace pollimo::game
