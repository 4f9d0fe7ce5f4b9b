#include "port/win/window.h"

#include "port/win/sdl_window.h"

namespace port::win {

bool getClientRect(Window window, Rect& out) {
    SDL_Window* w = toSdlWindow(window);
    if (w == nullptr) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w, &width, &height);
    out = Rect{0, 0, width, height};
    return true;
}

bool clientToScreen(Window window, Point& point) {
    SDL_Window* w = toSdlWindow(window);
    if (w == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(w, &x, &y);
    point.x += x;
    point.y += y;
    return true;
}

bool getCursorPos(Point& out) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    out = Point{x, y};
    return true;
}

}  // namespace port::win
