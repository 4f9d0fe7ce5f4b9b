// The number badge drawn for real: its number in white on the disc, redrawn
// only when the number changes.
#include "game/hud/number_badge.h"

#include <gtest/gtest.h>

#include "tests/game/menu/menu_fixture.h"

namespace pollimo::hud {
namespace {

// Adds nothing to the menu fixture, whose frame drawing and pixel reading the tests use; it only
// gives them their own suite name.
class NumberBadgeTest : public menu::test::MenuTest {};

// Counts a pixel as white when red, green and blue are each above 0xE0, which leaves out the
// disc's colour and the darker blended edges of the digits.
bool white(u32 c) {
    return (c >> 16) > 0xE0 && ((c >> 8) & 0xFF) > 0xE0 && (c & 0xFF) > 0xE0;
}

TEST_F(NumberBadgeTest, TheNumberIsWrittenInTheMiddleOfItsDisc) {
    NumberBadge badge(7);
    ASSERT_NE(badge.getTextTexture(), nullptr);
    hudFrame([&] { badge.render(255, {640, 360}); });
    // Searches an 80 by 80 area centred on the badge at (640, 360).
    const Box digit = inkBox(600, 320, 80, 80, white);
    ASSERT_FALSE(digit.empty());
    EXPECT_NEAR(digit.centreX(), 640, 3);
    EXPECT_NEAR((digit.y0 + digit.y1) / 2, 360, 4);
    // The disc around it, and nothing past the badge.
    const u32 disc = rgb(640 - 10, 360);
    // Ten pixels left of the centre lies on the disc, strong in red and weak in blue; twenty
    // pixels left is already past it and still black.
    EXPECT_GT(disc >> 16, 0x60u);
    EXPECT_LT(disc & 0xFF, 0x80u);
    EXPECT_EQ(rgb(640 - 20, 360), 0u);

    const s32 redraws = badge.getRedrawCount();
    badge.setNumber(7);
    // Setting the same number again must not redraw the texture.
    EXPECT_EQ(badge.getRedrawCount(), redraws);
    badge.setNumber(12);
    EXPECT_EQ(badge.getRedrawCount(), redraws + 1);
    hudFrame([&] { badge.render(255, {640, 360}); });
    const Box two = inkBox(600, 320, 80, 80, white);
    // Two digits are wider than one but must stay centred on the same point.
    EXPECT_GT(two.x1 - two.x0, digit.x1 - digit.x0);
    EXPECT_NEAR(two.centreX(), 640, 3);
}

TEST_F(NumberBadgeTest, AlphaFadesTheWholeBadge) {
    NumberBadge badge(3);
    hudFrame([&] { badge.render(255, {200, 200}); });
    const u32 full = rgb(190, 200);
    hudFrame([&] { badge.render(64, {200, 200}); });
    const u32 faint = rgb(190, 200);
    // Alpha 64 leaves about a quarter of each channel: a red of 200 would come out near 50.
    EXPECT_NEAR(double(faint >> 16), double(full >> 16) * 64 / 255, 3);
    hudFrame([&] { badge.render(0, {200, 200}); });
    EXPECT_EQ(rgb(190, 200), 0u);
}

}  // namespace
}  // namespace pollimo::hud
