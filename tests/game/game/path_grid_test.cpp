/*
 * Checks the route search of a PathGrid on small text maps, for walking and for bubbles. A
 * position names the top-left cell of a block two cells wide and two high, so the floor that
 * carries it lies two rows further down. A search leaves its route in the grid, and the tests read
 * it back through the end cell, the direction codes of single cells and a drawing over the map.
 * The last test compares many searches with a separate breadth-first walk over the same moves.
 */
#include "game/game/path_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game/path_moves.h"
#include "game/levels/attribute_layer.h"
#include "tests/game/game/path_fixture.h"

namespace pollimo::game {
namespace {

using test::drawPath;
using test::TextGrid;

// One search on a text map. In the maps # is solid, H a ladder and ~ a hazard. In the expected
// rows an arrow is the direction stored for that cell, / a step up to the right and * the end
// cell.
struct WalkCase {
    const char* name;
    std::vector<std::string> rows;
    s32 fromX, fromY, toX, toY;
    // The rows with the found path drawn over them; empty when none is found.
    std::vector<std::string> expected;
};

// Ends each row with a newline, the last one too, because the result is compared with the text
// from drawPath().
std::string joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) {
        out += row + "\n";
    }
    return out;
}

TEST(PathGridWalk, GoldenPaths) {
    // The mid-air case shows how the block falls: at column 2 one foot still rests on the ledge,
    // at column 3 both feet are over open cells, so the code there is down. In the ladder case the
    // block walks from (0, 5) to column 2, where it covers both ladder columns, climbs to row 1
    // and steps off to the right.
    const WalkCase cases[] = {
        {"flat floor",
         {"......", "......", "......", "######"},
         0,
         1,
         4,
         1,
         {"......", ">>>>*.", "......", "######"}},
        {"a target in mid-air is reached by falling",
         {"......", "......", "###...", "......", "......", "######"},
         0,
         0,
         3,
         1,
         {">>>v..", "...*..", "###...", "......", "......", "######"}},
        {"a one-cell step up",
         {"......", "......", "......", "...###", "######"},
         0,
         2,
         3,
         1,
         {"......", "..>*..", ">/....", "...###", "######"}},
        {"up a ladder and off it at the top",
         {"......", "......", "..HH..", "##HH##", "..HH..", "..HH..", "..HH..", "######"},
         0,
         5,
         4,
         1,
         {"......", "..>>*.", "..^H..", "##^H##", "..^H..", ">>^H..", "..HH..", "######"}},
        {"down a ladder",
         {"......", "......", "##HH##", "..HH..", "..HH..", "######"},
         0,
         0,
         4,
         3,
         {">>v...", "..v...", "##vH##", "..>>*.", "..HH..", "######"}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid text(c.rows);
        PathGrid grid(text.view());
        ASSERT_TRUE(grid.findWalkPath(c.fromX, c.fromY, c.toX, c.toY));
        EXPECT_EQ(joined(c.expected), drawPath(grid, text));
        // The next two lines dereference the end cell, so a null one has to end the test here.
        ASSERT_NE(grid.getEndCell(), nullptr);
        EXPECT_EQ(grid.getEndCell()->x, c.toX);
        EXPECT_EQ(grid.getEndCell()->y, c.toY);
    }
}

TEST(PathGridWalk, Unreachable) {
    // The expected rows stay empty and are not read here. In the hazard case the block gets as far
    // as column 3, where its feet are over columns 3 and 4, both hazard; with one foot still on
    // solid ground at column 2 it can go on.
    const WalkCase cases[] = {
        {"a wall two cells high has no step",
         {"......", "......", "...#..", "...#..", "######"},
         0,
         1,
         4,
         1,
         {}},
        {"no climbing without a ladder",
         {"......", "......", "###...", "......", "......", "######"},
         0,
         3,
         0,
         0,
         {}},
        {"hazard under both feet ends the walk",
         {"........", "........", "###~~###"},
         0,
         0,
         6,
         0,
         {}},
        {"a walled-in target", {"........", "....#...", "....#...", "########"}, 0, 1, 6, 1, {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextGrid text(c.rows);
        PathGrid grid(text.view());
        EXPECT_FALSE(grid.findWalkPath(c.fromX, c.fromY, c.toX, c.toY));
        EXPECT_EQ(grid.getEndCell(), nullptr);
    }
}

TEST(PathGridWalk, LongPathBitOnlyBeyondTwoCells) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());

    // One move touches two cells and sets no LongPath bit. The two moves from (2, 1) to (4, 1)
    // touch three cells, and then the bit is set on every cell the search reached, even on the end
    // cell, whose direction part is zero.
    ASSERT_TRUE(grid.findWalkPath(0, 1, 1, 1));
    EXPECT_EQ(grid.getDirection(0, 1, false), DirRight);
    EXPECT_EQ(grid.getDirection(1, 1, false), 0);

    // From (2, 1) the search also reaches (1, 1), which is then pointed back
    // at the start.
    ASSERT_TRUE(grid.findWalkPath(2, 1, 4, 1));
    EXPECT_EQ(grid.getDirection(2, 1, false), DirRight | LongPath);
    EXPECT_EQ(grid.getDirection(3, 1, false), DirRight | LongPath);
    EXPECT_EQ(grid.getDirection(4, 1, false), LongPath);
    EXPECT_EQ(grid.getDirection(1, 1, false), DirRight | LongPath);
    // Never reached: nothing to point.
    EXPECT_EQ(grid.getDirection(2, 0, false), 0);
}

TEST(PathGridWalk, EggMarksDoNotBlockWalking) {
    // The same marks do stop a bubble, see EggMarksBlockBubbles.
    TextGrid text({"......", "..ee..", "..ee..", "######"});
    PathGrid grid(text.view());
    EXPECT_TRUE(grid.findWalkPath(0, 1, 4, 1));
}

TEST(PathGridBubble, FirstInFirstOutAmongEqualKeys) {
    TextGrid text({"......", "......", "......", "......", "......", "......"});
    PathGrid grid(text.view());
    // Six is three columns plus three rows. Many routes have that length, so the drawing below
    // pins which one wins: all the moves to the right first, then all the moves down. A change in
    // how the search orders equal entries shows up here.
    EXPECT_EQ(grid.findBubblePath(0, 0, 3, 3), 6);
    EXPECT_TRUE(grid.isBubble());
    EXPECT_EQ(joined({">>>v..", "...v..", "...v..", "...*..", "......", "......"}),
              drawPath(grid, text));
    // Bubble paths carry no LongPath bit.
    EXPECT_EQ(grid.getDirection(0, 0, false), DirRight);
}

TEST(PathGridBubble, EggMarksBlockBubbles) {
    TextGrid open({"......", "......", "......", "......"});
    // The marks fill column 2 from top to bottom, so no detour exists and the result is -1 instead
    // of the 4 steps of the open grid.
    TextGrid egg({"..e...", "..e...", "..e...", "..e..."});
    PathGrid openGrid(open.view());
    PathGrid eggGrid(egg.view());
    EXPECT_EQ(openGrid.findBubblePath(0, 0, 4, 0), 4);
    EXPECT_EQ(eggGrid.findBubblePath(0, 0, 4, 0), -1);
}

TEST(PathGridBubble, AroundAWall) {
    TextGrid text({"......", "..#...", "..#...", "......", "......"});
    PathGrid grid(text.view());
    // The block is two cells tall, so it passes the wall only below it.
    EXPECT_EQ(grid.findBubblePath(0, 0, 3, 0), 9);
    // Three down, three right and three up make the 9 steps. At row 0 the block also covers row 1,
    // where the wall begins; row 3 is the first row that clears the wall and the last one where
    // the block fits.
    EXPECT_EQ(joined({"v..*..", "v.#^..", "v.#^..", ">>>^..", "......"}), drawPath(grid, text));
}

TEST(PathGrid, RefusedPositionsWriteNothing) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 4, 1));
    // Kept as text to show later that a refused search leaves the earlier path in place.
    const std::string before = drawPath(grid, text);
    // The block must fit: column 5 and row 3 are the last ones.
    const struct {
        s32 fromX, fromY, toX, toY;
    } refused[] = {{0, 1, 5, 1}, {5, 1, 0, 1}, {0, 3, 0, 1}, {0, 1, 0, 3}, {-1, 1, 0, 1}};
    for (const auto& r : refused) {
        EXPECT_FALSE(grid.findWalkPath(r.fromX, r.fromY, r.toX, r.toY));
        EXPECT_EQ(grid.findBubblePath(r.fromX, r.fromY, r.toX, r.toY), -1);
    }
    EXPECT_EQ(before, drawPath(grid, text));
}

