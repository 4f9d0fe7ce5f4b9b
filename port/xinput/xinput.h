// Gamepads as the game reads them: four slots filled by SDL game
// controllers in connection order, with the platform's state layout and
// rumble.
#pragma once

#include "core/code/types.h"

namespace port::xinput {

constexpr kx::u32 USER_COUNT = 4;

enum Result : kx::u32 {
    SUCCESS = 0,
    ERROR_BAD_ARGUMENTS = 160,
    ERROR_DEVICE_NOT_CONNECTED = 1167,
};

enum Button : kx::u16 {
    GAMEPAD_DPAD_UP = 0x0001,
    GAMEPAD_DPAD_DOWN = 0x0002,
    GAMEPAD_DPAD_LEFT = 0x0004,
    GAMEPAD_DPAD_RIGHT = 0x0008,
    GAMEPAD_START = 0x0010,
    GAMEPAD_BACK = 0x0020,
    GAMEPAD_LEFT_THUMB = 0x0040,
    GAMEPAD_RIGHT_THUMB = 0x0080,
    GAMEPAD_LEFT_SHOULDER = 0x0100,
    GAMEPAD_RIGHT_SHOULDER = 0x0200,
    GAMEPAD_A = 0x1000,
    GAMEPAD_B = 0x2000,
    GAMEPAD_X = 0x4000,
    GAMEPAD_Y = 0x8000,
};

struct Gamepad {
    kx::u16 buttons = 0;
    kx::u8 leftTrigger = 0;
    kx::u8 rightTrigger = 0;
    kx::s16 thumbLX = 0;
    kx::s16 thumbLY = 0;  // up is positive
    kx::s16 thumbRX = 0;
    kx::s16 thumbRY = 0;
};

struct State {
    kx::u32 packetNumber = 0;  // grows whenever the gamepad state changes
    Gamepad gamepad;
};

struct Vibration {
    kx::u16 leftMotorSpeed = 0;   // low-frequency motor
    kx::u16 rightMotorSpeed = 0;  // high-frequency motor
};

// Reads a slot; ERROR_DEVICE_NOT_CONNECTED when no controller is there.
// Also picks up newly connected and removed controllers and refreshes the
// slot's rumble.
kx::u32 getState(kx::u32 user, State& out);

// Sets a slot's motors; they keep running until changed (refreshed by
// getState, since SDL's rumble runs for a set time).
kx::u32 setState(kx::u32 user, const Vibration& vibration);

// Turns reading and rumble of every slot off or on. While off, a connected
// controller reads as centred with nothing pressed and its motors stand
// still; the vibration last set comes back when it is turned on again.
void enable(bool enabled);

// Closes every controller and SDL's controller subsystem.
void shutdown();

}  // namespace port::xinput
