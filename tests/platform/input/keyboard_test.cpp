/*
 * Feeds simulated key and focus changes through the window fixture and checks the button states
 * that updateKeys publishes. Input is gathered between updates, and each updateKeys call acts as
 * one frame, turning what was gathered into down, pressed and released. Tests keep the reference
 * from getKeyState and see it change in place, so they need no second lookup after an update.
 */
#include "platform/input/keyboard.h"

#include "port/win/virtual_keys.h"
#include "sdl_window_fixture.h"

namespace {

using namespace kx::input;

class Keyboard : public SdlWindowTest {
protected:
    void SetUp() override {
        SdlWindowTest::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs without the hook.
        ASSERT_TRUE(hookKeyboard(window()));
    }
    void TearDown() override {
        // Key state must not leak into the next test. The first update publishes the releases and
        // the second clears the released flags; both have to come before unhooking, because
        // updates publish nothing once unhooked.
        releaseAllKeys();
        updateKeys();
        updateKeys();
        unhookKeyboard();
        SdlWindowTest::TearDown();
    }
};

TEST_F(Keyboard, EdgesLastOneFrame) {
    const ButtonState& a = getKeyState('A');
    updateKeys();
    EXPECT_FALSE(a.down);
    key(true, SDL_SCANCODE_A);
    EXPECT_FALSE(a.down);  // published only by the frame update
    updateKeys();
    EXPECT_TRUE(a.down && a.pressed && !a.released);
    // With no new input, the second update clears pressed but keeps down.
    updateKeys();
    EXPECT_TRUE(a.down && !a.pressed && !a.released);
    key(false, SDL_SCANCODE_A);
    updateKeys();
    EXPECT_TRUE(!a.down && !a.pressed && a.released);
    updateKeys();
    EXPECT_TRUE(!a.down && !a.pressed && !a.released);
}

TEST_F(Keyboard, TapWithinOneFrameIsDownForOneFrame) {
    const ButtonState& t = getKeyState('T');
    updateKeys();
    key(true, SDL_SCANCODE_T);
    key(false, SDL_SCANCODE_T);
    // Press and release both arrived before this update. The press is published now and the
    // release held back one frame, so a quick tap is not lost.
    updateKeys();
    EXPECT_TRUE(t.down && t.pressed);
    updateKeys();
    EXPECT_TRUE(!t.down && t.released);
    // A tap cut short by losing the focus is dropped with the other keys.
    key(true, SDL_SCANCODE_T);
    focus(false);
    updateKeys();
    updateKeys();
    EXPECT_FALSE(t.down || t.pressed);
}

TEST_F(Keyboard, LowerAndUpperCaseShareAState) {
    // Comparing addresses proves there is one shared state, not two that happen to match.
    EXPECT_EQ(&getKeyState('q'), &getKeyState('Q'));
    key(true, SDL_SCANCODE_Q);
    updateKeys();
    EXPECT_TRUE(getKeyState('q').pressed);
}

TEST_F(Keyboard, KeyReleasedWhileDeactivatedIsReleasedNextFrame) {
    const ButtonState& d = getKeyState('D');
    key(true, SDL_SCANCODE_D);
    updateKeys();
    ASSERT_TRUE(d.down);
    focus(false);  // the key-up goes to another window
    // No key-up was sent, so the release comes from the focus loss alone.
    updateKeys();
    EXPECT_TRUE(d.released);
    EXPECT_FALSE(d.down);
}

TEST_F(Keyboard, AltCombinationsGoUpAndDown) {
    const ButtonState& alt = getKeyState(port::win::VK_MENU);
    const ButtonState& x = getKeyState('X');
    const ButtonState& enter = getKeyState(port::win::VK_RETURN);
    key(true, SDL_SCANCODE_LALT, KMOD_LALT);
    key(true, SDL_SCANCODE_X, KMOD_LALT);
    key(true, SDL_SCANCODE_RETURN, KMOD_LALT);
    updateKeys();
    EXPECT_TRUE(alt.pressed);
    EXPECT_TRUE(x.pressed);
    EXPECT_TRUE(enter.pressed);
    // X and Enter come up while Alt is still held: they must not stick.
    key(false, SDL_SCANCODE_X, KMOD_LALT);
    key(false, SDL_SCANCODE_RETURN, KMOD_LALT);
    updateKeys();
    EXPECT_TRUE(x.released);
    EXPECT_TRUE(enter.released);
    EXPECT_TRUE(alt.down);
    // Alt is no longer held once it comes up, so no modifier is passed here.
    key(false, SDL_SCANCODE_LALT);
    updateKeys();
    EXPECT_TRUE(alt.released);
}

TEST_F(Keyboard, WatchedKeysNeverSeenStayAsTheyAre) {
    // Function key codes are consecutive, so five past F1 is F6, a key no other test here presses.
    const ButtonState& k = getKeyState(port::win::VK_F1 + 5);
    updateKeys();
    EXPECT_FALSE(k.down || k.pressed || k.released);
}

TEST_F(Keyboard, HookingIsRefusedTwiceOrWithoutAWindow) {
    // The refused second call must leave the first hook in place, as the next check shows.
    EXPECT_FALSE(hookKeyboard(window()));
    EXPECT_TRUE(isKeyboardHooked());
    unhookKeyboard();
    EXPECT_FALSE(isKeyboardHooked());
    // Nothing is hooked at this point, so the refusal can only be due to the null window.
    EXPECT_FALSE(hookKeyboard(nullptr));
    unhookKeyboard();  // unhooking twice is harmless
    // Not hooked: nothing is published.
    const ButtonState& b = getKeyState('B');
    key(true, SDL_SCANCODE_B);
    updateKeys();
    EXPECT_FALSE(b.down);
    // TearDown releases keys and runs updates, which need the hook to publish anything.
    ASSERT_TRUE(hookKeyboard(window()));
}

}  // namespace
