/*
 * Links the framework's SDL events to the message chain through a single observer; its stored id,
 * zero while disconnected, prevents a second registration.
 */
#include "port/win/main_window.h"

#include "port/dxut/sdl_events.h"
#include "port/win/sdl_messages.h"
#include "port/win/sdl_window.h"

namespace port::win {

namespace {

int& observerId() {
    static int id = 0;
    return id;
}

}  // namespace

Window getMainWindow() {
    return fromSdlWindow(kx::dxut::sdlWindow());
}

bool connectMessageChain() {
    if (observerId() != 0) {
        return true;
    }
    observerId() = kx::dxut::addEventObserver([](const SDL_Event& e) {
        const bool consumed = dispatchEvent(e);
        // Due timers run even after a consumed event, so the result is saved first.
        dispatchDueTimers();
        return consumed;
    });
    return observerId() != 0;
}

void disconnectMessageChain() {
    if (observerId() != 0) {
        kx::dxut::removeEventObserver(observerId());
        observerId() = 0;
    }
}

}  // namespace port::win
