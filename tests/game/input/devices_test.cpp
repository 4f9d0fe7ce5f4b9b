// The devices: mouse buttons by state, the pointer's auto-hide, stick sectors at their
// boundaries, and a virtual pad end to end with rumble.
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/gamepad_input.h"
#include "game/input/input_context.h"
#include "game/input/mouse_input.h"
#include "game/input/rumble_manager.h"
#include "port/xinput/xinput.h"
#include "tests/port/xinput/virtual_pad.h"

namespace pollimo::input {
namespace {

// Checks the button mapping as a plain function of its arguments, with no mouse or window needed.
TEST(MouseInput, ButtonsByStateAndSwap) {
    using namespace action;
    // Stands for any state that is neither playing nor nine.
    const s32 menu = -1;
    const s32 nine = gameStateNine;
    const s32 play = gameStatePlaying;
    const struct {
        bool left, right, middle;
        s32 wheel;
        s32 state;
        bool swap;
        // The exact set of bits expected, so an extra action fails the row as well as a missing
        // one.
        ActionBits bits;
    } rows[] = {
        {true, false, false, 0, play, false, select | confirm},
        {false, true, false, 0, play, false, drag},
        {true, false, false, 0, play, true, drag},
        {false, true, false, 0, play, true, select | confirm},
        {true, true, false, 0, play, false, select | confirm},  // left first, alone
        {true, false, false, 0, nine, false, select},
        {false, true, false, 0, nine, true, select},
        {true, false, false, 0, menu, true, select},
        {false, true, false, 0, menu, true, menuBack},
        {false, false, true, 0, menu, false, use},
        {false, false, false, 2, play, false, previous},
        {false, false, false, -1, play, false, next},
        {false, false, false, 0, play, false, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(MouseInput::buttonBits(r.left, r.right, r.middle, r.wheel, r.state, r.swap),
                  r.bits)
            << r.left << r.right << r.middle << " wheel " << r.wheel << " state " << r.state
            << " swap " << r.swap;
    }
}

// The still-frame count lives outside the calls, so it is reset first and every later step builds
// on the ones before it.
TEST(MouseInput, PointerHidesAfterStillFramesAndReturnsOnActivity) {
    resetPointerVisibility();
    bool shown = true;
    // Runs one still frame fewer than the limit, so the pointer must be visible throughout; the
    // next call is the one that hides it.
    for (s32 frame = 1; frame < pointerHideFrames; ++frame) {
        updatePointerVisibility(false, false, shown);
        ASSERT_TRUE(shown) << frame;
    }
    updatePointerVisibility(false, false, shown);
    EXPECT_FALSE(shown);
    updatePointerVisibility(false, false, shown);
    EXPECT_FALSE(shown);
    updatePointerVisibility(false, true, shown);  // the first move brings it back
    EXPECT_TRUE(shown);

    // Activity keeps it; a click shows it at once.
    for (s32 frame = 0; frame < 3 * pointerHideFrames; ++frame) {
        // Activity every 100 frames leaves 99 still ones between, which must stay below
        // pointerHideFrames for the pointer to remain visible.
        updatePointerVisibility(frame % 100 == 0, false, shown);
    }
    EXPECT_TRUE(shown);
    // Still frames left over from the loop above count too, so the pointer is hidden by the end of
    // this one at the latest.
    for (s32 frame = 0; frame < pointerHideFrames; ++frame) {
        updatePointerVisibility(false, false, shown);
    }
    EXPECT_FALSE(shown);
    updatePointerVisibility(true, false, shown);
    EXPECT_TRUE(shown);
}

// A stick position from an angle and a length, with 0 degrees to the right and 90 up: at(90, 0.6)
// is about (0, 0.6).
kx::math::Vector2 at(float degrees, float length) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {length * std::cos(r), length * std::sin(r)};
}

// While playing there are eight sectors of 45 degrees centred on the directions, so right ends at
// 22.5 and up begins at 67.5. In menus there are four of 90 degrees that change at 45, 135, 225
// and 315. The rows sit 0.1 to either side of a boundary, because rounding could tip an angle
// exactly on it either way.
TEST(GamepadInput, StickSectorsAtTheirBoundaries) {
    using namespace action;
    const struct {
        float degrees;
        bool playing;
        ActionBits bits;
    } rows[] = {
        {0.0f, true, right},
        {22.4f, true, right},
        {22.6f, true, up | right},
        {67.4f, true, up | right},
        {67.6f, true, up},
        {180.0f, true, left},
        {202.6f, true, down | left},
        {292.6f, true, down | right},
        {337.4f, true, down | right},
        {337.6f, true, right},
        {359.9f, true, right},
        {44.9f, false, right},
        {45.1f, false, up},
        {134.9f, false, up},
        {135.1f, false, left},
        {225.1f, false, down},
        {314.9f, false, down},
        {315.1f, false, right},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GamepadInput::stickBits(at(row.degrees, 0.6f), row.playing), row.bits)
            << row.degrees << (row.playing ? " playing" : " menus");
    }
    // The length decides as well: 0.35 is too short to give a direction, and fullStrength starts
    // between 0.87 and 0.88.
    EXPECT_EQ(GamepadInput::stickBits(at(90.0f, 0.35f), true), 0u);
    EXPECT_EQ(GamepadInput::stickBits(at(90.0f, 0.87f), true), up);
    EXPECT_EQ(GamepadInput::stickBits(at(90.0f, 0.88f), true), up | fullStrength);
}

class Pad : public ::testing::Test {
protected:
    // The rumble manager, the input context and the xinput layer outlive a test, so each is reset
    // here to keep one test's pad or game state out of the next.
    void TearDown() override {
        RumbleManager::destroyInstance();
        inputContext() = {};
        port::xinput::shutdown();
    }
};

TEST_F(Pad, ButtonsStickAndTriggersThroughAVirtualPad) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    GamepadInput input;
    PointerState pointer;
    // Accepts a pad that is found at once as well as one that needs a poll first; in the second
    // case that poll must report nothing.
    EXPECT_TRUE(input.isAvailable() || input.poll(pointer) == 0);
    inputContext().gameState = gameStatePlaying;
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(input.poll(pointer), action::use | action::confirm);
    EXPECT_TRUE(input.isAvailable());
    // The button stays down and only the state changes, so the same press turns from use and
    // confirm into menuAction.
    inputContext().gameState = 4;
    EXPECT_EQ(input.poll(pointer), action::menuAction);
    pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
    pad.setButton(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(input.poll(pointer), action::menuBack | action::cancel);
    pad.setButton(SDL_CONTROLLER_BUTTON_B, false);
    pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    // The d-pad gives fullStrength together with its direction, as a stick pushed all the way
    // does.
    EXPECT_EQ(input.poll(pointer), action::left | action::fullStrength);
    pad.setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);

    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // SDL's y grows downwards
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // 20000 of 32767 is about 0.61, enough to pass the 0.5 checked below.
    pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    EXPECT_EQ(input.poll(pointer), action::up | action::fullStrength | action::next);
    // The full axis value 32767 is scaled to the top of the trigger's range, 255.
    EXPECT_EQ(input.rightTrigger(), 255);
    EXPECT_GT(input.getAnalog().x, 0.5f);

