/*
 * Moves a PathTracer over routes stored in a PathGrid. After start() each step() reads the code of
 * the current cell and moves on by it, and a cell without a direction ends the trail.
 */
#include "game/game/path_tracer.h"

#include <gtest/gtest.h>

#include "tests/game/game/path_fixture.h"

namespace pollimo::game {
namespace {

using kx::math::Point2;
using test::TextGrid;

TEST(PathTracer, RunsAlongThePathAndStopsOnItsEnd) {
    TextGrid text({"......", "......", "......", "...###", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 2, 3, 1));  // right, up-right, right
    PathTracer tracer(&grid);
    tracer.start(0, 2);
    // The route has three moves but takes four steps: the last one finds no direction on the end
    // cell, stays at (3, 1) and makes the tracer inactive.
    const Point2 cells[] = {{1, 2}, {2, 1}, {3, 1}, {3, 1}};
    for (const Point2& cell : cells) {
        ASSERT_TRUE(tracer.isActive());
        tracer.step();
        EXPECT_EQ(tracer.getCell(), cell);
    }
    EXPECT_FALSE(tracer.isActive());
}

TEST(PathTracer, StopsOffThePath) {
    TextGrid text({"......", "......", "......", "######"});
    PathGrid grid(text.view());
    ASSERT_TRUE(grid.findWalkPath(0, 1, 3, 1));
    PathTracer tracer(&grid);
    // Never reached: code 0 stops the trail at once.
    tracer.start(1, 0);
    tracer.step();
    EXPECT_FALSE(tracer.isActive());
    EXPECT_EQ(tracer.getCell(), Point2(1, 0));
    // Stopped by hand, it no longer moves.
    tracer.start(0, 1);
    tracer.stop();
    tracer.step();
    EXPECT_EQ(tracer.getCell(), Point2(0, 1));
}

TEST(PathTracer, FollowsBubbleRoutesDownAndLeft) {
    TextGrid text({"......", "......", "......", "......"});
    PathGrid grid(text.view());
    ASSERT_EQ(grid.findBubblePath(4, 0, 1, 2), 5);
    PathTracer tracer(&grid);
    tracer.start(4, 0);
    s32 steps = 0;
    // The limit of 10 keeps a tracer that never stops from hanging the test.
    while (tracer.isActive() && steps < 10) {
        tracer.step();
        ++steps;
    }
    EXPECT_EQ(tracer.getCell(), Point2(1, 2));
    EXPECT_EQ(steps, 6);  // five moves and the stop
}

TEST(PathTracer, FollowsTheBlocksCentreInWorldCoordinates) {
    TextGrid text({"....", "....", "####"});
    PathGrid grid(text.view());
    PathTracer tracer(&grid);
    tracer.start(2, 0);
    const kx::math::Vector3 p = tracer.getPosition();
    // The block at (2, 0) spans columns 2 and 3, so its centre is at 3 * 32 = 96. World y grows
    // upwards, which puts the centre of rows 0 and 1 at -32.
    EXPECT_EQ(p.x, 96.0f);
    EXPECT_EQ(p.y, -32.0f);
    EXPECT_EQ(p.z, 0.0f);
}

}  // namespace
}  // namespace pollimo::game
