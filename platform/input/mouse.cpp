/*
 * Turns window mouse messages into a state that holds still between frame updates.
 * mouseWindowProc() writes each message into an accumulating record, and updateMice() copies that
 * into the published record, which getMouseState() returns. Positions are scaled as they arrive,
 * so the game reads layout coordinates. The client area's corners are kept in screen coordinates
 * for the timer check that notices when the pointer has left.
 */
#include "platform/input/mouse.h"

#include <array>

#include "platform/input/screen_scale.h"
#include "port/win/messages.h"

namespace kx::input {

port::win::Cursor mouseCursor = nullptr;

namespace {

using namespace port::win;

constexpr u64 kLeaveTimerId = 133742;
constexpr u32 kLeaveTimerMs = 125;

class MouseHandler : public MessageHandler {
public:
    bool onMessage(const Message& m) override;
};

struct Mice {
    MouseHandler handler;
    Window window = nullptr;
    bool multiMouse = false;
    s32 count = 0;
    Rect client;
    Point topLeft;  // client corners in screen coordinates
    Point bottomRight;
    std::array<MouseState, MAX_MICE> published;
    std::array<MouseState, MAX_MICE> accumulating;
};

Mice& mice() {
    static Mice m;
    return m;
}

// The accumulating record's pressed means "went down since the last
// publish", so a click shorter than a frame is still seen for one frame.
void setButton(ButtonState& b, bool down) {
    // Worked out before update(), which recomputes pressed: a press followed by a release in the
    // same frame would otherwise lose the press.
    const bool wentDown = b.pressed || (down && !b.down);
    b.update(down);
    b.pressed = wentDown;
}

void publishButton(ButtonState& pub, ButtonState& acc) {
    // After a quick click acc.down is false but acc.pressed is true, so the button is published as
    // down now and as released at the next update.
    pub.update(acc.down || acc.pressed);
    acc.pressed = false;
}

void takePosition(const Message& m) {
    MouseState& s = mice().accumulating[0];
    // The words are signed: 0xFFFF means -1, just left of or above the client area, and not 65535.
    s.pointer.x = static_cast<s16>(loWord(static_cast<u64>(m.lParam)));
    s.pointer.y = static_cast<s16>(hiWord(static_cast<u64>(m.lParam)));
    s.pointer.inside = true;
}

// A button message: the position it carries and the one button it is about.
void takeButton(const Message& m, ButtonState& b, bool down) {
    takePosition(m);
    setButton(b, down);
    // Scaling works in place, so it runs exactly once after each takePosition(); a second run
    // would scale the scaled values again.
    scaleMousePosition(0);
}

bool MouseHandler::onMessage(const Message& m) {
    return mouseWindowProc(m);
}

}  // namespace

bool mouseWindowProc(const Message& m) {
    Mice& mc = mice();
    MouseState& s = mc.accumulating[0];
    switch (m.id) {
        case WM_MOVE:
        case WM_SIZE: updateMouseRect(m.window); break;
        case WM_SETCURSOR: setCursor(mouseCursor); break;
        // No move messages need arrive once the pointer is outside the window, so leaving is found
        // by asking for the cursor position on a timer. Points on the corners' edges still count
        // as inside, and a failed query changes nothing.
        case WM_TIMER:
            if (m.wParam == kLeaveTimerId && mc.count == 1) {
                Point p;
                if (getCursorPos(p) && (p.x < mc.topLeft.x || p.x > mc.bottomRight.x ||
                                        p.y < mc.topLeft.y || p.y > mc.bottomRight.y)) {
                    s.pointer.inside = false;
                }
            }
            break;
        case WM_MOUSEMOVE:
            takePosition(m);
            // The move message carries the buttons' real state, so a release that happened outside
            // the window is caught up here.
            setButton(s.left, (m.wParam & MK_LBUTTON) != 0);
            setButton(s.middle, (m.wParam & MK_MBUTTON) != 0);
            setButton(s.right, (m.wParam & MK_RBUTTON) != 0);
            scaleMousePosition(0);
            break;
        case WM_LBUTTONDOWN:
        // A double-click message takes the place of the second button-down, so it has to count as
        // a press.
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP: takeButton(m, s.left, m.id != WM_LBUTTONUP); break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP: takeButton(m, s.right, m.id != WM_RBUTTONUP); break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP: takeButton(m, s.middle, m.id != WM_MBUTTONUP); break;
        case WM_MOUSEWHEEL:
            if (hiWord(m.wParam) != 0) {
                // The cast keeps the direction, and the division drops part notches: 120 gives 1,
                // -240 gives -2 and 60 gives 0. A later message in the same frame replaces the
                // value.
                s.wheel = static_cast<s16>(hiWord(m.wParam)) / WHEEL_DELTA;
            }
            break;
        default: break;
    }
    return false;
}

bool hookMouse(Window window, bool multiMouse) {
    Mice& m = mice();
    if (m.window != nullptr || window == nullptr) {
        return false;
    }
    m.multiMouse = multiMouse;
    updateMouseRect(window);
    if (!addMessageHandler(window, &m.handler)) {
        return false;
    }
    m.window = window;
    m.count = 1;
    // Drops whatever an earlier hook left behind, so no button starts out held.
    m.published.fill(MouseState{});
    m.accumulating.fill(MouseState{});
    setTimer(window, kLeaveTimerId, kLeaveTimerMs);
    return true;
}

void unhookMouse() {
    Mice& m = mice();
    if (m.window == nullptr) {
        return;
    }
    // The timer and the handler are both removed through the window, so the handle is cleared only
    // afterwards.
    killTimer(m.window, kLeaveTimerId);
    removeMessageHandler(m.window, &m.handler);
    m.window = nullptr;
    m.count = 0;
}

bool isMouseHooked() {
    return mice().window != nullptr;
}

bool isMouseConnected(s32 index) {
    return isMouseHooked() && index >= 0 && index < mice().count;
}

const MouseState& getMouseState(s32 index) {
    static const MouseState kNone;
    if (index < 0 || index >= MAX_MICE) {
        return kNone;
    }
    return mice().published[index];
}

void updateMice() {
    Mice& m = mice();
    if (m.window == nullptr) {
        return;
    }
    for (s32 i = 0; i < m.count; ++i) {
        MouseState& pub = m.published[i];
        MouseState& acc = m.accumulating[i];
        pub.pointer = acc.pointer;
        publishButton(pub.left, acc.left);
        publishButton(pub.middle, acc.middle);
        publishButton(pub.right, acc.right);
        pub.wheel = acc.wheel;
        // Cleared once published, so a wheel turn is reported for one frame only.
        acc.wheel = 0;
    }
}

void updateMouseRect(Window window) {
    Mice& m = mice();
    Rect r;
    // When the rectangle cannot be read, the previous one stays in use.
    if (!getClientRect(window, r)) {
        return;
    }
    m.client = r;
    m.topLeft = Point{r.left, r.top};
    m.bottomRight = Point{r.right, r.bottom};
    clientToScreen(window, m.topLeft);
    clientToScreen(window, m.bottomRight);
}

void scaleMousePosition(s32 index) {
    if (index < 0 || index >= MAX_MICE) {
        return;
    }
    PointerState& p = mice().accumulating[index].pointer;
    const ScreenScale scale = currentScreenScale();
    if (scale.ds) {
        // Only rows from 416 down belong to the pointer area, at half scale: window point (200,
        // 516) becomes (100, 50). Above that the pointer counts as outside and its position stays
        // unscaled.
        if (p.y > 415) {
            p.x = p.x / 2;
            p.y = (p.y - 416) / 2;
            p.inside = true;
        } else {
            p.inside = false;
        }
        return;
    }
    // The result is cut toward zero: x 101 with a factor of 0.5 gives 50.
    p.x = static_cast<s32>(static_cast<float>(p.x) * scale.upX);
    p.y = static_cast<s32>(static_cast<float>(p.y) * scale.upY);
}

}  // namespace kx::input
