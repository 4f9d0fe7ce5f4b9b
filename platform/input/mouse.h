// Mouse state from the main window's mouse messages, published per frame.
#pragma once

#include "core/code/types.h"
#include "platform/input/button_state.h"
#include "port/win/cursor.h"
#include "port/win/messages.h"
#include "port/win/window.h"

namespace kx::input {

constexpr s32 MAX_MICE = 4;

struct MouseState {
    PointerState pointer;
    ButtonState left;
    ButtonState middle;
    ButtonState right;
    s32 wheel = 0;  // whole notches of the last wheel message
};

// The cursor shown over the window; the game sets it.
extern port::win::Cursor mouseCursor;

// Puts the mouse handler in front of the window's message chain and starts
// the 125 ms pointer-leave check. The several-mice path is not offered: the
// flag is kept, and one mouse is used either way. False when already hooked
// or the window is null.
bool hookMouse(port::win::Window window, bool multiMouse);
void unhookMouse();
bool isMouseHooked();
bool isMouseConnected(s32 index);

// The mouse's handling of a main-window message: pointer, buttons and wheel
// of mouse 0, the client rectangle, the cursor and the pointer-leave check.
// Always false, so the message goes on.
bool mouseWindowProc(const port::win::Message& message);

// The published state; a cleared state for an index out of range.
const MouseState& getMouseState(s32 index);

// Per frame: publishes the accumulated pointer, buttons and wheel.
void updateMice();

// Refreshes the client rectangle and its corners in screen coordinates.
void updateMouseRect(port::win::Window window);

// Maps the accumulated position of a mouse from window to screen-layout
// coordinates.
void scaleMousePosition(s32 index);

}  // namespace kx::input
