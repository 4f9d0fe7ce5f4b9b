// One input device as the input controller merges them: polled once a frame for its
// action bits, with an optional analog vector.
#pragma once

#include "core/math/vector.h"
#include "game/input/action_bits.h"

namespace pollimo::input {

// Written by the mouse.
struct PointerState {
    s32 x = 0;  // screen pixels
    s32 y = 0;
    bool shown = false;
    bool invertScroll = false;
};

class InputInterface {
public:
    virtual ~InputInterface() = default;
    virtual bool isAvailable() = 0;
    virtual ActionBits poll(PointerState& pointer) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual kx::math::Vector2 getAnalog() { return {}; }
};

}  // namespace pollimo::input