TEST(PathGrid, StartOnTarget) {
    TextGrid text({"....", "....", "####"});
    PathGrid grid(text.view());
    // With nothing to walk the walking search reports false, while the bubble search reports 0
    // steps, which differs from its failure value -1. Neither stores an end cell.
    EXPECT_FALSE(grid.findWalkPath(1, 0, 1, 0));
    EXPECT_EQ(grid.findBubblePath(1, 0, 1, 0), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);
}

TEST(PathGrid, ConsumingTheEndClearsThePath) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 3, 1));
    // The last argument true consumes the path. Before the end this changes nothing; on the end
    // cell (3, 1) it returns a plain 0, without the LongPath bit, and clears the codes of the
    // whole path.
    EXPECT_EQ(grid.getDirection(1, 1, true), DirRight | LongPath);
    EXPECT_EQ(grid.getDirection(3, 1, true), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);
    EXPECT_EQ(grid.getDirection(1, 1, false), 0);
}

TEST(PathGrid, FallingPastAMidAirTargetEndsTheWalk) {
    TextGrid text({"......", "......", "###...", "......", "......", "######"});
    PathGrid grid(text.view());
    // The target (3, 1) has no floor below it, so a falling block can be read one row lower, at
    // (3, 2), without having been read on the end cell.
    ASSERT_TRUE(grid.findWalkPath(0, 0, 3, 1));
    // One row below the end cell, all four block cells open: arrived.
    EXPECT_EQ(grid.getDirection(3, 2, true), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);

    // The same below a bubble target does not count.
    ASSERT_EQ(grid.findBubblePath(0, 0, 3, 1), 4);
    // Only the effect on the end cell matters here, so the returned code is dropped.
    grid.getDirection(3, 2, true);
    EXPECT_NE(grid.getEndCell(), nullptr);
}

