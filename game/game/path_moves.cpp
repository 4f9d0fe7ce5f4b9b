/*
 * Lists where the hero's 2 x 2 block can go from one cell, reading a 4 x 4 sample of the grid
 * around it. Walking looks first at the two cells under the feet, which decide between falling, no
 * footing and ordinary moves, while the bubble ignores footing. The search adds each cost to the
 * path, and the order of the entries decides between equal keys.
 */
#include "game/game/path_moves.h"

#include "game/game/path_cell.h"

namespace pollimo::game {

namespace {

// Entries of a sample table by their offset from the search position.
class Around {
public:
    Around(const AttributeView& cells, s32 x, s32 y, u8 mask) { cells.sample(x, y, mask, table); }
    // The sample starts one cell up and left, so dx and dy run from -1 to 2.
    s32 at(s32 dx, s32 dy) const { return table[dx + 1][dy + 1]; }
    bool open(s32 dx, s32 dy) const {
        const s32 v = at(dx, dy);
        return v == AttributeView::Open || v == AttributeView::Ladder;
    }

private:
    s32 table[4][4];
};

}  // namespace

s32 getWalkMoves(const AttributeView& cells, s32 x, s32 y, PathMove moves[6]) {
    const Around t(cells, x, y, AttributeView::TerrainMask);
    s32 n = 0;
    const s32 underLeft = t.at(0, 2);
    const s32 underRight = t.at(1, 2);
    // With nothing under either foot, falling is the sole move; there is no steering in the air.
    if (underLeft == AttributeView::Open && underRight == AttributeView::Open) {
        moves[n++] = {0, 1, 2, DirDown};
        return n;
    }
    const bool hazardLeft = underLeft == AttributeView::Hazard;
    const bool hazardRight = underRight == AttributeView::Hazard;
    // Hazard under one foot and nothing or hazard under the other: no footing.
    if ((hazardLeft &&
         (underRight == AttributeView::Hazard || underRight == AttributeView::Open)) ||
        (hazardRight && underLeft == AttributeView::Open)) {
        return n;
    }
    if (t.open(-1, 0) && t.open(-1, 1)) {
        moves[n++] = {-1, 0, 2, DirLeft};
    } else if (t.open(-1, -1) && t.open(-1, 0) && t.open(0, -1) && t.open(1, -1) &&
               t.at(0, 1) == AttributeView::Open) {
        // Taken when the side cell at foot level is blocked: the block rises one cell while moving
        // over, at the cost of two plain moves.
        moves[n++] = {-1, -1, 4, static_cast<u16>(DirUp | DirLeft)};
    }
    if (t.open(2, 0) && t.open(2, 1)) {
        moves[n++] = {1, 0, 2, DirRight};
    } else if (t.open(2, -1) && t.open(2, 0) && t.open(1, -1) && t.open(0, -1) &&
               t.at(1, 1) == AttributeView::Open) {
        moves[n++] = {1, -1, 4, static_cast<u16>(DirUp | DirRight)};
    }
    // Climbing needs a ladder in both lower cells of the block; cost 1 makes it cheaper than a
    // plain step.
    if (t.open(0, -1) && t.open(1, -1) && t.open(0, 0) && t.open(1, 0) &&
        t.at(0, 1) == AttributeView::Ladder && t.at(1, 1) == AttributeView::Ladder) {
        moves[n++] = {0, -1, 1, DirUp};
    }
    if (t.open(0, 1) && t.open(1, 1) && underLeft == AttributeView::Ladder &&
        underRight == AttributeView::Ladder) {
        moves[n++] = {0, 1, 1, DirDown};
    }
    return n;
}

s32 getBubbleMoves(const AttributeView& cells, s32 x, s32 y, PathMove moves[4]) {
    const Around t(cells, x, y, AttributeView::CellMask);
    s32 n = 0;
    // Just the two cells the block would newly cover are tested.
    if (t.open(-1, 0) && t.open(-1, 1)) {
        moves[n++] = {-1, 0, 2, DirLeft};
    }
    if (t.open(2, 0) && t.open(2, 1)) {
        moves[n++] = {1, 0, 2, DirRight};
    }
    if (t.open(0, -1) && t.open(1, -1)) {
        moves[n++] = {0, -1, 2, DirUp};
    }
    if (t.open(0, 2) && t.open(1, 2)) {
        moves[n++] = {0, 1, 2, DirDown};
    }
    return n;
}

}  // namespace pollimo::game
