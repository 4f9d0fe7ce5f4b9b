/*
 * Steps sprites through small animations and compares frame, position, flip and grid results with
 * values worked out by hand. The text in moves is compiled into a source set and read into the set
 * the sprites are given; the table-driven test builds its source in code and reads it the same
 * way. A frame's move is applied when the frame is entered, and its duration then counts steps
 * until the index goes on. The fixture creates the tracker before any sprite, since sprites are
 * listed in it from construction to destruction.
 */
#include "game/sprites/sprite.h"

#include <gtest/gtest.h>

#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/sprite_tracker.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/sprites/anim_fixture.h"

namespace pollimo::sprites {
namespace {

// No sheet file exists here: sprites step and move, and draw nothing.
const char* const moves =
    "animation walk\n"
    "cell 64 64\n"
    "frame 2 0 move 10 0\n"
    "frame 2 1 move 10 0 offset 3 -4\n"
    "frame 2 2 move 12 0 alpha 100\n"
    "animation spin\n"
    "loop 2\n"
    "frame 1 0 move 0 1\n"
    "frame 1 1 move 0 2\n"
    "frame 1 2 move 0 4\n"
    "frame 1 3 move 0 8\n"
    "animation mirrored\n"
    "flip xy\n"
    "frame 1 0\n";

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteTracker::createInstance();
        auto source = test::compiled(moves);
        set = test::readSet(source);
    }
    void TearDown() override { SpriteTracker::destroyInstance(); }

    // Forward steps, then (frame, x, y) after each one.
    std::vector<std::array<s32, 3>> run(Sprite& s, int steps) {
        std::vector<std::array<s32, 3>> out;
        for (int i = 0; i < steps; ++i) {
            s.stepForward(false, false);
            out.push_back({s.getCurrentFrame(), s.getX(), s.getY()});
        }
        return out;
    }

    kx::test::MemoryFileSystem files{0};
    // Sprites are given the address of this set, so it has to outlive them; they are locals of the
    // test bodies.
    SpriteAnimationSet set;
};

TEST_F(SpriteTest, NonLoopingAnimationMovesOncePerFrameAndEnds) {
    Sprite s;
    s.setAnimationSet(&set);
    s.playAnimation(7, "walk", 0, false);
    EXPECT_EQ(s.getState(), 7);
    EXPECT_EQ(s.getFrameCount(), 3);
    using R = std::array<s32, 3>;
    // walk holds each frame for two steps: step 1 enters frame 0 and adds 10, step 2 only
    // completes it and moves the index to 1. After six steps x is 10 + 10 + 12 = 32 and the index
    // is 3, one past the last frame, which counts as finished.
    EXPECT_EQ(run(s, 6), (std::vector<R>{{0, 10, 0}, {1, 10, 0}, {1, 20, 0}, {2, 20, 0},
                                         {2, 32, 0}, {3, 32, 0}}));
    EXPECT_TRUE(s.isAnimationFinished());
    EXPECT_EQ(s.getFrameAlpha(), 100);
    // A seventh step re-enters the last frame: callers stop at the end.
    s.stepForward(false, false);
    EXPECT_EQ(s.getX(), 44);

    // Times four and twice as long.
    Sprite t;
    t.setAnimationSet(&set);
    t.playAnimation(0, "walk", 0, false);
    t.stepForward(true, true);
    EXPECT_EQ(t.getX(), 40);
    EXPECT_EQ(t.getFrameDuration(), 4);
}

TEST_F(SpriteTest, LoopsResumeAtTheirStartForwardAndBackward) {
    Sprite s;
    s.setAnimationSet(&set);
    s.playAnimation(0, "spin", 0, false);
    std::vector<s32> frames;
    for (int i = 0; i < 7; ++i) {
        frames.push_back(s.getCurrentFrame());
        s.stepForward(false, false);
    }
    // Each frame lasts one step; from frame 3 the loop goes back to 2, its start, and not to 0.
    EXPECT_EQ(frames, (std::vector<s32>{0, 1, 2, 3, 2, 3, 2}));

    // Backwards from the end a loop skips frame 0 and moves the other way.
    Sprite b;
    b.setAnimationSet(&set);
    b.playAnimation(0, "spin", 0, true);
    EXPECT_EQ(b.getCurrentFrame(), 3);
    frames.clear();
    for (int i = 0; i < 5; ++i) {
        b.stepBackward(false, false);
        frames.push_back(b.getCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<s32>{2, 1, 3, 2, 1}));
    // The moves are subtracted in the order the frames are left: 8, 4 and 2 for frames 3, 2 and 1,
    // then 8 and 4 again, 26 in all. Frame 0 would have shown up as an extra 1.
    EXPECT_EQ(b.getY(), -(8 + 4 + 2 + 8 + 4));
}

