// Edge-detecting button and pointer records published once per frame.
#pragma once

#include "core/code/types.h"

namespace kx::input {

struct ButtonState {
    bool down = false;
    bool pressed = false;   // went down in the last update
    bool released = false;  // went up in the last update

    void update(bool nowDown) {
        pressed = nowDown && !down;
        released = down && !nowDown;
        down = nowDown;
    }
};

struct TriggerState {
    float value = 0.0f;
};

struct PointerState {
    s32 x = 0;
    s32 y = 0;
    bool inside = false;  // the pointer is over the window
};

}  // namespace kx::input
