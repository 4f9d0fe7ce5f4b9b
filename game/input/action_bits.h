// The action bits every input device reports, the same for mouse, keyboard and pad, and
// the action names of the key bindings.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo::input {

using ActionBits = u32;

namespace action {
inline constexpr ActionBits up = 0x1;
inline constexpr ActionBits right = 0x2;
inline constexpr ActionBits down = 0x4;
inline constexpr ActionBits left = 0x8;
inline constexpr ActionBits directions = up | right | down | left;
inline constexpr ActionBits previous = 0x40;
inline constexpr ActionBits next = 0x80;
inline constexpr ActionBits zoom = 0x100;
inline constexpr ActionBits confirm = 0x200;
inline constexpr ActionBits cancelPath = 0x400;
inline constexpr ActionBits cancel = 0x800;
inline constexpr ActionBits cancelPathPressed = 0x1000;
inline constexpr ActionBits cancelPressed = 0x2000;
inline constexpr ActionBits fullStrength = 0x4000;
inline constexpr ActionBits scrollModifierDir = 0x8000;
inline constexpr ActionBits drag = 0x10000;
inline constexpr ActionBits use = 0x20000;
inline constexpr ActionBits menuBack = 0x80000;
inline constexpr ActionBits menuAction = 0x200000;
inline constexpr ActionBits menuOpen = 0x400000;
inline constexpr ActionBits select = 0x800000;
inline constexpr ActionBits item1 = 0x1000000;  // item2..item6 follow bit by bit
// What stays in the current bits: directions, previous, next, zoom, confirm,
// cancel_path, cancel, full strength, and 0x20, which no device sets.
inline constexpr ActionBits currentMask = 0x4fef;

inline constexpr ActionBits item(s32 n) {
    return item1 << (n - 1);
}
}  // namespace action

// The bit of a bound action name, from the table of the level's playing state or the
// menus' table otherwise; 0 for a name not in the table.
ActionBits getActionBit(const std::string& name);

}  // namespace pollimo::input