TEST(PathGrid, ReadsTheLevelsAttributeLayerAsItChanges) {
    levels::AttributeLayer layer;
    layer.resize(6, 4);
    for (s32 x = 0; x < 6; ++x) {
        layer.set(x, 3, levels::AttributeLayer::Solid);
    }
    // The outer braces are needed: with parentheses this line would declare a function that takes
    // an AttributeView named layer. The grid looks at the layer through the view, so the layer has
    // to outlive it.
    PathGrid grid{AttributeView(layer)};
    EXPECT_TRUE(grid.findWalkPath(0, 1, 4, 1));
    // A crate lands in the way: two cells high, no step over it.
    layer.set(3, 1, levels::AttributeLayer::Solid);
    layer.set(3, 2, levels::AttributeLayer::Solid);
    // The same grid object sees the new cells without being rebuilt.
    EXPECT_FALSE(grid.findWalkPath(0, 1, 4, 1));
}

TEST(PathGrid, SamplesReadMinusOneOutside) {
    TextGrid text({"#H", "e~"});
    PathGrid grid(text.view());
    s32 terrain[4][4];
    s32 cells[4][4];
    // The window starts one cell up and left of the given position and is indexed column first. So
    // [1][1] is cell (0, 0), [2][1] is cell (1, 0), and [0][0] and [3][2] lie outside the map.
    grid.sampleTerrain(0, 0, terrain);
    grid.sampleCells(0, 0, cells);
    EXPECT_EQ(terrain[0][0], -1);
    EXPECT_EQ(terrain[1][1], 1);
    EXPECT_EQ(terrain[2][1], 2);
    EXPECT_EQ(terrain[1][2], 0);  // the egg mark is not terrain
    EXPECT_EQ(cells[1][2], 4);
    EXPECT_EQ(terrain[2][2], 3);
    EXPECT_EQ(terrain[3][2], -1);
}

