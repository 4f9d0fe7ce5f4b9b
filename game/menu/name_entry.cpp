/*
 * Turns the window's key messages into an edited name: onMessage filters them, typeChar changes
 * the text or calls a hook, and step blinks the caret. After begin or end, keys pass by until
 * clearIgnore is called.
 */
#include "game/menu/name_entry.h"

namespace pollimo::menu {

NameEntry::NameEntry(Hooks hooks) : hooks_(std::move(hooks)) {}

NameEntry::~NameEntry() {
    detach();
}

bool NameEntry::attach(port::win::Window window) {
    // Detaching first keeps the handler on one window at most; if registering then fails, window_
    // stays null.
    detach();
    if (window && port::win::addMessageHandler(window, this)) {
        window_ = window;
    }
    return window_ != nullptr;
}

void NameEntry::detach() {
    if (window_) {
        port::win::removeMessageHandler(window_, this);
        window_ = nullptr;
    }
}

bool NameEntry::onMessage(const port::win::Message& message) {
    using namespace port::win;
    // The capture hook runs before the active_ test, so it sees messages even while no name is
    // typed.
    if (hooks_.capture && hooks_.capture(message)) {
        return true;
    }
    if (!active_ || ignoreKeysOnce_) {
        return false;
    }
    if (message.id != WM_KEYDOWN && message.id != WM_KEYUP && message.id != WM_CHAR) {
        return false;
    }
    if (message.id == WM_CHAR) {
        typeChar(u32(message.wParam));
    }
    // Key-down and key-up messages count as taken too, though only WM_CHAR edits the text.
    return true;
}

void NameEntry::typeChar(u32 code) {
    switch (code) {
        case 8:
            if (!text_.empty()) {
                text_.pop_back();
            }
            showWithCaret();
            return;
        case 9: return;
        case 13:
            if (hooks_.confirm) {
                hooks_.confirm();
            }
            return;
        case 27:
            if (hooks_.cancel) {
                hooks_.cancel();
            }
            return;
        default: break;
    }
    const std::wstring longer = text_ + wchar_t(code);
    // The hook judges the whole longer text, not just the new character. Without an accept hook,
    // each character is refused.
    if (code <= 0xFFFF && hooks_.accept && hooks_.accept(longer)) {
        text_ = longer;
        showWithCaret();
    } else if (hooks_.refuse) {
        hooks_.refuse();
    }
}

void NameEntry::begin(s32 slot, const std::wstring& text) {
    slot_ = slot;
    text_ = text;
    active_ = true;
    ignoreKeysOnce_ = true;
    showWithCaret();
}

void NameEntry::end() {
    active_ = false;
    ignoreKeysOnce_ = true;
}

void NameEntry::step() {
    if (!active_) {
        return;
    }
    if (++caretFrames_ >= 20) {
        caretFrames_ = 0;
        caretShown_ = !caretShown_;
        if (hooks_.show) {
            hooks_.show();
        }
    }
}

void NameEntry::showWithCaret() {
    caretShown_ = true;
    caretFrames_ = 0;
    if (hooks_.show) {
        hooks_.show();
    }
}

}  // namespace pollimo::menu
