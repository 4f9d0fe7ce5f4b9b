// The measuring stick for the path search: a plain A* with a binary heap over
// the same moves and the same Manhattan estimate, arrays kept between runs.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "game/game/attribute_view.h"
#include "game/game/path_moves.h"

namespace pollimo::bench {

// Searches a grid for a cheapest path, best estimate first, and returns its length in cells. Cells
// are addressed by one index, x + y * width, shared by the cost, parent and closed arrays. find()
// clears what it needs at its start, so one object can be used for many searches in turn, but not
// by two at once.
class HeapAStar {
public:
    explicit HeapAStar(const game::AttributeView& cells)
        : cells_(cells),
          cost_(static_cast<size_t>(cells.getWidth()) * cells.getHeight()),
          parent_(cost_.size()),
          closed_(cost_.size()) {}

    // Path cells, -1 when none.
    s32 find(s32 fromX, s32 fromY, s32 toX, s32 toY, bool bubble) {
        // parent_ is not cleared: a cell's parent is written together with its cost, and only
        // cells reached in this run are followed back.
        std::fill(cost_.begin(), cost_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        expanded = 0;
        const s32 w = cells_.getWidth();
        const s32 target = toX + toY * w;
        heap_.clear();
        // The start costs 1 and not 0, because 0 marks a cell not reached yet.
        cost_[fromX + fromY * w] = 1;
        parent_[fromX + fromY * w] = -1;
        push({1 + std::abs(fromX - toX) + std::abs(fromY - toY), fromX + fromY * w});
        game::PathMove moves[6];
        while (!heap_.empty()) {
            std::pop_heap(heap_.begin(), heap_.end(), std::greater<Entry>());
            const Entry e = heap_.back();
            heap_.pop_back();
            // A cell is pushed again when a cheaper way to it turns up. The cheaper entry comes
            // out first and the older one is dropped here.
            if (closed_[e.index]) {
                continue;
            }
            closed_[e.index] = 1;
            if (e.index == target) {
                // Both ends count, so a search from a cell to itself returns 1.
                s32 count = 0;
                for (s32 i = target; i != -1; i = parent_[i]) {
                    ++count;
                }
                return count;
            }
            ++expanded;
            const s32 x = e.index % w;
            const s32 y = e.index / w;
            const s32 n = bubble ? game::getBubbleMoves(cells_, x, y, moves)
                                 : game::getWalkMoves(cells_, x, y, moves);
            for (s32 i = 0; i < n; ++i) {
                const s32 next = (x + moves[i].dx) + (y + moves[i].dy) * w;
                const s32 cost = cost_[e.index] + moves[i].cost;
                // Closed cells are never reopened. That keeps paths cheapest only while no move
                // costs less than the Manhattan distance it covers.
                if (closed_[next] || (cost_[next] != 0 && cost_[next] <= cost)) {
                    continue;
                }
                cost_[next] = cost;
                parent_[next] = e.index;
                const s32 estimate =
                    std::abs(x + moves[i].dx - toX) + std::abs(y + moves[i].dy - toY);
                push({cost + estimate, next});
            }
        }
        return -1;
    }

    s32 expanded = 0;

private:
    struct Entry {
        s32 key;
        s32 index;
        // With std::greater the standard heap functions keep the smallest key at the front.
        bool operator>(const Entry& o) const { return key > o.key; }
    };
    void push(const Entry& e) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), std::greater<Entry>());
    }

    game::AttributeView cells_;
    // Must stay declared before parent_ and closed_, whose sizes are taken from it in the
    // constructor.
    std::vector<s32> cost_;
    std::vector<s32> parent_;
    std::vector<u8> closed_;
    std::vector<Entry> heap_;
};

}  // namespace pollimo::bench
