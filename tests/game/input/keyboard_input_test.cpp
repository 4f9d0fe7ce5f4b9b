// The keyboard device over a hidden window: bound keys to action bits by state.
#include "game/input/keyboard_input.h"

#include "game/input/input_context.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keyboard.h"
#include "tests/platform/input/sdl_window_fixture.h"

namespace pollimo::input {
namespace {

// Sends key events to a hooked window and reads back the action bits the keyboard device makes of
// them.
class KeyboardDevice : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        ASSERT_TRUE(kx::input::hookKeyboard(window()));
        // "up" and "menu_up" share a key, as do "use" and "menu_action", so the game state alone
        // decides which of them a press means.
        kx::input::setKeyBindings("keyboard", {{"up", {0x26}},
                                               {"menu_up", {0x26}},
                                               {"use", {0x20}},
                                               {"menu_action", {0x0D, 0x20}},
                                               {"unknown", {'J'}}});
        PointerState pointer;
        keyboard.poll(pointer);  // watches every bound key from the next frame
    }
    void TearDown() override {
        // Releases the keys and runs an update while the hook is still in place, so no key stays
        // down for the next test.
        kx::input::releaseAllKeys();
        kx::input::updateKeys();
        kx::input::unhookKeyboard();
        kx::input::setKeyBindings("keyboard", {});
        inputContext() = {};
        SdlWindowTest::TearDown();
    }
    // Updates the key states before polling, so that events sent since the last frame count in
    // this one.
    ActionBits frame() {
        kx::input::updateKeys();
        PointerState pointer;
        return keyboard.poll(pointer);
    }

    KeyboardInput keyboard;
};

TEST_F(KeyboardDevice, BoundKeysByState) {
    inputContext().gameState = gameStatePlaying;
    EXPECT_EQ(frame(), 0u);
    key(true, SDL_SCANCODE_UP);
    EXPECT_EQ(frame(), action::up | action::fullStrength);
    key(true, SDL_SCANCODE_SPACE);
    EXPECT_EQ(frame(), action::up | action::fullStrength | action::use);
    inputContext().gameState = 4;
    // Space is still held and now means menuAction instead of use.
    EXPECT_EQ(frame(), action::up | action::fullStrength | action::menuAction);
    key(false, SDL_SCANCODE_UP);
    // J is bound to a name that is no action, so pressing it adds no bit.
    key(true, SDL_SCANCODE_J);
    EXPECT_EQ(frame(), action::menuAction);
    // Space is still down, so the 0 comes from disabling the device and not from a release.
    keyboard.setEnabled(false);
    EXPECT_EQ(frame(), 0u);
}

}  // namespace
}  // namespace pollimo::input
