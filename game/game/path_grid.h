// The hero's way across the level's attribute grid: a walking search and a
// bubble search over one record per cell, the found path kept in the records
// as a direction code per cell.
#pragma once

#include <vector>

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/game/attribute_view.h"
#include "game/game/path_cell.h"
#include "game/sprites/frame_image.h"

namespace pollimo::game {

class PathGrid {
public:
    explicit PathGrid(const AttributeView& cells);
    PathGrid(const PathGrid&) = delete;
    PathGrid& operator=(const PathGrid&) = delete;

    // Clears the records, only when a search has written them.
    void reset();

    // Positions name the top-left cell of the hero's 2 x 2 block.
    bool findWalkPath(s32 fromX, s32 fromY, s32 toX, s32 toY);
    // Steps of the found path, 0 for the start itself, -1 when there is none.
    s32 findBubblePath(s32 fromX, s32 fromY, s32 toX, s32 toY);

    // The target marker of a stored path: the bubble marker after a bubble
    // search, the walking one otherwise.
    void updateMarker();
    void renderMarker();

    // 0 outside the grid and for cells off the path. With consume set, a hero
    // that has arrived clears the path, and gets 0.
    u16 getDirection(s32 x, s32 y, bool consume);

    // table[column][row] of the cells x-1 .. x+2, y-1 .. y+2; -1 outside.
    void sampleTerrain(s32 x, s32 y, s32 table[4][4]) const;
    void sampleCells(s32 x, s32 y, s32 table[4][4]) const;

    // Null while no path is stored.
    const PathCell* getEndCell() const { return endCell_; }
    bool isBubble() const { return bubble_; }
    const AttributeView& getCells() const { return cells_; }
    // Cells the last search expanded, for measurements.
    s32 getExpandedCount() const { return expanded_; }

private:
    bool fitsBlock(s32 x, s32 y) const;
    PathCell* at(s32 x, s32 y) { return &records_[x + y * cells_.getWidth()]; }
    // Path cells, 0 when start and target are one cell, -1 when refused or
    // not found.
    s32 search(s32 fromX, s32 fromY, s32 toX, s32 toY, bool bubble);
    void insertOpen(PathCell*& open, PathCell* cell);
    s32 buildPath(PathCell* target);
    void markLongPath(PathCell* target);
    void pointNeighboursAtStart(s32 x, s32 y, u16 extra);

    // The marker sheets hold more cells than are shown: only the first.
    static constexpr s32 MarkerFrames = 1;

    // The last open cell of each key, by key modulo the slot count. A move
    // raises the key by at most 6 over the cell it leaves, which has the
    // lowest key of the list, so the open keys never span more slots.
    static constexpr s32 TailSlots = 16;

    AttributeView cells_;
    std::vector<PathCell> records_;
    // The records the last search wrote; room for every cell is kept from
    // construction, so a search allocates nothing.
    std::vector<PathCell*> written_;
    PathCell* tails_[TailSlots] = {};
    bool dirty_ = true;
    bool bubble_ = false;
    PathCell* endCell_ = nullptr;
    s32 expanded_ = 0;
    sprites::FrameImage walkMarker_;
    sprites::FrameImage bubbleMarker_;
    s32 markerFrame_ = 0;
};

}  // namespace pollimo::game
