// Turns SDL events into the window messages the program's handlers expect
// and runs them through the window's handler chain.
#pragma once

#include <SDL.h>

#include <vector>

#include "port/win/messages.h"

namespace port::win {

// The virtual key of an SDL scancode; 0 for keys without one.
kx::u8 virtualKeyFromScancode(SDL_Scancode scancode);

// The messages one event becomes, in the order the platform sends them
// (a key-down of Backspace, Tab, Enter or Escape is followed by its WM_CHAR;
// text input becomes one WM_CHAR per UTF-16 unit).
void translateEvent(const SDL_Event& event, std::vector<Message>& out);

// Translates the event and dispatches each message; true when every message
// it became was consumed (false too when it became none).
bool dispatchEvent(const SDL_Event& event);

// Polls every pending SDL event through dispatchEvent, then the due timers;
// false once SDL reported that the program should quit.
bool pumpEvents();

}  // namespace port::win
