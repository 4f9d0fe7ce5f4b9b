/*
 * Checks pad state against a virtual SDL controller. Axes and buttons set on the VirtualPad reach
 * getPadState through updatePads, which also opens the pad and notices when it has gone;
 * setPadVibration works the other way and is checked in the motor values the pad records.
 */
#include "platform/input/pads.h"

#include <gtest/gtest.h>

#include "port/xinput/xinput.h"
#include "tests/port/xinput/virtual_pad.h"

namespace {

using namespace kx::input;

class Pads : public ::testing::Test {
protected:
    void TearDown() override {
        // A pad local to the test is destroyed before this runs, so the update sees it gone before
        // the port shuts down.
        updatePads();
        port::xinput::shutdown();
    }
};

TEST_F(Pads, SticksTriggersAndButtonsFromThePad) {
    VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    updatePads();  // opens the pad
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // SDL's y axis grows downwards and PadState's upwards, so -32768 becomes +1.0.
    pad.setAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // up
    pad.setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad.setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);  // released
    pad.setButton(SDL_CONTROLLER_BUTTON_A, true);
    pad.setButton(SDL_CONTROLLER_BUTTON_START, true);
    updatePads();
    EXPECT_TRUE(isPadConnected(0));
    EXPECT_FALSE(isPadConnected(1));
    const PadState& p = getPadState(0);
    EXPECT_EQ(p.leftStick.x, -1.0f);
    EXPECT_EQ(p.leftStick.y, 1.0f);
    EXPECT_EQ(p.rightStick.x, 1.0f);
    EXPECT_EQ(p.rightTrigger.value, 1.0f);
    EXPECT_EQ(p.leftTrigger.value, 0.0f);
    EXPECT_TRUE(p.a.pressed);
    EXPECT_TRUE(p.start.pressed);
    EXPECT_FALSE(p.b.down);
    updatePads();
    EXPECT_TRUE(p.a.down && !p.a.pressed);
    pad.setButton(SDL_CONTROLLER_BUTTON_A, false);
    updatePads();
    EXPECT_TRUE(p.a.released);
}

TEST_F(Pads, APadThatStopsAnsweringReadsAsReleased) {
    auto pad = std::make_unique<VirtualPad>();
    pad->setButton(SDL_CONTROLLER_BUTTON_X, true);
    pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    updatePads();
    const PadState& p = getPadState(0);
    ASSERT_TRUE(p.x.down);
    // Destroying the pad while X is held must give one released edge, not a button stuck down.
    pad.reset();
    updatePads();
    EXPECT_FALSE(isPadConnected(0));
    EXPECT_TRUE(p.x.released);
    EXPECT_FALSE(p.x.down);
    EXPECT_EQ(p.leftStick.x, 0.0f);
}

TEST_F(Pads, VibrationDrivesBothMotors) {
    VirtualPad pad;
    setPadVibration(0, 0.5f);
    // 0.5 * 65535 is 32767.5, truncated. Strengths outside 0 to 1 are clamped: 7.0 gives 65535 and
    // -1.0 gives 0.
    EXPECT_EQ(pad.lowFrequency, 32767);
    EXPECT_EQ(pad.highFrequency, 32767);
    setPadVibration(0, 7.0f);
    EXPECT_EQ(pad.lowFrequency, 65535);
    setPadVibration(0, -1.0f);
    EXPECT_EQ(pad.lowFrequency, 0);
    setPadVibration(9, 1.0f);  // no such pad
    EXPECT_FALSE(getPadState(9).a.down);
}

}  // namespace
