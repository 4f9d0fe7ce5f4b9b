// Conversions between our window handle and SDL's window, for the layers only.
#pragma once

#include <SDL.h>

#include "port/win/window.h"

namespace port::win {

inline Window fromSdlWindow(SDL_Window* window) {
    return reinterpret_cast<Window>(window);
}

inline SDL_Window* toSdlWindow(Window window) {
    return reinterpret_cast<SDL_Window*>(window);
}

}  // namespace port::win