TEST_F(SpriteTest, ZeroDurationsHoldAndLoopStartsOutsideTheFramesStayInThem) {
    // Three frames moving 1, 2 and 4 pixels; each row changes one thing.
    const struct {
        const char* what;
        std::array<s32, 3> durations;
        bool loop;
        u32 loopStart;
        std::vector<s32> frames;  // current frame after each step
        s32 x;                    // after all the steps
    } rows[] = {
        {"a first frame of duration 0 holds", {0, 1, 1}, false, 0, {0, 0, 0, 0, 0}, 1},
        {"a later one holds there", {1, 0, 1}, false, 0, {1, 1, 1, 1, 1}, 3},
        {"a held frame in a loop holds it", {1, 1, 0}, true, 0, {1, 2, 2, 2, 2}, 7},
        {"a loop resumes at its start", {1, 1, 1}, true, 1, {1, 2, 1, 2, 1}, 1 + 2 + 4 + 2 + 4},
        {"a loop start beyond the frames re-enters the last", {1, 1, 1}, true, 7,
         {1, 2, 7, 7, 7}, 1 + 2 + 4 + 4 + 4},
        // Negative as a frame index: the first frame is entered until it counts
        // up to the frames again.
        {"a loop start negative as s32", {1, 1, 1}, true, 0xFFFFFFFEu, {1, 2, -2, -1, 0},
         1 + 2 + 4 + 1 + 1},
        {"without a loop the end is the frame count", {1, 1, 1}, false, 0, {1, 2, 3}, 7},
    };
    for (const auto& row : rows) {
        test::at::AnimSet source;
        test::at::Animation a;
        a.name = "rule";
        a.loop = row.loop;
        a.loopStart = row.loopStart;
        for (size_t i = 0; i < 3; ++i) {
            // Moves of 1, 2 and 4 let the final x tell which frames were entered: 13 is 1 + 2 + 4
            // + 2 + 4 for a loop back to frame 1. A held frame adds its move once, however many
            // steps it stays.
            a.frames.push_back({row.durations[i], 0, 0, s32(1) << i, 0, s32(i), -1});
        }
        source.animations.push_back(a);
        SpriteAnimationSet rules = test::readSet(source);
        Sprite s;
        s.setAnimationSet(&rules);
        s.playAnimation(0, "rule", 0, false);  // no update of its own: nothing stepped
        std::vector<s32> frames;
        for (size_t i = 0; i < row.frames.size(); ++i) {
            s.stepForward(false, false);
            frames.push_back(s.getCurrentFrame());
        }
        EXPECT_EQ(frames, row.frames) << row.what;
        EXPECT_EQ(s.getX(), row.x) << row.what;
    }
}

TEST_F(SpriteTest, FramesAreSetOnlyInsideTheAnimation) {
    Sprite s;
    s.setAnimationSet(&set);
    s.playAnimation(0, "walk", 0, false);
    s.setFrame(1);
    EXPECT_EQ(s.getFrameOffsetX(), 3);
    // -1 and 3 lie just outside the three frames; both calls leave frame 1 in place, with its
    // offset and cell.
    s.setFrame(-1);
    s.setFrame(3);
    EXPECT_EQ(s.getFrameOffsetX(), 3);
    EXPECT_EQ(s.getCurrentCell(), 1);
    // A negative start frame starts at the first frame.
    s.playAnimation(0, "spin", -5, false);
    s.stepForward(false, false);
    EXPECT_EQ(s.getY(), 1);
}

