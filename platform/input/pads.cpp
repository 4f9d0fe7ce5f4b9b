/*
 * Polls the XInput controllers and publishes their sticks, triggers and buttons as pad states.
 * updatePads() passes each slot's reading to apply(), and getPadState() returns what the last
 * update stored, while isPadConnected() and setPadVibration() go to XInput directly.
 */
#include "platform/input/pads.h"

#include <algorithm>
#include <array>

#include "port/xinput/xinput.h"

namespace kx::input {

namespace {

namespace xi = port::xinput;

struct Pads {
    std::array<PadState, MAX_PADS> states;
    std::array<u32, MAX_PADS> packets{};
};

Pads& pads() {
    static Pads p;
    return p;
}

float axis(s16 v) {
    // The raw range is lopsided: 32767 gives 1, but -32768 would give slightly less than -1
    // without the limit.
    return std::max(-1.0f, static_cast<float>(v / 32767.0));
}

// Pairs a button member of PadState with its bit, so apply() can handle the buttons in one loop.
struct ButtonBit {
    ButtonState PadState::*button;
    u16 bit;
};

constexpr ButtonBit kButtons[] = {
    {&PadState::dpadLeft, xi::GAMEPAD_DPAD_LEFT},
    {&PadState::dpadRight, xi::GAMEPAD_DPAD_RIGHT},
    {&PadState::dpadUp, xi::GAMEPAD_DPAD_UP},
    {&PadState::dpadDown, xi::GAMEPAD_DPAD_DOWN},
    {&PadState::a, xi::GAMEPAD_A},
    {&PadState::b, xi::GAMEPAD_B},
    {&PadState::x, xi::GAMEPAD_X},
    {&PadState::y, xi::GAMEPAD_Y},
    {&PadState::leftShoulder, xi::GAMEPAD_LEFT_SHOULDER},
    {&PadState::rightShoulder, xi::GAMEPAD_RIGHT_SHOULDER},
    {&PadState::leftThumb, xi::GAMEPAD_LEFT_THUMB},
    {&PadState::rightThumb, xi::GAMEPAD_RIGHT_THUMB},
    {&PadState::back, xi::GAMEPAD_BACK},
    {&PadState::start, xi::GAMEPAD_START},
};

void apply(PadState& pad, const xi::Gamepad& g) {
    pad.leftStick = math::Vector2{axis(g.thumbLX), axis(g.thumbLY)};
    pad.rightStick = math::Vector2{axis(g.thumbRX), axis(g.thumbRY)};
    pad.rightTrigger.value = static_cast<float>(g.rightTrigger / 255.0);
    pad.leftTrigger.value = static_cast<float>(g.leftTrigger / 255.0);
    // Each listed button is updated on every call, changed or not, because pressed and released
    // must fall back to false after one update.
    for (const ButtonBit& b : kButtons) {
        (pad.*b.button).update((g.buttons & b.bit) != 0);
    }
}

}  // namespace

bool isPadConnected(s32 index) {
    if (index < 0 || index >= MAX_PADS) {
        return false;
    }
    xi::State s;
    return xi::getState(static_cast<u32>(index), s) == xi::SUCCESS;
}

const PadState& getPadState(s32 index) {
    static const PadState kNone;
    if (index < 0 || index >= MAX_PADS) {
        return kNone;
    }
    return pads().states[index];
}

void updatePads() {
    Pads& p = pads();
    for (s32 i = 0; i < MAX_PADS; ++i) {
        xi::State s;
        if (xi::getState(static_cast<u32>(i), s) != xi::SUCCESS) {
            // A missing pad gets an empty reading, so a button held when it was unplugged is
            // released.
            apply(p.states[i], xi::Gamepad{});
            p.packets[i] = 0;
            continue;
        }
        p.packets[i] = s.packetNumber;
        apply(p.states[i], s.gamepad);
    }
}

void setPadVibration(s32 index, float strength) {
    if (index < 0 || index >= MAX_PADS) {
        return;
    }
    // Limited first, because a value beyond the range of u16 has no defined conversion. A strength
    // of 0.5 gives 32767, sent to both motors.
    const float s = std::clamp(strength, 0.0f, 1.0f);
    const u16 speed = static_cast<u16>(s * 65535.0f);
    xi::setState(static_cast<u32>(index), xi::Vibration{speed, speed});
}

}  // namespace kx::input
