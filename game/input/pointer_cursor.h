// The game's drawn pointer cursor as the input controller drives it each frame.
#pragma once

#include "game/common/types.h"

namespace pollimo::input {

class PointerCursor {
public:
    virtual ~PointerCursor() = default;
    // Follow the pointer, fully opaque while it is shown, faint otherwise; then update.
    virtual void follow(float x, float y, u8 alpha) = 0;
};

}  // namespace pollimo::input
