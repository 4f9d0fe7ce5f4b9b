/*
 * Checks mouse input by pushing SDL events through a hidden window's message chain and reading the
 * state that updateMice publishes. Events pumped by move, button and wheel only collect; a call to
 * updateMice ends the frame and makes them visible in getMouseState. The hook, the cursor choice
 * and the screen scale source live outside the fixture, so a test that changes one of them has to
 * leave it fit for the next test.
 */
#include "platform/input/mouse.h"

#include "platform/input/keyboard.h"
#include "platform/input/screen_scale.h"
#include "port/win/messages.h"
#include "sdl_window_fixture.h"

namespace {

using namespace kx::input;

class Mouse : public SdlWindowTest {
protected:
    // The hook needs a live window, so it goes in after the base set-up and comes off before the
    // base tear-down destroys the window.
    void SetUp() override {
        SdlWindowTest::SetUp();
        ASSERT_TRUE(hookMouse(window(), false));
    }
    void TearDown() override {
        unhookMouse();
        SdlWindowTest::TearDown();
    }
    // The mask in buttons says what is held during the move. The default 0 means nothing is held,
    // so a plain move can release a button pressed earlier.
    void move(int x, int y, Uint32 buttons = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId();
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = buttons;
        send(e);
    }
    void button(bool down, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId();
        e.button.button = which;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        send(e);
    }
    void wheel(float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId();
        e.wheel.preciseY = notches;
        // The cast truncates towards zero, so a fraction of a notch would survive only in
        // preciseY.
        e.wheel.y = static_cast<Sint32>(notches);
        send(e);
    }
};

TEST_F(Mouse, PositionAndButtonsArePublishedPerFrame) {
    EXPECT_TRUE(isMouseConnected(0));
    EXPECT_FALSE(isMouseConnected(1));
    // The reference is taken once and read again after later updates, so it relies on
    // getMouseState handing out the same storage for each frame.
    const MouseState& m = getMouseState(0);
    move(10, 20);
    // The move has been pumped by now, but nothing is published until updateMice runs.
    EXPECT_FALSE(m.pointer.inside);
    updateMice();
    EXPECT_EQ(m.pointer.x, 10);
    EXPECT_EQ(m.pointer.y, 20);
    EXPECT_TRUE(m.pointer.inside);

    button(true, SDL_BUTTON_LEFT, 30, 40);
    button(true, SDL_BUTTON_RIGHT, 30, 40);
    updateMice();
    EXPECT_TRUE(m.left.pressed && m.left.down);
    EXPECT_TRUE(m.right.pressed);
    EXPECT_FALSE(m.middle.down);
    EXPECT_EQ(m.pointer.x, 30);
    updateMice();
    // The pressed flag lasts for one frame, while down holds until the release.
    EXPECT_TRUE(m.left.down && !m.left.pressed);

    // A move that reports the left button up releases it.
    move(31, 41, SDL_BUTTON_RMASK);
    updateMice();
    EXPECT_TRUE(m.left.released);
    EXPECT_TRUE(m.right.down);
    button(true, SDL_BUTTON_MIDDLE, 1, 1);
    button(false, SDL_BUTTON_MIDDLE, 1, 1);
    updateMice();
    // Down and up within one frame: down for one frame, then released.
    EXPECT_TRUE(m.middle.pressed && m.middle.down);
    updateMice();
    EXPECT_TRUE(m.middle.released && !m.middle.down);
    updateMice();
    EXPECT_FALSE(m.middle.down || m.middle.pressed || m.middle.released);
}

TEST_F(Mouse, WheelReplacesWithinAFrameAndResets) {
    const MouseState& m = getMouseState(0);
    wheel(2);
    updateMice();
    EXPECT_EQ(m.wheel, 2);
    updateMice();
    EXPECT_EQ(m.wheel, 0);
    wheel(2);
    // The later turn wins: 2 followed by -1 reads -1, not the sum 1.
    wheel(-1);
    updateMice();
    EXPECT_EQ(m.wheel, -1);
}

TEST_F(Mouse, OutOfRangeIndicesReadAsCleared) {
    // Puts mouse 0 inside first, so an index that fell back to mouse 0 would be noticed.
    move(5, 5);
    updateMice();
    EXPECT_FALSE(getMouseState(-1).pointer.inside);
    EXPECT_FALSE(getMouseState(4).pointer.inside);
    EXPECT_FALSE(getMouseState(1).pointer.inside);
}

TEST_F(Mouse, LeavingTheClientAreaClearsInside) {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        GTEST_SKIP() << "needs a pointer that can be moved (x11)";
    }
    move(50, 50);
    updateMice();
    ASSERT_TRUE(getMouseState(0).pointer.inside);
    port::win::Point corner{0, 0};
    port::win::clientToScreen(window(), corner);
    // Aims ten pixels left of the client area: a corner at x 100 warps to 90, one at x 10 or less
    // to 0.
    SDL_WarpMouseGlobal(corner.x > 10 ? corner.x - 10 : 0, 0);
    const Uint64 start = SDL_GetTicks64();
    // Polls for at most a second so that a missed leave ends the test instead of hanging it.
    while (getMouseState(0).pointer.inside && SDL_GetTicks64() - start < 1000) {
        SDL_Delay(10);
        port::win::pumpEvents();
        updateMice();
    }
    EXPECT_FALSE(getMouseState(0).pointer.inside);
    EXPECT_LE(SDL_GetTicks64() - start, 400u);
}

