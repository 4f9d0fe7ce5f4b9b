// Attribute grids drawn as text for the path tests: '.' open, '#' solid,
// 'H' ladder, '~' hazard, 'e' an open cell with the egg mark.
#pragma once

#include <string>
#include <vector>

#include "game/common/types.h"
#include "game/game/attribute_view.h"
#include "game/game/path_cell.h"
#include "game/game/path_grid.h"

namespace pollimo::game::test {

// Keeps the drawn rows and one byte per cell side by side, the bytes row after row. There must be
// at least one row, and all rows must be as long as the first, which gives the width.
class TextGrid {
public:
    explicit TextGrid(std::vector<std::string> rows) : rows_(std::move(rows)) {
        for (const std::string& row : rows_) {
            for (char c : row) {
                bytes_.push_back(codeOf(c));
            }
        }
    }
    // Points at bytes_ without copying it here, so the grid must outlive the use of the view. The
    // size never changes after construction, as set overwrites in place.
    AttributeView view() const {
        return AttributeView(bytes_.data(), static_cast<s32>(rows_.front().size()),
                             static_cast<s32>(rows_.size()));
    }
    // Changes text and byte together so that drawPath and the view agree. The cell must lie inside
    // the grid: in one 12 wide, 4, 5 is byte 4 + 5 * 12 = 64.
    void set(s32 x, s32 y, char c) {
        rows_[y][x] = c;
        bytes_[x + y * rows_.front().size()] = codeOf(c);
    }
    const std::vector<std::string>& rows() const { return rows_; }

private:
    static u8 codeOf(char c) {
        switch (c) {
            case '#': return 1;
            case 'H': return 2;
            case '~': return 3;
            case 'e': return 4;
            default: return 0;
        }
    }
    std::vector<std::string> rows_;
    std::vector<u8> bytes_;
};

// The grid with the stored directions drawn over it: > < ^ v, '/' up-right,
// '\' up-left, '*' the end cell.
inline std::string drawPath(PathGrid& grid, const TextGrid& text) {
    std::string out;
    const PathCell* end = grid.getEndCell();
    for (s32 y = 0; y < static_cast<s32>(text.rows().size()); ++y) {
        for (s32 x = 0; x < static_cast<s32>(text.rows()[y].size()); ++x) {
            char c = text.rows()[y][x];
            // The LongPath bit is masked out, or a marked direction would match none of the
            // comparisons below.
            const u16 d = grid.getDirection(x, y, false) & ~LongPath;
            // Tested first, so the end cell shows '*' even if it stores a direction.
            if (end != nullptr && end->x == x && end->y == y) {
                c = '*';
            } else if (d == DirRight) {
                c = '>';
            } else if (d == DirLeft) {
                c = '<';
            } else if (d == DirUp) {
                c = '^';
            } else if (d == DirDown) {
                c = 'v';
            } else if (d == (DirUp | DirRight)) {
                c = '/';
            } else if (d == (DirUp | DirLeft)) {
                c = '\\';
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

}  // namespace pollimo::game::test
