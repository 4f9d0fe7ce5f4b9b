// The egg counter: its fades, the number following the level's count, and
// what it draws in each state.
#include "game/sprites/egg_counter.h"

#include <gtest/gtest.h>

#include "tests/game/menu/menu_fixture.h"

namespace pollimo::sprites {
namespace {

class Eggs : public EggCountSource {
public:
    s32 getEggsLeft() const override { return left; }
    s32 left = 5;
};

class EggCounterTest : public menu::test::MenuTest {
protected:
    // Updates until the state changes; the frames it took, or -1.
    s32 runUntilChange(EggCounter& counter) {
        const s32 from = counter.getCounterState();
        for (s32 i = 1; i < 300; ++i) {
            counter.update();
            if (counter.getCounterState() != from) {
                return i;
            }
        }
        return -1;
    }
    bool drawsSomething(EggCounter& counter) {
        hudFrame([&] { counter.render(255); });
        return !inkBox(0, 0, 200, 120, [](u32 c) { return c != 0; }).empty();
    }
    Eggs eggs;
};

TEST_F(EggCounterTest, ResetShowsTheCountIdleInTheTopLeftCorner) {
    EggCounter counter(&eggs);
    EXPECT_EQ(counter.getCounterState(), EggHidden);
    EXPECT_FALSE(drawsSomething(counter));
    counter.reset();
    EXPECT_EQ(counter.getCounterState(), EggIdle);
    EXPECT_EQ(counter.getBadge().getNumber(), 5);
    EXPECT_EQ(counter.getScreenX(), 16);
    EXPECT_EQ(counter.getScreenY(), 16);
    counter.update();
    hudFrame([&] { counter.render(255); });
    // The egg's cream shell in its cell, the badge's disc at its offset.
    const u32 shell = rgb(16 + 32, 16 + 40);
    EXPECT_GT(shell >> 16, 0xC0u);
    EXPECT_GT((shell >> 8) & 0xFF, 0xA0u);
    const u32 disc = rgb(16 + 58 - 10, 16 + 50);
    EXPECT_GT(disc >> 16, 0x60u);
    EXPECT_LT(disc & 0xFF, 0x80u);
}

TEST_F(EggCounterTest, FadeInWhileIdleIsIgnoredAndFadeOutEndsHidden) {
    EggCounter counter(&eggs);
    counter.reset();
    counter.setState(EggFadingIn);
    EXPECT_EQ(counter.getCounterState(), EggIdle);
    counter.setState(EggFadingOut);
    EXPECT_GT(runUntilChange(counter), 5);
    EXPECT_EQ(counter.getCounterState(), EggHidden);
    EXPECT_FALSE(drawsSomething(counter));
    for (s32 i = 0; i < 20; ++i) {
        counter.update();
    }
    EXPECT_EQ(counter.getCounterState(), EggHidden);

    counter.setState(EggFadingIn);
    EXPECT_EQ(counter.getCounterState(), EggFadingIn);
    // It starts above its place and drops in as it appears.
    EXPECT_LT(counter.getY(), 0);
    EXPECT_GT(runUntilChange(counter), 5);
    EXPECT_EQ(counter.getCounterState(), EggIdle);
    EXPECT_EQ(counter.getY(), 0);
    EXPECT_TRUE(drawsSomething(counter));

    // A fade-out interrupted by a fade-in fades in again.
    counter.setState(EggFadingOut);
    counter.update();
    counter.setState(EggFadingIn);
    EXPECT_EQ(counter.getCounterState(), EggFadingIn);
}

TEST_F(EggCounterTest, TheNumberFollowsTheCountInEveryState) {
    EggCounter counter(&eggs);
    counter.reset();
    const s32 redraws = counter.getBadge().getRedrawCount();
    counter.update();
    EXPECT_EQ(counter.getBadge().getRedrawCount(), redraws);
    eggs.left = 4;
    counter.update();
    EXPECT_EQ(counter.getBadge().getNumber(), 4);
    counter.setState(EggHidden);
    eggs.left = 0;
    counter.update();
    EXPECT_EQ(counter.getBadge().getNumber(), 0);
}

}  // namespace
}  // namespace pollimo::sprites
