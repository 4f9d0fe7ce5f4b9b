// Window messages: the platform's message ids and an ordered chain of
// handlers per window, newest first, each able to consume a message.
#pragma once

#include "core/code/types.h"
#include "port/win/window.h"

namespace port::win {

enum MessageId : kx::u32 {
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_INPUT = 0x00FF,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_TIMER = 0x0113,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
};

// Button flags in the wParam of mouse messages.
enum MouseKeyFlag : kx::u32 {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Hit-test code of WM_SETCURSOR over the client area.
constexpr kx::u32 HTCLIENT = 1;

// One wheel notch.
constexpr kx::s32 WHEEL_DELTA = 120;

struct Message {
    Window window = nullptr;
    kx::u32 id = 0;
    kx::u64 wParam = 0;
    kx::s64 lParam = 0;
};

constexpr kx::u16 loWord(kx::u64 v) {
    return static_cast<kx::u16>(v & 0xFFFF);
}
constexpr kx::u16 hiWord(kx::u64 v) {
    return static_cast<kx::u16>((v >> 16) & 0xFFFF);
}
// Packs two 16-bit halves the way mouse positions and sizes travel in lParam.
constexpr kx::s64 makeLParam(kx::s32 lo, kx::s32 hi) {
    return static_cast<kx::s64>((static_cast<kx::u32>(hi) & 0xFFFF) << 16 |
                                (static_cast<kx::u32>(lo) & 0xFFFF));
}

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    // True consumes the message: older handlers and the window's own
    // processing do not see it.
    virtual bool onMessage(const Message& message) = 0;
};

// Puts a handler in front of the window's chain; false when the window is
// null, the handler is null or already in the chain.
bool addMessageHandler(Window window, MessageHandler* handler);

// Takes a handler out of the window's chain wherever it stands; false when
// it was not there.
bool removeMessageHandler(Window window, MessageHandler* handler);

bool hasMessageHandler(Window window, MessageHandler* handler);

// Runs the window's chain, newest handler first, until one consumes the
// message. A handler removed while the message travels is not called.
bool dispatchMessage(const Message& message);

// A timer that posts WM_TIMER (wParam = id) to the window's chain every
// interval; setting an existing id restarts it.
bool setTimer(Window window, kx::u64 id, kx::u32 intervalMs);
bool killTimer(Window window, kx::u64 id);

// Delivers WM_TIMER for every timer whose interval has passed since it last
// fired, at most once per timer per call. The message pump calls it.
void dispatchDueTimers();

// Asks the message loop to end after the current frame with this exit code.
void postQuitMessage(kx::s32 exitCode);

}  // namespace port::win
