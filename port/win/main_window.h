// The framework's main window as the rest of the program addresses it, and
// the link that routes the framework's events through its message chain.
#pragma once

#include "port/win/window.h"

namespace port::win {

// The framework's window; null before it exists.
Window getMainWindow();

// From now on every event of the framework's loop travels the main window's
// handler chain (translated to messages) before the framework sees it, and
// due timers fire each time the loop looks at its events.
bool connectMessageChain();
void disconnectMessageChain();

}  // namespace port::win
