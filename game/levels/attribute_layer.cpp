/*
 * Sizes and writes the cell grid, stored row by row: in a grid 10 wide, cell (3, 2) is index 23.
 */
#include "game/levels/attribute_layer.h"

namespace pollimo::levels {

void AttributeLayer::resize(s32 width, s32 height) {
    // One negative side empties the whole grid.
    if (width < 0 || height < 0) {
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void AttributeLayer::set(s32 x, s32 y, u8 value) {
    if (contains(x, y)) {
        cells_[index(x, y)] = value;
    }
}

}  // namespace pollimo::levels
