#include "game/game/path_grid.h"

#include <gtest/gtest.h>

#include "tests/game/game/path_fixture.h"

namespace pollimo::game {
namespace {

using test::drawPath;
using test::TextGrid;

struct WalkCase {
    const char* name;
    std::vector<std::string> rows;
    s32 fromX, fromY, toX, toY;
    // The rows with the found path drawn over them; empty when none is found.
    std::vector<std::string> expected;
};

std::string joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows) {
        out += row + "\n";
    }
    return out;
}

TEST(PathGridWalk, GoldenPaths) {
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
        ASSERT_NE(grid.getEndCell(), nullptr);
        EXPECT_EQ(grid.getEndCell()->x, c.toX);
        EXPECT_EQ(grid.getEndCell()->y, c.toY);
    }
}

TEST(PathGridWalk, Unreachable) {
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
    TextGrid text({"......", "..ee..", "..ee..", "######"});
    PathGrid grid(text.view());
    EXPECT_TRUE(grid.findWalkPath(0, 1, 4, 1));
}

TEST(PathGridBubble, FirstInFirstOutAmongEqualKeys) {
    TextGrid text({"......", "......", "......", "......", "......", "......"});
    PathGrid grid(text.view());
    EXPECT_EQ(grid.findBubblePath(0, 0, 3, 3), 6);
    EXPECT_TRUE(grid.isBubble());
    EXPECT_EQ(joined({">>>v..", "...v..", "...v..", "...*..", "......", "......"}),
              drawPath(grid, text));
    // Bubble paths carry no LongPath bit.
    EXPECT_EQ(grid.getDirection(0, 0, false), DirRight);
}

TEST(PathGridBubble, EggMarksBlockBubbles) {
    TextGrid open({"......", "......", "......", "......"});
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
    EXPECT_EQ(joined({"v..*..", "v.#^..", "v.#^..", ">>>^..", "......"}), drawPath(grid, text));
}

TEST(PathGrid, RefusedPositionsWriteNothing) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 4, 1));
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
    EXPECT_FALSE(grid.findWalkPath(1, 0, 1, 0));
    EXPECT_EQ(grid.findBubblePath(1, 0, 1, 0), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);
}

TEST(PathGrid, ConsumingTheEndClearsThePath) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 3, 1));
    EXPECT_EQ(grid.getDirection(1, 1, true), DirRight | LongPath);
    EXPECT_EQ(grid.getDirection(3, 1, true), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);
    EXPECT_EQ(grid.getDirection(1, 1, false), 0);
}

TEST(PathGrid, FallingPastAMidAirTargetEndsTheWalk) {
    TextGrid text({"......", "......", "###...", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 0, 3, 1));
    // One row below the end cell, all four block cells open: arrived.
    EXPECT_EQ(grid.getDirection(3, 2, true), 0);
    EXPECT_EQ(grid.getEndCell(), nullptr);

    // The same below a bubble target does not count.
    ASSERT_EQ(grid.findBubblePath(0, 0, 3, 1), 4);
    grid.getDirection(3, 2, true);
    EXPECT_NE(grid.getEndCell(), nullptr);
}

TEST(PathGrid, SamplesReadMinusOneOutside) {
    TextGrid text({"#H", "e~"});
    PathGrid grid(text.view());
    s32 terrain[4][4];
    s32 cells[4][4];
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

}  // namespace
}  // namespace pollimo::game
