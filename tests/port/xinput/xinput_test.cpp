/*
 * Drives the xinput layer through SDL from both ends: a VirtualPad supplies buttons and axes that
 * getState must report, and what setState sends must arrive in the pad's rumble fields. Changes
 * made on the pad are seen by polling getState again. The pads are locals of the test bodies, so
 * they are detached before TearDown shuts the layer down.
 */
#include "port/xinput/xinput.h"

#include <gtest/gtest.h>

#include "virtual_pad.h"

namespace {

using namespace port::xinput;

class XInput : public ::testing::Test {
protected:
    void TearDown() override { shutdown(); }
};

TEST_F(XInput, EmptySlotsAndBadIndicesFail) {
    State s;
    for (kx::u32 i = 0; i < USER_COUNT; ++i) {
        EXPECT_EQ(getState(i, s), ERROR_DEVICE_NOT_CONNECTED);
    }
    // Index 4 lies past the slots and gives a different error from a slot that merely has no pad.
    EXPECT_EQ(getState(4, s), ERROR_BAD_ARGUMENTS);
    EXPECT_EQ(setState(0, Vibration{1, 1}), ERROR_DEVICE_NOT_CONNECTED);
}

TEST_F(XInput, ButtonsMapToTheirBits) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    const struct {
        SDL_GameControllerButton sdl;
        kx::u16 bit;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, GAMEPAD_Y},
        {SDL_CONTROLLER_BUTTON_BACK, GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_START, GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GAMEPAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GAMEPAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GAMEPAD_DPAD_RIGHT},
    };
    State s;
    ASSERT_EQ(getState(0, s), SUCCESS);
    for (const auto& c : cases) {
        pad.setButton(c.sdl, true);
        ASSERT_EQ(getState(0, s), SUCCESS);
        // The whole mask is compared, so a button that sets a second bit fails here, and so does
        // the previous button if its release was not seen.
        EXPECT_EQ(s.gamepad.buttons, c.bit) << c.sdl;
        pad.setButton(c.sdl, false);
    }
}

TEST_F(XInput, SticksUpIsPositiveAndTriggersScaleToAByte) {
    // Raw trigger axes of a virtual pad span the full range; SDL maps them
    // to 0..32767, which the layer scales to 0..255.
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    // SDL's stick Y grows downwards, so the sign is flipped: raw 100 is expected as -100. Raw
    // -32768 has no positive counterpart in 16 bits and must be clamped to 32767, while 32767
    // gives -32767. For the triggers, raw 0 becomes 16383 in SDL's range, and 16383 * 255 / 32767
    // is 127.496, hence 127. Raw -32512 becomes 127, which scales to 0.99 and is expected as 1, so
    // the scaling has to round, not truncate.
    const struct {
        Sint16 lx, ly, rx, ry, lt, rt;
        kx::s16 thumbLX, thumbLY, thumbRX, thumbRY;
        kx::u8 left, right;
    } cases[] = {
        {0, 0, 0, 0, -32768, -32768, 0, 0, 0, 0, 0, 0},
        {32767, -32768, -32768, 32767, 32767, 0, 32767, 32767, -32768, -32767, 255, 127},
        {-100, 100, 5, -5, -32512, -32256, -100, -100, 5, 5, 1, 2},
    };
    for (const auto& c : cases) {
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, c.lx);
        pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, c.ly);
        pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, c.rx);
        pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTY, c.ry);
        pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.lt);
        pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.rt);
        State s;
        ASSERT_EQ(getState(0, s), SUCCESS);
        EXPECT_EQ(s.gamepad.thumbLX, c.thumbLX);
        EXPECT_EQ(s.gamepad.thumbLY, c.thumbLY);
        EXPECT_EQ(s.gamepad.thumbRX, c.thumbRX);
        EXPECT_EQ(s.gamepad.thumbRY, c.thumbRY);
        EXPECT_EQ(s.gamepad.leftTrigger, c.left);
        EXPECT_EQ(s.gamepad.rightTrigger, c.right);
    }
}

