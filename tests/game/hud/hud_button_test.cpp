// HUD buttons: placed from their key group, pressed, dragged off and released
// with the pointer, and faded.
#include "game/hud/hud_button.h"

#include <gtest/gtest.h>

#include "core/cfg/config_hive.h"
#include "tests/game/menu/menu_fixture.h"
#include "tools/cfg/bcfg_writer.h"

namespace pollimo::hud {
namespace {

namespace action = input::action;

// Puts a HudButton through scripted pointer frames on the fixture's screen and compares both its
// answer and the image cell it shows.
class HudButtonTest : public menu::test::MenuTest {
protected:
    // One frame of input with what it must give: the pointer position and whether select is down,
    // then the expected update() result and image cell.
    struct Frame {
        s32 x, y;
        bool down;
        s32 result;
        s32 cell;
    };
    // Moves the pointer and steps the input before calling update(), so the button sees this
    // frame's input and not the last one's. The button keeps its hold from row to row and from one
    // call to the next, so rows can't be reordered freely.
    void play(HudButton& button, const std::vector<Frame>& frames) {
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            pointAt(f.x, f.y);
            step(f.down ? action::select : 0);
            EXPECT_EQ(button.update(), f.result) << "frame " << i;
            EXPECT_EQ(button.getImage().getCurrentCell(), f.cell) << "frame " << i;
        }
    }
};

TEST_F(HudButtonTest, TheShippedButtonsSitInTheTopRightCorner) {
    auto pause = HudButton::create(pauseButton);
    auto back = HudButton::create(returnToPemoButton);
    // Stops the test here on a null button, since the lines below dereference both.
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(back, nullptr);
    // Right alignment on a 1280 wide screen: 1280 less the width 64 and the offset 16 puts the
    // left edge at 1200.
    EXPECT_EQ(pause->getX(), 1280 - 64 - 16);
    EXPECT_EQ(pause->getY(), 16);
    // The two buttons are 16 apart: pause starts at 1200, so back must end at 1184 and start at
    // 1120.
    EXPECT_EQ(back->getX() + 64, pause->getX() - 16);
    EXPECT_EQ(pause->getImage().getCellCount(), 2);
    EXPECT_EQ(HudButton::create("pemo.hud.no_such_button"), nullptr);
}

TEST_F(HudButtonTest, OnlyAPressAndReleaseOnTheButtonClicks) {
    auto button = HudButton::create(pauseButton);
    ASSERT_NE(button, nullptr);
    // The button covers x from 1200 up to but not including 1264, so 1210 is on it and 600 is well
    // clear of it.
    const s32 in = 1210, off = 600;
    play(*button, {
                      {in, 30, false, HudOver, 0},
                      {in, 30, true, HudHeld, 1},
                      // Dragged off: still held, shown resting; released outside: nothing.
                      {off, 30, true, HudHeld, 0},
                      {in, 30, true, HudHeld, 1},
                      {off, 30, true, HudHeld, 0},
                      {off, 30, false, HudNothing, 0},
                      // Pressed outside, released over it: only hovering.
                      {off, 30, true, HudNothing, 0},
                      {in, 30, true, HudOver, 0},
                      {in, 30, false, HudOver, 0},
                      // A click.
                      {in, 30, true, HudHeld, 1},
                      {in, 30, false, HudClicked, 0},
                      {in, 30, false, HudOver, 0},
                      // Half-open: the right and bottom edges are outside.
                      {1264, 30, false, HudNothing, 0},
                      {1263, 79, false, HudOver, 0},
                      {1210, 80, false, HudNothing, 0},
                  });
}

TEST_F(HudButtonTest, HiddenButtonsNeverAnswerAndFadedOnesStillDo) {
    auto button = HudButton::create(pauseButton);
    ASSERT_NE(button, nullptr);
    // Drops the alpha to 0 at once, and the fade step of 0 keeps update() from raising it. The
    // button still answers HudOver while fully transparent, so hit testing depends on shown and
    // not on alpha.
    button->setAlphaNow(false);
    button->setFadeStep(0);
    play(*button, {{1210, 30, false, HudOver, 0}});
    EXPECT_EQ(button->getAlpha(), 0.0f);
    button->setFadeStep(32);
    // Leaves the button held, so that hiding it next has a hold to drop.
    play(*button, {{1210, 30, true, HudHeld, 1}});
    button->shown = false;
    // The pointer stays on the button with select down, yet a hidden button answers HudNothing.
    // The release that follows must not count as a click either.
    play(*button, {{1210, 30, true, HudNothing, 0}, {1210, 30, false, HudNothing, 0}});
    EXPECT_FALSE(button->isHeld());
    EXPECT_EQ(button->getAlpha(), 0.0f);
    button->shown = true;
    // At 32 a step, eight updates are enough to go from 0 past 255, so ten must end exactly at the
    // maximum.
    for (s32 i = 0; i < 10; ++i) {
        button->update();
    }
    EXPECT_EQ(button->getAlpha(), 255.0f);
}

TEST_F(HudButtonTest, MaxAlphaIsClampedAndBoundsTheFade) {
    HudButton button(0, 0, 0, 0);
    struct {
        // Values outside 0 to 255 are clamped to the nearer end. The last case has to stay 100,
        // because the checks after the loop use the maximum it leaves.
        float in, stored;
    } const cases[] = {{300, 255}, {-5, 0}, {100, 100}};
    for (const auto& c : cases) {
        button.setMaxAlpha(c.in);
        EXPECT_EQ(button.getMaxAlpha(), c.stored) << c.in;
    }
    button.setAlphaNow(true);
    EXPECT_EQ(button.getAlpha(), 100.0f);
    // An update at the maximum must not carry the alpha beyond it.
    button.update();
    EXPECT_EQ(button.getAlpha(), 100.0f);
}

TEST_F(HudButtonTest, AMissingKeyOrAWrongAlignmentLeavesNoButton) {
    // A config entry: a non-empty text is written as a string, otherwise the number is written as
    // an integer.
    struct Key {
        std::string name, text;
        s32 number;
    };
    // A complete key group. The two alignments must stay first, in this order, because the last
    // loop picks them by index.
    const std::vector<Key> full = {{"alignment.horizontal", "right", 0},
                                   {"alignment.vertical", "top", 0},
                                   {"image", "hud/pause_button.png", 0},
                                   {"position_offset.x", "", -16},
                                   {"position_offset.y", "", 16},
                                   {"width", "", 64},
                                   {"height", "", 64}};
    // Writes the keys under the pause button's path, loads the file back and makes it the current
    // config. Each call replaces the file and the config of the one before.
    auto hiveWith = [&](const std::vector<Key>& keys) {
        kx::tools::cfg::BcfgWriter writer("pemo");
        for (const Key& k : keys) {
            const std::string path = std::string(pauseButton) + "." + k.name;
            if (k.text.empty()) {
                writer.addInteger(path, k.number);
            } else {
                writer.addString(path, k.text);
            }
        }
        const std::string file = ::testing::TempDir() + "hud_button.bcfg";
        EXPECT_TRUE(writer.save(file));
        cfg::setConfig(kx::cfg::ConfigHive::load(file));
    };
    // The full group has to work first, or the null results below would prove nothing about the
    // changed key.
    hiveWith(full);
    EXPECT_NE(HudButton::create(pauseButton), nullptr);
    // Drops one key at a time from a fresh copy, so each failure is due to that key alone.
    for (size_t drop = 0; drop < full.size(); ++drop) {
        std::vector<Key> keys = full;
        keys.erase(keys.begin() + s32(drop));
        hiveWith(keys);
        EXPECT_EQ(HudButton::create(pauseButton), nullptr) << full[drop].name;
    }
    for (size_t axis = 0; axis < 2; ++axis) {
        std::vector<Key> keys = full;
        // Each word is valid only for the other axis: "top" is given as the horizontal alignment
        // and "left" as the vertical one.
        keys[axis].text = axis == 0 ? "top" : "left";
        hiveWith(keys);
        EXPECT_EQ(HudButton::create(pauseButton), nullptr) << keys[axis].text;
    }
}

}  // namespace
}  // namespace pollimo::hud
