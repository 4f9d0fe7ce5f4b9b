/*
 * Presents SDL game controllers as numbered pads with state polling and rumble. All calls share
 * one static Pads, whose slot index is the user number. getState() and setState() both go through
 * connectedSlot(), which starts SDL's controller subsystem on demand and refreshes the slots, so
 * hot-plugging is noticed only during these calls. Each slot remembers its last reading and rumble
 * speeds, which lets getState() count changes and renew the rumble, and lets enable() silence and
 * restore it.
 */
#include "port/xinput/xinput.h"

#include <SDL.h>

#include <array>

namespace port::xinput {

namespace {

using kx::s16;
using kx::u16;
using kx::u32;
using kx::u8;

// Longer than a frame so the motors do not stutter between refreshes.
constexpr Uint32 kRumbleMs = 250;

struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    State state;
    Vibration vibration;
};

struct Pads {
    bool initialised = false;
    bool enabled = true;
    std::array<Slot, USER_COUNT> slots;
};

Pads& pads() {
    static Pads p;
    return p;
}

// A failed start is not remembered, so the next call tries again.
bool ensureInit() {
    Pads& p = pads();
    if (!p.initialised) {
        p.initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return p.initialised;
}

void closeSlot(Slot& slot) {
    if (slot.controller != nullptr) {
        SDL_GameControllerClose(slot.controller);
    }
    // Also clears the packet number and rumble speeds, so the next controller in this slot
    // inherits nothing.
    slot = Slot{};
}

// Compares instance ids, because SDL's device indices shift as controllers come and go.
bool isOpen(SDL_JoystickID id) {
    for (const Slot& s : pads().slots) {
        if (s.controller != nullptr && s.instance == id) {
            return true;
        }
    }
    return false;
}

// Drops controllers that went away and puts new ones into the first free
// slots, in the order SDL lists them.
void refreshSlots() {
    // Brings SDL's attached flags up to date before the loop below relies on them.
    SDL_GameControllerUpdate();
    for (Slot& s : pads().slots) {
        if (s.controller != nullptr && !SDL_GameControllerGetAttached(s.controller)) {
            closeSlot(s);
        }
    }
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i) || isOpen(SDL_JoystickGetDeviceInstanceID(i))) {
            continue;
        }
        // Slots do not move up: if the pad in slot 0 leaves, the one in slot 1 stays user 1 and
        // the next new pad becomes user 0.
        Slot* free = nullptr;
        for (Slot& s : pads().slots) {
            if (s.controller == nullptr) {
                free = &s;
                break;
            }
        }
        if (free == nullptr) {
            return;
        }
        SDL_GameController* c = SDL_GameControllerOpen(i);
        // The slot was not touched yet, so it stays free for the next controller in the list.
        if (c == nullptr) {
            continue;
        }
        free->controller = c;
        free->instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    }
}

// SDL's Y axis grows downwards and the result grows upwards. Negating -32768 gives 32768, which
// does not fit in 16 bits, so it becomes 32767.
s16 negateAxis(Sint16 v) {
    return v == -32768 ? static_cast<s16>(32767) : static_cast<s16>(-v);
}

// Scales 0..32767 to 0..255, rounding to nearest by adding half the divisor: 16384 gives 4194303 /
// 32767 = 128, and 32767 gives 255. Values up to 64 still round to 0.
u8 triggerValue(Sint16 v) {
    return v <= 0 ? 0 : static_cast<u8>((static_cast<kx::s32>(v) * 255 + 16383) / 32767);
}

Gamepad readGamepad(SDL_GameController* c) {
    static constexpr struct {
        SDL_GameControllerButton sdl;
        u16 bit;
    } kButtons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GAMEPAD_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GAMEPAD_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GAMEPAD_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GAMEPAD_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_START, GAMEPAD_START},
        {SDL_CONTROLLER_BUTTON_BACK, GAMEPAD_BACK},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GAMEPAD_LEFT_THUMB},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GAMEPAD_RIGHT_THUMB},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GAMEPAD_LEFT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GAMEPAD_RIGHT_SHOULDER},
        {SDL_CONTROLLER_BUTTON_A, GAMEPAD_A},
        {SDL_CONTROLLER_BUTTON_B, GAMEPAD_B},
        {SDL_CONTROLLER_BUTTON_X, GAMEPAD_X},
        {SDL_CONTROLLER_BUTTON_Y, GAMEPAD_Y},
    };
    Gamepad g;
    for (const auto& b : kButtons) {
        if (SDL_GameControllerGetButton(c, b.sdl)) {
            g.buttons |= b.bit;
        }
    }
    g.leftTrigger = triggerValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    g.rightTrigger = triggerValue(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    g.thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    g.thumbLY = negateAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    g.thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    g.thumbRY = negateAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    return g;
}