TEST_F(XInput, PacketNumberGrowsOnlyWhenTheStateChanges) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    State a, b, c;
    ASSERT_EQ(getState(0, a), SUCCESS);
    ASSERT_EQ(getState(0, b), SUCCESS);
    // Nothing moved between the two polls, so a number that merely counted calls would fail here.
    EXPECT_EQ(a.packetNumber, b.packetNumber);
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_EQ(getState(0, c), SUCCESS);
    EXPECT_GT(c.packetNumber, b.packetNumber);
}

TEST_F(XInput, SlotsFollowConnectionOrderWithHotPlug) {
    auto first = std::make_unique<VirtualPad>();
    State s;
    ASSERT_EQ(getState(0, s), SUCCESS);
    EXPECT_EQ(getState(1, s), ERROR_DEVICE_NOT_CONNECTED);
    VirtualPad second;
    // The second pad arrives after the layer has been polled, so this covers a pad plugged in
    // during a run.
    EXPECT_EQ(getState(1, s), SUCCESS);
    second.setButton(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_EQ(getState(1, s), SUCCESS);
    EXPECT_EQ(s.gamepad.buttons, GAMEPAD_B);

    // Losing the first pad empties slot 0, but the second must stay in slot 1 rather than move
    // down, so that a player keeps the same index.
    first.reset();
    EXPECT_EQ(getState(0, s), ERROR_DEVICE_NOT_CONNECTED);
    ASSERT_EQ(getState(1, s), SUCCESS);
    EXPECT_EQ(s.gamepad.buttons, GAMEPAD_B);

    VirtualPad third;  // takes the free slot
    EXPECT_EQ(getState(0, s), SUCCESS);
    // Button B is still held on the pad in slot 1, so a zero here shows that slot 0 reads the new
    // pad.
    EXPECT_EQ(s.gamepad.buttons, 0);
}

TEST_F(XInput, RumbleReachesThePadAndIsRefreshedByPolls) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    ASSERT_EQ(setState(0, Vibration{40000, 1234}), SUCCESS);
    EXPECT_EQ(pad.lowFrequency, 40000);
    EXPECT_EQ(pad.highFrequency, 1234);
    // SDL stops a rumble when its duration ends; polls keep it going.
    State s;
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetTicks64() - start < 400) {
        getState(0, s);
        SDL_Delay(20);
    }
    // When a rumble runs out, SDL calls the pad's callback with zeros, which would overwrite these
    // fields. They keep their values only while the polls renew the rumble in time.
    EXPECT_EQ(pad.lowFrequency, 40000);
    EXPECT_EQ(pad.highFrequency, 1234);

    ASSERT_EQ(setState(0, Vibration{0, 0}), SUCCESS);
    EXPECT_EQ(pad.lowFrequency, 0);
    const int stopped = pad.rumbleCalls;
    getState(0, s);
    // With both motors at zero there is nothing to renew, so a poll must not cause another
    // callback.
    EXPECT_EQ(pad.rumbleCalls, stopped);
}

TEST_F(XInput, DisabledPadsReadAsIdleAndStandStillUntilEnabled) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    // The pad holds this button and stick position through the whole test. The zeros read while
    // disabled therefore come from the layer, and the same values must return after enable(true)
    // with no new input.
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    ASSERT_EQ(setState(0, Vibration{30000, 2000}), SUCCESS);

    enable(false);
    // The motors stop within enable(false) itself: no poll comes between.
    EXPECT_EQ(pad.lowFrequency, 0);
    EXPECT_EQ(pad.highFrequency, 0);
    State s;
    ASSERT_EQ(getState(0, s), SUCCESS);  // still connected
    EXPECT_EQ(s.gamepad.buttons, 0);
    EXPECT_EQ(s.gamepad.thumbLX, 0);
    // What is asked while off is kept for later, not sent.
    ASSERT_EQ(setState(0, Vibration{1000, 500}), SUCCESS);
    getState(0, s);
    EXPECT_EQ(pad.lowFrequency, 0);

    enable(true);
    // Enabling sends the pair asked for while off, 1000 and 500, and not the 30000 and 2000 that
    // ran before, again without waiting for a poll.
    EXPECT_EQ(pad.lowFrequency, 1000);
    EXPECT_EQ(pad.highFrequency, 500);
    ASSERT_EQ(getState(0, s), SUCCESS);
    EXPECT_EQ(s.gamepad.buttons, GAMEPAD_A);
    EXPECT_EQ(s.gamepad.thumbLX, 20000);
}

}  // namespace
