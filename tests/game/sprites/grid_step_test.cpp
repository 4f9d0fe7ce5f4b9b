// Steps that hold at every cell boundary, whatever the frames move.
#include "game/sprites/grid_step.h"

#include <gtest/gtest.h>

#include "game/sprites/sprite.h"
#include "tests/game/sprites/anim_fixture.h"

namespace pollimo::sprites {
namespace {

// A move is cut at the first multiple of 32 it crosses, in either direction: 24 to 36 stops at 32.
// Starting on a boundary does not hold the move there, so 32 to 44 passes whole while 32 to 70
// stops at 64.
TEST(GridStep, HoldsAtTheFirstBoundaryBetween) {
    struct {
        s32 from, to, held;
    } rows[] = {
        {0, 12, 12},   {24, 36, 32},  {32, 44, 44},  {32, 70, 64}, {36, 24, 32},
        {32, 20, 20},  {0, -12, -12}, {-8, -40, -32}, {5, 5, 5},   {-40, -20, -32},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(clampToNextBoundary(r.from, r.to), r.held) << r.from << " -> " << r.to;
    }
}

TEST(GridStep, AWideFrameStillStopsOnEveryCell) {
    SpriteAnimationSet set = test::readSet(
        test::compiled("animation leap\nloop 0\nframe 1 0 move 12 -12\nframe 1 0 move 12 -12\n"
                       "frame 1 0 move 12 -12\nframe 1 0 move 12 -12\nframe 1 0 move 12 -12\n"
                       "frame 1 0 move 12 -12\nframe 1 0 move 12 -12\nframe 1 0 move 12 -12\n"));
    Sprite sprite;
    sprite.setAnimationSet(&set);
    sprite.setAnimation("leap", false);
    std::vector<s32> xs;
    // Without the stop x would run 12, 24, 36 and so on, missing 32 and 64. Eight frames of 12
    // reach 96, and twelve steps leave room for the ones cut short.
    for (s32 n = 0; n < 12; ++n) {
        stepStoppingAtCells(sprite);
        xs.push_back(sprite.getX());
        EXPECT_EQ(sprite.getX(), -sprite.getY());
    }
    for (s32 boundary : {32, 64, 96}) {
        EXPECT_NE(std::find(xs.begin(), xs.end(), boundary), xs.end()) << boundary;
    }
}

}  // namespace
}  // namespace pollimo::sprites
