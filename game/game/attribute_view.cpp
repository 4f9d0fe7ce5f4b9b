#include "game/game/attribute_view.h"

#include <algorithm>

namespace pollimo::game {

AttributeView::AttributeView(const u8* cells, s32 width, s32 height) {
    if (cells == nullptr || width <= 0 || height <= 0) {
        return;
    }
    cells_ = cells;
    // The stride stays the layer's width even when the view is narrower.
    stride_ = width;
    width_ = std::min<s32>(width, 255);
    height_ = std::min<s32>(height, 255);
}

void AttributeView::sample(s32 x, s32 y, u8 mask, s32 table[4][4]) const {
    for (s32 column = 0; column < 4; ++column) {
        for (s32 row = 0; row < 4; ++row) {
            table[column][row] = read(x - 1 + column, y - 1 + row, mask);
        }
    }
}

}  // namespace pollimo::game
