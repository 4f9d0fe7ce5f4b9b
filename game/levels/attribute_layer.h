// The level's grid of cell bytes that the game logic reads and edits: bits 0-1
// terrain (0 open, 1 solid, 2 ladder, 3 hazard), 4 the egg mark, 8 a mark of the
// level play. Moving blocks write their solid cells here too.
#pragma once

#include <cstddef>
#include <vector>

#include "game/common/types.h"

namespace pollimo::levels {

class AttributeLayer {
public:
    enum : u8 {
        TerrainMask = 0x03,
        Open = 0,
        Solid = 1,
        Ladder = 2,
        Hazard = 3,
        EggMark = 0x04,
        PlayMark = 0x08,
    };

    // width x height open cells.
    void resize(s32 width, s32 height);
    void clear() { resize(0, 0); }

    s32 getWidth() const { return width_; }
    s32 getHeight() const { return height_; }
    s32 getCount() const { return static_cast<s32>(cells_.size()); }
    bool contains(s32 x, s32 y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // 0 outside the grid.
    u8 get(s32 x, s32 y) const { return contains(x, y) ? cells_[index(x, y)] : 0; }
    // Ignored outside the grid.
    void set(s32 x, s32 y, u8 value);

    u8* data() { return cells_.data(); }
    const u8* data() const { return cells_.data(); }

private:
    size_t index(s32 x, s32 y) const { return static_cast<size_t>(x + y * width_); }

    std::vector<u8> cells_;
    s32 width_ = 0;
    s32 height_ = 0;
};

}  // namespace pollimo::levels