TEST_F(Mouse, CursorFollowsTheGameChoiceOnSetCursor) {
    port::win::Cursor previous = mouseCursor;
    mouseCursor = nullptr;
    move(5, 5);
    EXPECT_EQ(port::win::getCursor(), nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    mouseCursor = port::win::loadCursor(port::win::CURSOR_NORMAL);
    move(6, 6);
    EXPECT_EQ(port::win::getCursor(), mouseCursor);
    // Put back before the release, so that mouseCursor does not keep the handle loaded above.
    mouseCursor = previous;
    port::win::releaseCursors();
}

TEST_F(Mouse, HooksStackAndUnhookInAnyOrder) {
    // SetUp has hooked the mouse already, and a second hook is refused.
    EXPECT_FALSE(hookMouse(window(), false));
    ASSERT_TRUE(hookKeyboard(window()));
    const kx::input::ButtonState& k = getKeyState('K');
    // Keyboard (newest) first, mouse next: both see what they need.
    key(true, SDL_SCANCODE_K);
    move(7, 8);
    updateKeys();
    updateMice();
    EXPECT_TRUE(k.down);
    EXPECT_EQ(getMouseState(0).pointer.x, 7);
    unhookKeyboard();
    EXPECT_TRUE(isMouseHooked());
    move(9, 9);
    updateMice();
    EXPECT_EQ(getMouseState(0).pointer.x, 9);
    ASSERT_TRUE(hookKeyboard(window()));
    // This time the older hook goes while the keyboard's stays, the reverse of the removal above.
    unhookMouse();
    key(false, SDL_SCANCODE_K);
    updateKeys();
    EXPECT_TRUE(k.released);
    unhookKeyboard();
    ASSERT_TRUE(hookMouse(window(), false));
}

TEST_F(Mouse, PositionsFollowTheRenderersScreenLayout) {
    const MouseState& m = getMouseState(0);
    setScreenScaleSource([] { return ScreenScale{false, 2.0f, 1.5f}; });
    move(10, 21);
    updateMice();
    // 10 * 2.0 gives 20, and below 21 * 1.5 gives 31.5.
    EXPECT_EQ(m.pointer.x, 20);
    EXPECT_EQ(m.pointer.y, 31);  // 31.5 truncated
    // Two screens: only the bottom one, from y 416 on, at half size.
    setScreenScaleSource([] { return ScreenScale{true, 1.0f, 1.0f}; });
    button(true, SDL_BUTTON_LEFT, 41, 416);
    updateMice();
    // 41 / 2 is 20.5, truncated to 20; y is (416 - 416) / 2 = 0.
    EXPECT_EQ(m.pointer.x, 20);
    EXPECT_EQ(m.pointer.y, 0);
    EXPECT_TRUE(m.pointer.inside);
    // y 100 lies above the bottom screen's start at 416, so the pointer counts as outside.
    move(41, 100);
    updateMice();
    EXPECT_FALSE(m.pointer.inside);
    setScreenScaleSource(nullptr);
}

TEST_F(Mouse, SeveralMiceFlagStillUsesOneMouse) {
    // The hook from SetUp must go first, or the call with the flag set would be refused.
    unhookMouse();
    ASSERT_TRUE(hookMouse(window(), true));
    EXPECT_TRUE(isMouseConnected(0));
    EXPECT_FALSE(isMouseConnected(1));
    move(3, 4);
    updateMice();
    EXPECT_EQ(getMouseState(0).pointer.y, 4);
}

}  // namespace
