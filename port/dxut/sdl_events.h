// For other port layers only: the raw events of the main loop and the window.
// Observers see every event, newest first, before the message callback; one that
// returns true consumes the event.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

namespace kx::dxut {

using EventObserver = std::function<bool(const SDL_Event&)>;
// Returns an id for removal.
int addEventObserver(EventObserver observer);
void removeEventObserver(int id);

SDL_Window* sdlWindow();

}  // namespace kx::dxut
