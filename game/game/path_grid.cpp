/*
 * Searches the grid for a way for a 2 x 2 hero block, walking or floating in a bubble, and turns
 * it into direction codes that can be read cell by cell. Both kinds share one record per cell:
 * search fills the records lowest key first, buildPath follows the parents back from the target,
 * and getDirection reads the codes. The open list is linked through the records, with tails_ as a
 * shortcut for insertion. The next accepted search, or an arrival seen by getDirection, clears the
 * records, so one path at most is stored.
 */
#include "game/game/path_grid.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "game/game/path_moves.h"
#include "game/paths/paths.h"

namespace pollimo::game {

namespace {

s32 manhattan(s32 x, s32 y, s32 tx, s32 ty) {
    return std::abs(x - tx) + std::abs(y - ty);
}

s32 keyOf(const PathCell* cell) {
    return cell->cost + cell->estimate;
}

u16 directionTowards(const PathCell* from, const PathCell* to) {
    u16 d = 0;
    if (to->x > from->x) {
        d |= DirRight;
    } else if (to->x < from->x) {
        d |= DirLeft;
    }
    if (to->y > from->y) {
        d |= DirDown;
    } else if (to->y < from->y) {
        d |= DirUp;
    }
    return d;
}

}  // namespace

// Each record learns its own position once: with width 20, index 45 is x 5, y 2. The coordinates
// are held in u8, so they reach 255 at most. records_ is not resized afterwards, which keeps the
// PathCell pointers in written_ and tails_ valid.
PathGrid::PathGrid(const AttributeView& cells)
    : cells_(cells), records_(static_cast<size_t>(cells.getWidth()) * cells.getHeight()) {
    walkMarker_.load(paths::getSpritesPath() + "effects/pathtarget.png", 64, 64);
    bubbleMarker_.load(paths::getSpritesPath() + "effects/pathbubbletarget.png", 64, 64);
    const s32 width = cells_.getWidth();
    for (size_t i = 0; i < records_.size(); ++i) {
        const s32 index = static_cast<s32>(i);
        records_[i].x = static_cast<u8>(index % width);
        records_[i].y = static_cast<u8>(index / width);
    }
    written_.reserve(records_.size());
    reset();
}

void PathGrid::reset() {
    if (!dirty_) {
        return;
    }
    // A search writes only the cells it reaches: clearing those clears all.
    for (PathCell* cell : written_) {
        *cell = PathCell{nullptr, nullptr, 0, 0, 0, cell->x, cell->y};
    }
    written_.clear();
    endCell_ = nullptr;
    markerFrame_ = 0;
    dirty_ = false;
}

void PathGrid::updateMarker() {
    if (endCell_ == nullptr) {
        return;
    }
    walkMarker_.setFrame(markerFrame_);
    bubbleMarker_.setFrame(markerFrame_);
    markerFrame_ = (markerFrame_ + 1) % MarkerFrames;
}

// A cell is 32 pixels: end cell (4, 2) is drawn at (128, 64).
void PathGrid::renderMarker() {
    if (endCell_ == nullptr) {
        return;
    }
    (bubble_ ? bubbleMarker_ : walkMarker_).draw(255, endCell_->x * 32, endCell_->y * 32);
}

// x and y name the top-left cell, so the last column and row are refused: width 20 allows x up to
// 18.
bool PathGrid::fitsBlock(s32 x, s32 y) const {
    return x >= 0 && y >= 0 && x <= cells_.getWidth() - 2 && y <= cells_.getHeight() - 2;
}

bool PathGrid::findWalkPath(s32 fromX, s32 fromY, s32 toX, s32 toY) {
    const s32 count = search(fromX, fromY, toX, toY, false);
    if (count <= 0) {
        return false;
    }
    // More than two cells means at least two moves; a single-step path keeps its plain codes.
    const u16 extra = count > 2 ? LongPath : 0;
    if (extra != 0) {
        markLongPath(endCell_);
    }
    pointNeighboursAtStart(fromX, fromY, extra);
    return true;
}

s32 PathGrid::findBubblePath(s32 fromX, s32 fromY, s32 toX, s32 toY) {
    const s32 count = search(fromX, fromY, toX, toY, true);
    return count > 0 ? count - 1 : count;
}

s32 PathGrid::search(s32 fromX, s32 fromY, s32 toX, s32 toY, bool bubble) {
    expanded_ = 0;
    // A refused position returns before the reset, so the path stored earlier stays in place.
    if (!fitsBlock(fromX, fromY) || !fitsBlock(toX, toY)) {
        return -1;
    }
    dirty_ = true;
    reset();
    // The records are written from here on.
    dirty_ = true;
    bubble_ = bubble;
    PathCell* start = at(fromX, fromY);
    PathCell* target = at(toX, toY);
    // Cost 0 means a cell not yet reached, so the start needs 1 to keep its neighbours from
    // reaching it again.
    start->cost = 1;
    start->estimate = manhattan(fromX, fromY, toX, toY);
    written_.push_back(start);
    if (start == target) {
        return 0;
    }
    std::fill(std::begin(tails_), std::end(tails_), nullptr);
    tails_[keyOf(start) % TailSlots] = start;
    PathCell* open = start;
    PathCell* expanded = nullptr;
    PathMove moves[6];
    while (open != nullptr) {
        PathCell* current = open;
        if (current == target) {
            return buildPath(target);
        }
        // Every move costs at least what it takes off the estimate, so no
        // neighbour sorts before the current cell: unlinking it first keeps
        // the order the same.
        open = current->next;
        // A slot still naming the removed cell would let insertOpen link new cells behind it,
        // outside the open list.
        if (tails_[keyOf(current) % TailSlots] == current) {
            tails_[keyOf(current) % TailSlots] = nullptr;
        }
        current->next = expanded;
        expanded = current;
        ++expanded_;
        const s32 x = current->x;
        const s32 y = current->y;
        const s32 n =
            bubble ? getBubbleMoves(cells_, x, y, moves) : getWalkMoves(cells_, x, y, moves);
        for (s32 i = 0; i < n; ++i) {
            const s32 nx = x + moves[i].dx;
            const s32 ny = y + moves[i].dy;
            PathCell* cell = at(nx, ny);
            if (cell->cost != 0) {
                continue;  // never re-parented
            }
            cell->parent = current;
            cell->cost = current->cost + moves[i].cost;
            cell->estimate = manhattan(nx, ny, toX, toY);
            // Reached marks a visited cell that is not on a path; buildPath overwrites it for the
            // cells it keeps.
            cell->direction = static_cast<u16>(Reached | moves[i].direction);
            written_.push_back(cell);
            insertOpen(open, cell);
        }
    }
    return -1;
}

void PathGrid::insertOpen(PathCell*& open, PathCell* cell) {
    // Behind every entry of a lower or equal key: first in, first out. The
    // place is found from the tail of the nearest key not above the cell's.
    const s32 key = keyOf(cell);
    PathCell* after = nullptr;
    if (open != nullptr && keyOf(open) <= key) {
        // Sixteen consecutive keys fall into sixteen different slots, so the scan goes no further.
        // With the head at key 9 and a new key 12, slots 12, 11, 10 and 9 are tried; the key
        // comparison rejects a tail whose key is 16 apart.
        const s32 lowest = std::max(keyOf(open), key - TailSlots + 1);
        for (s32 k = key; k >= lowest && after == nullptr; --k) {
            PathCell* tail = tails_[k % TailSlots];
            if (tail != nullptr && keyOf(tail) == k) {
                after = tail;
            }
        }
        if (after == nullptr) {
            // Keys wider apart than the slots: walk the list.
            after = open;
            while (after->next != nullptr && keyOf(after->next) <= key) {
                after = after->next;
            }
        }
    }
    if (after != nullptr) {
        cell->next = after->next;
        after->next = cell;
    } else {
        cell->next = open;
        open = cell;
    }
    tails_[key % TailSlots] = cell;
}

s32 PathGrid::buildPath(PathCell* target) {
    s32 count = 0;
    const PathCell* child = nullptr;
    for (PathCell* cell = target; cell != nullptr; cell = cell->parent) {
        // The child is the next cell on the way, so start (3, 5) followed by (4, 4) gets DirRight
        // with DirUp, and the target gets 0. Assigning the whole code also drops Reached. Both
        // ends are counted: one move gives 2.
        cell->direction = child != nullptr ? directionTowards(cell, child) : 0;
        child = cell;
        ++count;
    }
    endCell_ = target;
    return count;
}

void PathGrid::markLongPath(PathCell* target) {
    for (PathCell* cell = target; cell != nullptr; cell = cell->parent) {
        cell->direction |= LongPath;
    }
}

void PathGrid::pointNeighboursAtStart(s32 x, s32 y, u16 extra) {
    // A hero standing one cell off the start still finds the path.
    static constexpr struct {
        s32 dx;
        s32 dy;
        u16 towardsStart;
    } neighbours[] = {{-1, 0, DirRight}, {1, 0, DirLeft}, {0, -1, DirDown}, {0, 1, DirUp}};
    for (const auto& n : neighbours) {
        if (!cells_.contains(x + n.dx, y + n.dy)) {
            continue;
        }
        PathCell* cell = at(x + n.dx, y + n.dy);
        // Only visited cells off the path carry Reached, so the codes of the path itself are not
        // overwritten.
        if ((cell->direction & Reached) != 0) {
            cell->direction = static_cast<u16>(n.towardsStart | extra);
        }
    }
}

u16 PathGrid::getDirection(s32 x, s32 y, bool consume) {
    if (!cells_.contains(x, y)) {
        return 0;
    }
    if (consume && endCell_ != nullptr) {
        bool ended = endCell_ == at(x, y);
        if (!ended && !bubble_ && endCell_->x == x && endCell_->y + 1 == y) {
            // A target in mid-air is passed while falling: a row below it,
            // still in open air, the walk has ended.
            s32 t[4][4];
            // Columns and rows 1 and 2 of the table are the hero's own block: for a target at (7,
            // 4), the cells (7, 5) to (8, 6) must all be 0.
            sampleTerrain(x, y, t);
            ended = t[1][1] == 0 && t[2][1] == 0 && t[1][2] == 0 && t[2][2] == 0;
        }
        if (ended && dirty_) {
            reset();
        }
    }
    const u16 direction = at(x, y)->direction;
    // Cells visited but left off the path still carry Reached and must not steer the hero.
    return (direction & Reached) != 0 ? 0 : direction;
}

void PathGrid::sampleTerrain(s32 x, s32 y, s32 table[4][4]) const {
    cells_.sample(x, y, AttributeView::TerrainMask, table);
}

void PathGrid::sampleCells(s32 x, s32 y, s32 table[4][4]) const {
    cells_.sample(x, y, AttributeView::CellMask, table);
}

}  // namespace pollimo::game