bool sameGamepad(const Gamepad& a, const Gamepad& b) {
    return a.buttons == b.buttons && a.leftTrigger == b.leftTrigger &&
           a.rightTrigger == b.rightTrigger && a.thumbLX == b.thumbLX && a.thumbLY == b.thumbLY &&
           a.thumbRX == b.thumbRX && a.thumbRY == b.thumbRY;
}

// The slot of a connected controller for user, after a refresh; out is set only on
// SUCCESS.
u32 connectedSlot(u32 user, Slot*& out) {
    // Tested before SDL is started, so a bad user number is reported as such even when SDL cannot
    // run.
    if (user >= USER_COUNT) {
        return ERROR_BAD_ARGUMENTS;
    }
    if (!ensureInit()) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    refreshSlots();
    Slot& slot = pads().slots[user];
    if (slot.controller == nullptr) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    out = &slot;
    return SUCCESS;
}

}  // namespace

kx::u32 getState(kx::u32 user, State& out) {
    Slot* found = nullptr;
    if (const u32 result = connectedSlot(user, found); result != SUCCESS) {
        return result;
    }
    Slot& slot = *found;
    // While disabled the pad reads as untouched. If a button was held, that counts as a change and
    // raises the packet number once.
    const Gamepad now = pads().enabled ? readGamepad(slot.controller) : Gamepad{};
    if (!sameGamepad(now, slot.state.gamepad)) {
        slot.state.gamepad = now;
        // An equal packet number therefore tells the caller that nothing changed since the last
        // poll.
        ++slot.state.packetNumber;
    }
    // A rumble request lasts only kRumbleMs, so each poll renews it; once polling stops, the
    // motors run out within 250 ms.
    if (pads().enabled &&
        (slot.vibration.leftMotorSpeed != 0 || slot.vibration.rightMotorSpeed != 0)) {
        SDL_GameControllerRumble(slot.controller, slot.vibration.leftMotorSpeed,
                                 slot.vibration.rightMotorSpeed, kRumbleMs);
    }
    out = slot.state;
    return SUCCESS;
}

kx::u32 setState(kx::u32 user, const Vibration& vibration) {
    Slot* found = nullptr;
    if (const u32 result = connectedSlot(user, found); result != SUCCESS) {
        return result;
    }
    Slot& slot = *found;
    // Stored even while disabled, so that enable(true) can start it later.
    slot.vibration = vibration;
    if (!pads().enabled) {
        return SUCCESS;
    }
    SDL_GameControllerRumble(slot.controller, vibration.leftMotorSpeed, vibration.rightMotorSpeed,
                             kRumbleMs);
    return SUCCESS;
}

void enable(bool enabled) {
    Pads& p = pads();
    if (p.enabled == enabled) {
        return;
    }
    p.enabled = enabled;
    for (Slot& s : p.slots) {
        if (s.controller == nullptr) {
            continue;
        }
        // Zero speeds stop the motors, while s.vibration keeps the requested speeds for the next
        // enable(true).
        const Vibration v = enabled ? s.vibration : Vibration{};
        SDL_GameControllerRumble(s.controller, v.leftMotorSpeed, v.rightMotorSpeed, kRumbleMs);
    }
}

void shutdown() {
    Pads& p = pads();
    p.enabled = true;
    // The controllers are closed while the subsystem is still up; quitting first would leave the
    // slots with stale handles. A later getState() or setState() starts SDL again through
    // ensureInit().
    for (Slot& s : p.slots) {
        closeSlot(s);
    }
    if (p.initialised) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        p.initialised = false;
    }
}

}  // namespace port::xinput
