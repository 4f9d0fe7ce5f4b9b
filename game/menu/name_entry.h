// Typing a profile name into a slot's button: the key messages of the window
// are taken while it runs, characters are checked one by one, and a caret
// blinks every 20 frames.
#pragma once

#include <functional>
#include <string>

#include "game/common/types.h"
#include "port/win/messages.h"

namespace pollimo::menu {

class NameEntry : public port::win::MessageHandler {
public:
    struct Hooks {
        // Whether a name may be typed this far.
        std::function<bool(const std::wstring&)> accept;
        std::function<void()> confirm;
        std::function<void()> cancel;
        // The text changed or the caret blinked: show label().
        std::function<void()> show;
        std::function<void()> refuse;
        // Sees every message first (the controls menu's key capture); true
        // when it took the message.
        std::function<bool(const port::win::Message&)> capture;
    };

    explicit NameEntry(Hooks hooks);
    ~NameEntry() override;
    NameEntry(const NameEntry&) = delete;
    NameEntry& operator=(const NameEntry&) = delete;

    // Puts the handler in front of the window's chain; false when there is no
    // window to listen to (names then cannot be typed).
    bool attach(port::win::Window window);
    void detach();
    bool isAttached() const { return window_ != nullptr; }

    bool onMessage(const port::win::Message& message) override;

    void begin(s32 slot, const std::wstring& text);
    void end();
    // Once a frame: clears the one-frame key block and blinks the caret.
    void step();
    // The first frame after begin or end ignores keys.
    bool ignoresKeys() const { return ignoreKeysOnce_; }
    void clearIgnore() { ignoreKeysOnce_ = false; }

    bool isActive() const { return active_; }
    s32 getSlot() const { return slot_; }
    void setSlot(s32 slot) { slot_ = slot; }
    const std::wstring& getText() const { return text_; }
    bool isCaretShown() const { return caretShown_; }
    // The text with the caret when it is shown.
    std::wstring label() const { return caretShown_ ? text_ + L"|" : text_; }
    // A character typed (WM_CHAR): backspace, return, escape or a letter.
    void typeChar(u32 code);

private:
    void showWithCaret();

    Hooks hooks_;
    port::win::Window window_ = nullptr;
    bool active_ = false;
    s32 slot_ = 0;
    std::wstring text_;
    bool ignoreKeysOnce_ = false;
    bool caretShown_ = false;
    s32 caretFrames_ = 0;
};

}  // namespace pollimo::menu
