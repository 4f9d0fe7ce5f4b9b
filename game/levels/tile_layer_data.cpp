/*
 * Creates a layer's cells, all empty, and writes single cells behind a bounds check.
 */
#include "game/levels/tile_layer_data.h"

#include <utility>

namespace pollimo::levels {

// One dimension at zero or below empties both: -3 x 5 becomes 0 x 0.
TileLayerData::TileLayerData(std::string name, s32 width, s32 height,
                             const TileAnimationMap* animations)
    : name_(std::move(name)),
      width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      animations_(animations) {
    tiles_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void TileLayerData::set(s32 x, s32 y, u8 code) {
    if (contains(x, y)) {
        tiles_[index(x, y)] = code;
    }
}

}  // namespace pollimo::levels
