// A hidden SDL window whose message chain the tests feed with SDL events.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "port/win/sdl_messages.h"
#include "port/win/sdl_window.h"

// A derived fixture that overrides SetUp or TearDown must call the base version, first in SetUp
// and last in TearDown, because anything hooked to the window needs it alive.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        sdl_ = SDL_CreateWindow("input", 100, 100, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        // Drops the events raised by creating the window, so that a test starts from an empty
        // queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_DestroyWindow(sdl_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    port::win::Window window() const { return port::win::fromSdlWindow(sdl_); }
    Uint32 windowId() const { return SDL_GetWindowID(sdl_); }

    // Pushes the event and runs it through the message pump.
    void send(SDL_Event e) {
        // SDL returns 1 only when the event was queued; 0 means a filter dropped it. A failed
        // assertion leaves this helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        port::win::pumpEvents();
    }
    // Keys are identified by scancode alone; keysym.sym stays zero.
    void key(bool down, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        send(e);
    }
    void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        send(e);
    }

    SDL_Window* sdl_ = nullptr;
};