    // While the overlay is open the pad reports nothing.
    inputContext().overlayOpen = true;
    EXPECT_EQ(input.poll(pointer), 0u);
    // The stick is still pushed, so the analog value must be cleared and not left at its last
    // reading.
    EXPECT_EQ(input.getAnalog().x, 0.0f);
}

TEST_F(Pad, RumbleReachesThePad) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    RumbleManager* rumble = RumbleManager::createInstance();
    // The effect reads this variable as its clock, so the test moves time on by assigning to it.
    u64 now = 1000;
    auto effect = std::make_unique<RumbleEffect>([&] { return now; });
    effect->heavyMotor = {1000, 0.5f, 0.5f};
    effect->lightMotor = {500, 1.0f, 1.0f};
    rumble->setEffect(PemoLand, std::move(effect));
    GamepadInput input;
    PointerState pointer;
    input.poll(pointer);
    // Polling may call the pad even without an effect, so only calls beyond this count are put
    // down to play().
    const int idleCalls = pad.rumbleCalls;
    rumble->play(PemoLand);
    input.poll(pointer);
    EXPECT_GT(pad.rumbleCalls, idleCalls);
    // The heavy motor drives the low frequency: half of 65535 is 32767.5, cut to 32767. The light
    // motor at 1.0 gives the full 65535.
    EXPECT_EQ(pad.lowFrequency, 32767);
    EXPECT_EQ(pad.highFrequency, 65535);
    // This is 2000 after the start, beyond both the 1000 of the heavy motor and the 500 of the
    // light one, so both must have stopped.
    now = 3000;
    input.poll(pointer);
    input.poll(pointer);
    EXPECT_EQ(pad.lowFrequency, 0);
    EXPECT_EQ(pad.highFrequency, 0);
}

}  // namespace
}  // namespace pollimo::input
