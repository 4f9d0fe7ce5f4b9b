// Mouse cursors made from small images built into the program.
#pragma once

#include "core/code/types.h"

namespace port::win {

struct CursorObject;
using Cursor = CursorObject*;

// The program's cursor resources.
enum CursorResource : kx::u32 {
    CURSOR_NORMAL = 103,
    CURSOR_DRAG = 104,
};

// The cursor of a resource id, made once and kept for the process; null
// for an unknown id or when no cursor can be made (no display).
Cursor loadCursor(kx::u32 resource);

// Shows the cursor over the window; null hides the pointer.
void setCursor(Cursor cursor);

// The cursor last set (null when hidden or never set).
Cursor getCursor();

// Frees the cursors made so far; call before SDL's video shuts down.
void releaseCursors();

}  // namespace port::win