// Random grids: a search succeeds exactly where a breadth-first walk over the
// same moves arrives, and every found path is made of those moves.
TEST(PathGrid, AgreesWithABreadthFirstWalkOnRandomGrids) {
    // A fixed seed gives the same grids on every run, so a failure can be repeated.
    u32 seed = 12345;
    auto next = [&seed](u32 range) {
        seed = seed * 1664525u + 1013904223u;
        // The multiplication wraps at 32 bits. The low 8 bits are dropped because they repeat
        // after a short period in a generator of this kind.
        return (seed >> 8) % range;
    };
    const s32 width = 30;
    const s32 height = 20;
    for (s32 round = 0; round < 8; ++round) {
        std::vector<u8> cells(width * height);
        for (u8& c : cells) {
            const u32 r = next(20);
            // Of 20 equally likely draws 17 leave the cell open, and one each makes it solid,
            // ladder or hazard.
            c = r < 17 ? 0 : r < 18 ? 1 : r < 19 ? 2 : 3;
        }
        // An open start block with ground every fifth row.
        cells[0] = cells[1] = cells[width] = cells[width + 1] = 0;
        for (s32 y = 4; y < height; y += 5) {
            for (s32 x = 0; x < width; ++x) {
                // Rows 4, 9, 14 and 19 are overwritten as ground with gaps, about two cells in
                // three solid. The start block in rows 0 and 1 is not touched.
                cells[x + y * width] = next(3) == 0 ? 0 : 1;
            }
        }
        const AttributeView view(cells.data(), width, height);
        const bool bubble = round % 2 == 1;
        std::vector<u8> seen(cells.size(), 0);
        // Cells are stored as x + y * width. The queue is read by index and never popped, since
        // push_back may move its storage during the loop.
        std::vector<s32> queue{0};
        seen[0] = 1;
        PathMove moves[6];
        for (size_t head = 0; head < queue.size(); ++head) {
            const s32 x = queue[head] % width;
            const s32 y = queue[head] / width;
            const s32 n =
                bubble ? getBubbleMoves(view, x, y, moves) : getWalkMoves(view, x, y, moves);
            for (s32 i = 0; i < n; ++i) {
                // The index is used unchecked, so this relies on the move functions offering only
                // moves that keep the block inside the grid.
                const s32 to = (x + moves[i].dx) + (y + moves[i].dy) * width;
                if (!seen[to]) {
                    seen[to] = 1;
                    queue.push_back(to);
                }
            }
        }
        // One grid serves every target of the round, so anything left over from an earlier search
        // would show as a wrong result.
        PathGrid grid(view);
        for (s32 ty = 0; ty < height - 1; ++ty) {
            // The last row and column are left out because the block would not fit there. Cell (0,
            // 0) is skipped because it is the start: seen marks it, but a search from a cell to
            // itself does not count as found.
            for (s32 tx = ty == 0 ? 1 : 0; tx < width - 1; ++tx) {
                const bool found = bubble ? grid.findBubblePath(0, 0, tx, ty) > 0
                                          : grid.findWalkPath(0, 0, tx, ty);
                ASSERT_EQ(found, seen[tx + ty * width] != 0) << round << ": " << tx << ", " << ty;
                if (!found) {
                    continue;
                }
                s32 x = 0;
                s32 y = 0;
                // The limit of 600 steps ends the loop if the directions run in a circle; the two
                // checks after it then fail.
                for (s32 step = 0; step < width * height && (x != tx || y != ty); ++step) {
                    // The codes in the move list carry no LongPath bit, so it is masked off before
                    // comparing.
                    const u16 d = grid.getDirection(x, y, false) & ~LongPath;
                    const s32 n = bubble ? getBubbleMoves(view, x, y, moves)
                                         : getWalkMoves(view, x, y, moves);
                    s32 i = 0;
                    while (i < n && moves[i].direction != d) {
                        ++i;
                    }
                    // Without a match i equals n, and the test has to stop before moves[i] is
                    // read.
                    ASSERT_LT(i, n) << "no move of code " << d << " at " << x << ", " << y;
                    x += moves[i].dx;
                    y += moves[i].dy;
                }
                EXPECT_EQ(x, tx);
                EXPECT_EQ(y, ty);
            }
        }
    }
}

}  // namespace
}  // namespace pollimo::game
