// One drawn layer of a level as stored: a tile code per cell (0 empty, c shows
// atlas tile c - 1) and the atlas it is drawn from.
#pragma once

#include <string>
#include <cstddef>
#include <vector>

#include "game/common/types.h"
#include "game/levels/tile_animation.h"

namespace pollimo::levels {

class TileLayerData {
public:
    // width x height empty cells.
    TileLayerData(std::string name, s32 width, s32 height, const TileAnimationMap* animations);

    const std::string& getName() const { return name_; }
    s32 getWidth() const { return width_; }
    s32 getHeight() const { return height_; }
    s32 getCount() const { return static_cast<s32>(tiles_.size()); }
    bool contains(s32 x, s32 y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // 0 outside the layer.
    u8 get(s32 x, s32 y) const { return contains(x, y) ? tiles_[index(x, y)] : 0; }
    // Ignored outside the layer.
    void set(s32 x, s32 y, u8 code);

    u8* data() { return tiles_.data(); }
    const u8* data() const { return tiles_.data(); }
    // The owning level's tile animations; null for a layer made on its own.
    const TileAnimationMap* getAnimations() const { return animations_; }

private:
    size_t index(s32 x, s32 y) const { return static_cast<size_t>(x + y * width_); }

    std::string name_;
    std::vector<u8> tiles_;
    s32 width_;
    s32 height_;
    const TileAnimationMap* animations_;
};

}  // namespace pollimo::levels
