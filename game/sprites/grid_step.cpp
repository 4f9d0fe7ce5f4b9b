/*
 * Limits one animation step so that a sprite lands on the first cell boundary in its way: the step
 * runs freely, then each axis is pulled back separately from its old position.
 */
#include "game/sprites/grid_step.h"

#include "game/sprites/sprite.h"

namespace pollimo::sprites {

namespace {

s32 floorToCell(s32 v) {
    const s32 q = v / tileSize;
    // Division truncates toward zero, so a negative value off the grid needs one cell less: -1
    // gives -tileSize, not 0.
    return (v % tileSize != 0 && v < 0 ? q - 1 : q) * tileSize;
}

}  // namespace

s32 clampToNextBoundary(s32 from, s32 to) {
    if (to > from) {
        const s32 next = floorToCell(from) + tileSize;
        return to > next ? next : to;
    }
    if (to < from) {
        const s32 base = floorToCell(from);
        // From a boundary the next one back is a whole cell away; from inside a cell it is that
        // cell's own start.
        const s32 next = base == from ? from - tileSize : base;
        return to < next ? next : to;
    }
    return to;
}

void stepStoppingAtCells(Sprite& sprite) {
    const s32 x = sprite.getX(), y = sprite.getY();
    sprite.stepForward(false, false);
    sprite.setPosition(clampToNextBoundary(x, sprite.getX()),
                       clampToNextBoundary(y, sprite.getY()));
}

}  // namespace pollimo::sprites
