// Keyboard state from the main window's key messages, published per frame.
#pragma once

#include "core/code/types.h"
#include "platform/input/button_state.h"
#include "port/win/messages.h"
#include "port/win/window.h"

namespace kx::input {

// Puts the keyboard handler in front of the window's message chain; false
// when already hooked or the window is null.
bool hookKeyboard(port::win::Window window);
void unhookKeyboard();
bool isKeyboardHooked();

// The keyboard's handling of a main-window message: key downs and ups fill
// the raw key map, deactivation releases every key. Always false, so the
// message goes on.
bool keyboardWindowProc(const port::win::Message& message);

// Per frame: every watched key takes its raw state.
void updateKeys();

// The state of a key (a virtual-key code; a to z mean A to Z). A key asked
// for the first time is watched from the next updateKeys on. The reference
// stays valid for the process.
const ButtonState& getKeyState(u8 key);

// Every raw key becomes up (the window lost focus).
void releaseAllKeys();

}  // namespace kx::input
