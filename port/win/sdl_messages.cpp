#include "port/win/sdl_messages.h"

#include <cmath>

#include "port/dxut/virtual_key.h"
#include "port/win/sdl_window.h"
#include "port/win/virtual_keys.h"

namespace port::win {

namespace {

using kx::s32;
using kx::u32;
using kx::u64;
using kx::u8;

Window windowOf(Uint32 windowId) {
    return fromSdlWindow(SDL_GetWindowFromID(windowId));
}

u64 mouseKeyFlags(Uint32 buttons) {
    u64 flags = 0;
    if (buttons & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

void appendUtf16(const char* text, Window window, std::vector<Message>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        u32 cp = 0;
        int extra = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            ++p;  // stray continuation byte
            continue;
        }
        ++p;
        bool valid = true;
        for (int i = 0; i < extra; ++i) {
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        if (!valid) {
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(Message{window, WM_CHAR, 0xD800 + (cp >> 10), 1});
            out.push_back(Message{window, WM_CHAR, 0xDC00 + (cp & 0x3FF), 1});
        } else {
            out.push_back(Message{window, WM_CHAR, cp, 1});
        }
    }
}

void translateKey(const SDL_KeyboardEvent& key, std::vector<Message>& out) {
    const u8 vk = virtualKeyFromScancode(key.keysym.scancode);
    if (vk == 0) {
        return;
    }
    const Window window = windowOf(key.windowID);
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU;
    // Alt combinations and F10 arrive as system keys, as on the platform.
    const bool system = alt || vk == VK_F10;
    u32 id = 0;
    if (system) {
        id = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    } else {
        id = down ? WM_KEYDOWN : WM_KEYUP;
    }
    // lParam: repeat count, scan code, context (Alt) bit, previous-state and
    // transition bits.
    u32 lp = 1u | (static_cast<u32>(key.keysym.scancode & 0xFF) << 16);
    if (alt)
        lp |= 1u << 29;
    if (!down || key.repeat)
        lp |= 1u << 30;
    if (!down)
        lp |= 1u << 31;
    out.push_back(Message{window, id, vk, static_cast<kx::s64>(lp)});
    if (down && !system && (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE)) {
        out.push_back(Message{window, WM_CHAR, mapVirtualKeyToChar(vk), static_cast<kx::s64>(lp)});
    }
}

void translateButton(const SDL_MouseButtonEvent& b, std::vector<Message>& out) {
    u32 base = 0;
    switch (b.button) {
        case SDL_BUTTON_LEFT: base = WM_LBUTTONDOWN; break;
        case SDL_BUTTON_RIGHT: base = WM_RBUTTONDOWN; break;
        case SDL_BUTTON_MIDDLE: base = WM_MBUTTONDOWN; break;
        default: return;
    }
    u32 id = base;  // down
    if (b.type == SDL_MOUSEBUTTONUP) {
        id = base + 1;
    } else if (b.clicks == 2) {
        id = base + 2;
    }
    out.push_back(Message{windowOf(b.windowID), id,
                          mouseKeyFlags(SDL_GetMouseState(nullptr, nullptr)),
                          makeLParam(b.x, b.y)});
}

void translateWindow(const SDL_WindowEvent& w, std::vector<Message>& out) {
    const Window window = windowOf(w.windowID);
    switch (w.event) {
        case SDL_WINDOWEVENT_MOVED:
            out.push_back(Message{window, WM_MOVE, 0, makeLParam(w.data1, w.data2)});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.push_back(Message{window, WM_SIZE, 0, makeLParam(w.data1, w.data2)});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(Message{window, WM_ACTIVATEAPP, 1, 0});
            out.push_back(Message{window, WM_SETFOCUS, 0, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(Message{window, WM_KILLFOCUS, 0, 0});
            out.push_back(Message{window, WM_ACTIVATEAPP, 0, 0});
            break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back(Message{window, WM_CLOSE, 0, 0}); break;
        default: break;
    }
}

}  // namespace

kx::u8 virtualKeyFromScancode(SDL_Scancode sc) {
    // One table serves the framework's key state and the window's messages.
    return kx::dxut::detail::virtualKeyOf(sc);
}

void translateEvent(const SDL_Event& event, std::vector<Message>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event.key, out); break;
        case SDL_TEXTINPUT: appendUtf16(event.text.text, windowOf(event.text.windowID), out); break;
        case SDL_MOUSEMOTION: {
            const Window window = windowOf(event.motion.windowID);
            out.push_back(Message{window, WM_SETCURSOR, 0, makeLParam(HTCLIENT, WM_MOUSEMOVE)});
            out.push_back(Message{window, WM_MOUSEMOVE, mouseKeyFlags(event.motion.state),
                                  makeLParam(event.motion.x, event.motion.y)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: translateButton(event.button, out); break;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            const s32 delta = static_cast<s32>(std::lround(notches * WHEEL_DELTA));
            int x = 0;
            int y = 0;
            const Uint32 buttons = SDL_GetGlobalMouseState(&x, &y);
            const u64 wp =
                (static_cast<u64>(static_cast<kx::u16>(delta)) << 16) | mouseKeyFlags(buttons);
            out.push_back(
                Message{windowOf(event.wheel.windowID), WM_MOUSEWHEEL, wp, makeLParam(x, y)});
            break;
        }
        case SDL_WINDOWEVENT: translateWindow(event.window, out); break;
        default: break;
    }
}

bool dispatchEvent(const SDL_Event& event) {
    std::vector<Message> messages;
    translateEvent(event, messages);
    bool consumed = !messages.empty();
    for (const Message& m : messages) {
        consumed = dispatchMessage(m) && consumed;
    }
    return consumed;
}

bool pumpEvents() {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            running = false;
        }
        dispatchEvent(event);
    }
    dispatchDueTimers();
    return running;
}

}  // namespace port::win
