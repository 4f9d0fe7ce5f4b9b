#include "game/input/keyboard_input.h"

#include "game/input/default_bindings.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keyboard.h"

namespace pollimo::input {

ActionBits KeyboardInput::poll(PointerState&) {
    if (!available || !enabled) {
        return 0;
    }
    ActionBits bits = 0;
    for (const auto& [name, keys] : kx::input::getKeyBindings(keyboardGroup)) {
        const ActionBits bit = getActionBit(name);
        if (bit == 0) {
            continue;
        }
        for (u8 key : keys) {
            if (kx::input::getKeyState(key).down) {
                bits |= bit;
                break;
            }
        }
    }
    // A key is all or nothing, so a held direction is always a full push.
    if (bits & action::directions) {
        bits |= action::fullStrength;
    }
    return bits;
}

}  // namespace pollimo::input
