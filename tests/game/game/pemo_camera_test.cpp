/*
 * Checks how a PemoCamera approaches its target and how the level services answer pixel queries.
 * The camera part compares positions after each update(), the other part looks up a small sample
 * level through a test double.
 */
#include "game/game/pemo_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game/level_services.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/game/level_services_double.h"
#include "tests/game/levels/level_fixture.h"

namespace pollimo::game {
namespace {

TEST(PemoCamera, EasesHalfTheWayAndSnapsWithinAPixel) {
    const struct {
        float from, to;
        std::vector<float> steps;
    } rows[] = {
        {0, 10, {5, 7.5f, 8.75f, 9.375f, 10, 10}},
        {10, 0, {5, 2.5f, 1.25f, 0.625f, 0}},
        {0, 1, {1}},
        {3, 2, {2}},
        {-4, -4, {-4}},
    };
    for (const auto& row : rows) {
        PemoCamera camera;
        camera.jumpTo(row.from, row.from);
        camera.setTarget(row.to, row.to);
        for (float expected : row.steps) {
            camera.update();
            EXPECT_FLOAT_EQ(camera.getX(), expected) << row.from << " to " << row.to;
            EXPECT_FLOAT_EQ(camera.getY(), expected) << row.from << " to " << row.to;
        }
    }
    PemoCamera camera;
    // moveTarget() adds to the target, which starts at zero, while setTargetX() replaces x and
    // keeps y.
    camera.moveTarget(64, -32);
    camera.setTargetX(100);
    EXPECT_FLOAT_EQ(camera.getTargetX(), 100);
    EXPECT_FLOAT_EQ(camera.getTargetY(), -32);
    camera.jumpTo(7, 8);
    // jumpTo() moves the target as well, otherwise this update would pull the camera back towards
    // (100, -32).
    camera.update();
    EXPECT_FLOAT_EQ(camera.getX(), 7);
    EXPECT_FLOAT_EQ(camera.getY(), 8);
}

TEST(LevelServices, PixelQueriesAreZeroOutsideTheGrid) {
    kx::test::MemoryFileSystem files(0);
    auto source = levels::test::sampleLevel();
    auto level = std::make_shared<levels::PemoLevel>();
    const auto bytes = levels::test::levelFile(source);
    ASSERT_TRUE(level->parse(bytes.data(), bytes.size()));
    test::LevelServicesDouble services(level);
    const struct {
        s32 x, y;
        u8 attribute, objectTile;
    } rows[] = {
        {0, 0, 1, 7},  {63, 32, 2, 7}, {127, 95, 1, 7}, {-1, 0, 0, 0},
        {0, -1, 0, 0}, {128, 0, 0, 0}, {0, 96, 0, 0},
    };
    for (const auto& row : rows) {
        // getAttribute() takes y first, getObjectTile() takes x first.
        EXPECT_EQ(services.getAttribute(row.y, row.x), row.attribute) << row.x << "," << row.y;
        EXPECT_EQ(services.getObjectTile(row.x, row.y), row.objectTile) << row.x << "," << row.y;
    }
    EXPECT_EQ(services.getWaterTile(32, 0), 1);
    // Returns the value it replaces. Pixel (40, 40) lies in cell (1, 1).
    EXPECT_EQ(services.setAttribute(40, 40, 9), 2);
    EXPECT_EQ(getCellAttribute(services.getAttributeGrid(), 1, 1), 9);
    EXPECT_EQ(getCellAttribute(nullptr, 1, 1), 0);
    test::LevelServicesDouble none;
    EXPECT_EQ(none.getAttribute(0, 0), 0);
    EXPECT_EQ(none.getObjectLayer(), nullptr);
}

}  // namespace
}  // namespace pollimo::game
