// The input controller with scripted devices: action bits to records and edges, the
// scroll modifier, the analog scroll, the play-time count and the shipped bindings.
#include "game/input/input_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/input/action_bits.h"
#include "game/input/default_bindings.h"
#include "game/input/input_context.h"
#include "tests/game/input/input_config.h"

namespace pollimo::input {
namespace {

// A device whose answers are plain fields: a test sets them before update(), and they stay until
// changed.
class ScriptedDevice : public InputInterface {
public:
    bool isAvailable() override { return available; }
    ActionBits poll(PointerState&) override { return bits; }
    void setEnabled(bool) override {}
    kx::math::Vector2 getAnalog() override { return analog; }

    bool available = true;
    ActionBits bits = 0;
    kx::math::Vector2 analog;
};

// A controller with two scripted devices. The config is declared before the controller, so its
// keys are in place when the controller is built and are removed only after it is gone.
struct Rig {
    // Dead zone 0.25, a timeout of 1 minute and a play time of 2 minutes.
    Rig() : config(0.25f, 1, 2) {
        controller.addDevice(a);
        controller.addDevice(b);
    }
    testing::InputConfig config;
    InputController controller;
    std::shared_ptr<ScriptedDevice> a = std::make_shared<ScriptedDevice>();
    std::shared_ptr<ScriptedDevice> b = std::make_shared<ScriptedDevice>();
};

// The rows are successive frames on one controller, so the edges in each depend on the row before.
TEST(InputController, DeviceBitsToRecordsAndEdges) {
    Rig rig;
    const struct {
        ActionBits a;
        ActionBits b;
        bool bAvailable;
        // Bits of both devices joined. The first frame of cancel also carries cancelPressed here,
        // and the second frame, with cancel still held, no longer does.
        ActionBits current;
        // Only the bits that are new this frame: in the second row left is still held from the
        // first, so just up is listed.
        ActionBits pressed;
        // The record to look at, with the down and pressed values it must have after the update.
        Button button;
        bool down;
        bool pressedEdge;
    } frames[] = {
        {action::left, 0, true, action::left, action::left, Button::left, true, true},
        {action::left, action::up, true, action::left | action::up, action::up, Button::left, true,
         false},
        {0, action::up, false, 0, 0, Button::up, false, false},  // b unplugged: not polled
        {action::cancel, 0, true, action::cancel | action::cancelPressed, action::cancel,
         Button::cancel, true, true},
        {action::cancel, 0, true, action::cancel, 0, Button::cancel, true, false},
        {action::cancelPath, 0, true, action::cancelPath | action::cancelPathPressed,
         action::cancelPath, Button::cancelPath, true, true},
        // Bits outside the current mask reach only the records.
        {action::use | action::item(3), 0, true, 0, 0, Button::item3, true, true},
        {action::select, action::menuAction, true, 0, 0, Button::menuAction, true, true},
        {action::right | action::fullStrength, 0, true, action::right | action::fullStrength,
         action::right | action::fullStrength, Button::fullStrength, true, true},
    };
    s32 n = 0;
    for (const auto& f : frames) {
        rig.a->bits = f.a;
        rig.b->bits = f.b;
        // An unavailable device adds nothing even though its bits are set, so up is dropped in the
        // third row.
        rig.b->available = f.bAvailable;
        rig.controller.update();
        EXPECT_EQ(rig.controller.getCurrentBits(), f.current) << "frame " << n;
        EXPECT_EQ(rig.controller.getPressedBits(), f.pressed) << "frame " << n;
        EXPECT_EQ(rig.controller.button(f.button).down, f.down) << "frame " << n;
        EXPECT_EQ(rig.controller.button(f.button).pressed, f.pressedEdge) << "frame " << n;
        ++n;
    }
}

TEST(InputController, ScrollModifierMovesOnlyTheScrollRecords) {
    Rig rig;
    // Holds left without the modifier first, so the next update has a held direction to release.
    rig.a->bits = action::left | action::fullStrength;
    rig.controller.update();
    EXPECT_TRUE(rig.controller.button(Button::left).down);
    // With the modifier down, left and up go to scrollLeft and scrollUp. The plain left record is
    // released although the device still reports it, so nothing keeps moving while the view
    // scrolls.
    rig.a->bits = action::left | action::up | action::fullStrength | action::scrollModifierDir;
    rig.controller.update();
    EXPECT_FALSE(rig.controller.button(Button::left).down);
    EXPECT_TRUE(rig.controller.button(Button::left).released);
    EXPECT_FALSE(rig.controller.button(Button::fullStrength).down);
    EXPECT_TRUE(rig.controller.button(Button::scrollLeft).down);
    EXPECT_TRUE(rig.controller.button(Button::scrollUp).down);
    EXPECT_FALSE(rig.controller.button(Button::scrollRight).down);
    EXPECT_TRUE(rig.controller.button(Button::scrollModifier).down);
    // Without the modifier the scroll records keep their last state.
    rig.a->bits = 0;
    rig.controller.update();
    EXPECT_TRUE(rig.controller.button(Button::scrollLeft).down);
    EXPECT_FALSE(rig.controller.button(Button::left).down);
}

// With the dead zone at 0.25, the first row's 0.2 and 0.1 both count as nothing. In the second,
// 1.0 beats 0.5 and the shorter vector is ignored, not added.
TEST(InputController, AnalogScrollTakesTheLongestVectorPastTheDeadZone) {
    Rig rig;
    const struct {
        kx::math::Vector2 a;
        kx::math::Vector2 b;
        // In the last row x is 0.1 and gives 0, while y goes from -0.6 to -0.5, so the result is
        // not the raw stick value.
        kx::math::Vector2 scroll;
    } rows[] = {
        {{0.2f, 0.0f}, {0.0f, 0.1f}, {0.0f, 0.0f}},
        {{1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}},
        {{-1.0f, 0.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}},
        {{0.1f, -0.6f}, {0.0f, 0.0f}, {0.0f, -0.5f}},
    };
    for (const auto& row : rows) {
        rig.a->analog = row.a;
        rig.b->analog = row.b;
        rig.controller.update();
        EXPECT_NEAR(rig.controller.getAnalogScroll().x, row.scroll.x, 1e-5f);
        EXPECT_NEAR(rig.controller.getAnalogScroll().y, row.scroll.y, 1e-5f);
    }
}

TEST(InputController, EggduranceUnlocksOnceWhenThePlayTimeIsReached) {
    Rig rig;  // play time 2 minutes, reset after 1 idle minute
    std::vector<s32> unlocked;
    // Collects every call, so a second unlock would show up as an extra entry.
    rig.controller.setAchievementUnlock([&](s32 id) { unlocked.push_back(id); });
    // Four minutes is twice the play time needed, which gives a repeated unlock the chance to
    // happen.
    for (s32 frame = 0; frame < 4 * framesPerMinute; ++frame) {
        // A one-frame press every 1000 frames keeps the player active; the 999 idle frames between
        // must stay below framesPerMinute, or the count would restart.
        rig.a->bits = frame % 1000 == 0 ? action::up : 0;
        rig.controller.update();
    }
    EXPECT_EQ(unlocked, std::vector<s32>{eggduranceAchievement});

    // Idle for a minute: the count starts again.
    rig.a->bits = 0;
    // One minute without input is exactly the configured timeout, so the count must be back at 0
    // by the last frame.
    for (s32 frame = 0; frame < framesPerMinute; ++frame) {
        rig.controller.update();
    }
    EXPECT_EQ(rig.controller.getPlayFrames(), 0u);
}

// Both keys are left out of the config. A missing play time must not be taken as 0, which would
// unlock at once.
TEST(InputController, MissingPlayTimeNeverUnlocks) {
    testing::InputConfig config(0.25f, -1, -1);
    InputController controller;
    s32 unlocks = 0;
    controller.setAchievementUnlock([&](s32) { ++unlocks; });
    for (s32 frame = 0; frame < 2 * framesPerMinute; ++frame) {
        controller.update();
    }
    EXPECT_EQ(unlocks, 0);
}

// The same name is looked up while playing and in a menu state. "up" and "menu_up" share one bit,
// but each yields it only in its own state, while "confirm" and "menu_open" work in both.
TEST(ActionNames, TablesFollowThePlayingState) {
    const struct {
        const char* name;
        ActionBits playing;
        // 0 means that the name has no action in that state; unknown and empty names give 0 in
        // both.
        ActionBits menus;
    } rows[] = {
        {"up", action::up, 0},
        {"menu_up", 0, action::up},
        {"menu_right", 0, action::right},
        {"use", action::use, 0},
        {"menu_action", 0, action::menuAction},
        {"menu_back", 0, action::menuBack},
        {"menu_open", action::menuOpen, action::menuOpen},
        {"confirm", action::confirm, action::confirm},
        {"item6", action::item(6), 0},
        {"scroll_modifier_dir", action::scrollModifierDir, 0},
        {"cancel_path", action::cancelPath, 0},
        {"jump", 0, 0},
        {"", 0, 0},
    };
    for (const auto& row : rows) {
        inputContext().gameState = gameStatePlaying;
        EXPECT_EQ(getActionBit(row.name), row.playing) << row.name;
        // Any state other than gameStatePlaying would do here.
        inputContext().gameState = 5;
        EXPECT_EQ(getActionBit(row.name), row.menus) << row.name;
    }
    // The context is shared by all tests, so the changed state must not stay behind.
    inputContext() = {};
}

TEST(ShippedBindings, EveryActionHasAKey) {
    // Kept in a variable so that the file system lasts through both loads below.
    auto os = kx::fs::WindowsFileSystem::create(0);
    ASSERT_TRUE(loadDefaultBindings(std::string(POLLIMO_DATA_SOURCE) + "/input/keybindings.xml"));
    const char* actions[] = {"previous",  "next",        "use",
                             "zoom",      "confirm",     "cancel_path",
                             "cancel",    "menu_open",   "scroll_modifier_dir",
                             "item1",     "item2",       "item3",
                             "item4",     "item5",       "item6",
                             "left",      "right",       "up",
                             "down",      "menu_action", "menu_back",
                             "menu_left", "menu_right",  "menu_up",
                             "menu_down"};
    const kx::input::ActionMap& keys = getDefaultBindings();
    for (const char* name : actions) {
        auto it = keys.find(name);
        // Must stop the test on a missing name, since the next line dereferences the iterator.
        ASSERT_NE(it, keys.end()) << name;
        EXPECT_FALSE(it->second.empty()) << name;
        for (u8 code : it->second) {
            EXPECT_NE(code, 0) << name;
        }
    }
    // Every listed name was found, so an equal count means the file binds no action beyond this
    // list. A new binding has to be added to the list too.
    EXPECT_EQ(keys.size(), std::size(actions));
    // A file that can't be opened makes the load return false.
    EXPECT_FALSE(loadDefaultBindings("no/such/keybindings.xml"));
}

}  // namespace
}  // namespace pollimo::input
