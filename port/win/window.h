// The main window as the rest of the program sees it: an opaque handle with
// its client rectangle and the pointer position in screen coordinates.
#pragma once

#include "core/code/types.h"

namespace port::win {

struct WindowObject;
using Window = WindowObject*;

struct Rect {
    kx::s32 left = 0;
    kx::s32 top = 0;
    kx::s32 right = 0;
    kx::s32 bottom = 0;
};

struct Point {
    kx::s32 x = 0;
    kx::s32 y = 0;
};

// Client area in client coordinates (left and top 0); false for an unknown window.
bool getClientRect(Window window, Rect& out);

// A client-area point in screen coordinates.
bool clientToScreen(Window window, Point& point);

// The pointer position in screen coordinates.
bool getCursorPos(Point& out);

}  // namespace port::win