TEST_F(SpriteTest, PlayingKeepsTheRunningAnimationAndFollowsItsFlip) {
    Sprite s;
    s.setAnimationSet(&set);
    s.playAnimation(0, "mirrored", 0, false);
    // The line flip xy sets both directions, read back as 3; walk has no flip line, so playing it
    // brings the value back to 0.
    EXPECT_EQ(s.getFlip(), 3);
    s.playAnimation(0, "walk", 0, false);
    run(s, 3);
    s.playAnimation(4, "walk", 2, true);  // same name: restart at 2, fromEnd ignored
    EXPECT_EQ(s.getCurrentFrame(), 2);
    EXPECT_EQ(s.getTick(), 0);
    EXPECT_EQ(s.getFlip(), 0);

    // An unknown name leaves no current animation, and a step then moves nothing.
    s.playAnimation(1, "absent", 0, false);
    EXPECT_EQ(s.getAnimation(), nullptr);
    const s32 x = s.getX();
    s.stepForward(false, false);
    EXPECT_EQ(s.getX(), x);
    // The length counts frames, not steps: walk takes six steps but has three frames. An unknown
    // name gives 0.
    EXPECT_EQ(s.getAnimationLength("walk"), 3);
    EXPECT_EQ(s.getAnimationLength("absent"), 0);

    s.playAnimation(2, "", 0, false);
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(s.getFrameImage().hasQuad());
}

TEST_F(SpriteTest, GridPositionsRoundTowardZeroAndSnapToTheNearestCell) {
    const struct {
        s32 x, y;
        s32 tileX, tileY;
        s32 snapX, snapY;
    } rows[] = {
        {-1, 31, 0, 0, 0, 32},     {32, 63, 1, 1, 32, 64},   {15, 16, 0, 0, 0, 32},
        {-40, -8, -1, 0, -32, 0},  {-33, 47, -1, 1, -32, 32},
        // A negative remainder is always below half a cell: toward zero.
        {-48, -16, -1, 0, -32, 0}, {-63, -20, -1, 0, -32, 0}, {-65, -31, -2, 0, -64, 0},
    };
    // Tiles are 32 pixels and integer division cuts toward zero, so -1 is in tile 0. Snapping goes
    // up when the remainder is at least 16: 16 goes to 32, while 47 leaves 15 and goes back to 32.
    // A negative position is not pushed outward: -63 leaves -31 and snaps to -32.
    for (const auto& row : rows) {
        Sprite s;
        s.setPosition(row.x, row.y);
        EXPECT_EQ(s.getTilePosition().x, row.tileX) << row.x;
        EXPECT_EQ(s.getTilePosition().y, row.tileY) << row.y;
        s.snapToTile();
        EXPECT_EQ(s.getX(), row.snapX) << row.x;
        EXPECT_EQ(s.getY(), row.snapY) << row.y;
    }
}

TEST_F(SpriteTest, MovingToAnAnimationsStartEndsItWhereTheSpriteStands) {
    Sprite s;
    s.setAnimationSet(&set);
    s.setPosition(64, 0);
    s.moveToAnimationStart("walk");
    // The moves of walk add up to 32, so the start is 64 - 32 = 32.
    EXPECT_EQ(s.getX(), 32);
    s.playAnimation(0, "walk", 0, false);
    // The fifth step enters the last frame and applies its move; a sixth would only run out its
    // duration.
    run(s, 5);
    EXPECT_EQ(s.getX(), 64);
    s.moveToAnimationStart("absent");
    EXPECT_EQ(s.getX(), 64);
}

TEST_F(SpriteTest, TrackerListsLiveSpritesAndReloadsThem) {
    struct Counting : Sprite {
        int loads = 0;
        void loadAnimations() override { ++loads; }
    };
    EXPECT_EQ(SpriteTracker::count(), 0);
    {
        Counting a;
        Sprite b;
        auto copy = std::make_unique<Sprite>(b);
        EXPECT_EQ(SpriteTracker::count(), 3);
        SpriteTracker::resetSpriteAnimationData();
        EXPECT_EQ(a.loads, 1);
        copy.reset();
        EXPECT_EQ(SpriteTracker::count(), 2);
        // A second entry for a is accepted, and removing takes out one entry, so the count goes 2,
        // 3, 2. The entry left is the one that goes when a is destroyed.
        SpriteTracker::addSprite(&a);
        SpriteTracker::removeSprite(&a);
        EXPECT_EQ(SpriteTracker::count(), 2);
        SpriteTracker::addSprite(nullptr);
        EXPECT_EQ(SpriteTracker::count(), 2);
    }
    EXPECT_EQ(SpriteTracker::count(), 0);
}

TEST_F(SpriteTest, WithoutASetNothingStepsOrDraws) {
    Sprite s;
    s.playAnimation(0, "walk", 0, false);
    s.stepForward(false, false);
    s.stepBackward(false, false);
    s.draw(0, 0, 255);
    EXPECT_EQ(s.getX(), 0);
    EXPECT_FALSE(s.update());
    EXPECT_TRUE(s.containsPoint(0, 0));
}

}  // namespace
}  // namespace pollimo::sprites
