#include "platform/input/keyboard.h"

#include <map>

#include "port/win/messages.h"

namespace kx::input {

namespace {

using namespace port::win;

class KeyboardHandler : public MessageHandler {
public:
    bool onMessage(const Message& m) override;
};

struct Keyboard {
    KeyboardHandler handler;
    Window window = nullptr;
    std::map<u8, bool> raw;
    // Keys that went down since the last frame update: a tap shorter than a
    // frame still reads as down for one frame instead of being lost.
    std::map<u8, bool> wentDown;
    // std::map keeps references to its states stable as keys are added.
    std::map<u8, ButtonState> watched;
};

Keyboard& keyboard() {
    static Keyboard k;
    return k;
}

bool KeyboardHandler::onMessage(const Message& m) {
    return keyboardWindowProc(m);
}

}  // namespace

bool keyboardWindowProc(const Message& m) {
    switch (m.id) {
        // Alt combinations and F10 come as system keys: they go up and down
        // like the others, so none is left held.
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const u8 key = static_cast<u8>(m.wParam & 0xFF);
            keyboard().raw[key] = true;
            keyboard().wentDown[key] = true;
            break;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP: keyboard().raw[static_cast<u8>(m.wParam & 0xFF)] = false; break;
        case WM_ACTIVATEAPP:
            if (m.wParam == 0) {
                releaseAllKeys();
            }
            break;
        default: break;
    }
    return false;
}

bool hookKeyboard(Window window) {
    Keyboard& k = keyboard();
    if (k.window != nullptr || window == nullptr) {
        return false;
    }
    if (!addMessageHandler(window, &k.handler)) {
        return false;
    }
    k.window = window;
    return true;
}

void unhookKeyboard() {
    Keyboard& k = keyboard();
    if (k.window != nullptr) {
        removeMessageHandler(k.window, &k.handler);
        k.window = nullptr;
    }
}

bool isKeyboardHooked() {
    return keyboard().window != nullptr;
}

void updateKeys() {
    Keyboard& k = keyboard();
    if (k.window == nullptr) {
        return;
    }
    for (auto& [key, state] : k.watched) {
        auto raw = k.raw.find(key);
        if (raw != k.raw.end()) {
            auto tap = k.wentDown.find(key);
            state.update(raw->second || (tap != k.wentDown.end() && tap->second));
        }
    }
    k.wentDown.clear();
}

const ButtonState& getKeyState(u8 key) {
    if (key >= 'a' && key <= 'z') {
        key = static_cast<u8>(key - 'a' + 'A');
    }
    return keyboard().watched[key];
}

void releaseAllKeys() {
    for (auto& [key, down] : keyboard().raw) {
        down = false;
    }
    keyboard().wentDown.clear();
}

}  // namespace kx::input
