// Up to four gamepads, polled once per frame.
#pragma once

#include "core/code/types.h"
#include "core/math/vector.h"
#include "platform/input/button_state.h"

namespace kx::input {

constexpr s32 MAX_PADS = 4;

struct PadState {
    math::Vector2 leftStick;  // up is positive
    math::Vector2 rightStick;
    TriggerState rightTrigger;
    TriggerState leftTrigger;
    ButtonState dpadLeft;
    ButtonState dpadRight;
    ButtonState dpadUp;
    ButtonState dpadDown;
    ButtonState a;
    ButtonState b;
    ButtonState x;
    ButtonState y;
    ButtonState leftShoulder;
    ButtonState rightShoulder;
    ButtonState leftThumb;
    ButtonState rightThumb;
    ButtonState back;
    ButtonState start;
};

bool isPadConnected(s32 index);
// A cleared state for an index out of range.
const PadState& getPadState(s32 index);
// Per frame: polls the four pads. A pad that does not answer reads as
// released and centred, so nothing stays held when it is pulled out.
void updatePads();
// Both motors at the strength (clamped to 0..1).
void setPadVibration(s32 index, float strength);

}  // namespace kx::input
