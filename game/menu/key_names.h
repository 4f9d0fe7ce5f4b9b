// The keyboard actions the controls menu rebinds, which keys may be bound, and
// the text a key shows on its button.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo::menu {

inline constexpr s32 keyboardActionCount = 14;

// "up", "left", "down", "right", "use", "scroll_modifier_dir", "previous",
// "next", "item1" .. "item6" for 0..13; "" for any other index.
const char* getKeyboardActionName(s32 index);

// Navigation, editing, digit, letter, number-pad and punctuation keys; not
// Escape, Backspace, function keys, Alt, Windows keys or lock keys.
bool isBindableKey(s32 vk);

// Whether a key may be bound to the action with this index. The menus read
// "previous" and "next" as tab switches, so neither may take Tab or a key the
// menus confirm, go back or move with: such a key would switch tabs instead of
// doing its menu work, and the keyboard could no longer work the menus.
bool mayBindKeyTo(s32 actionIndex, s32 vk);

// The key's name (texts of the menu table): named keys by their own text,
// punctuation by the character's text, letters and digits as themselves, and
// the text of KEY_NONE for a key that types nothing.
std::wstring getKeyName(s32 vk);

}  // namespace pollimo::menu
