// The controls on three tabs (keyboard, mouse, joypad), and the rebinding of
// the fourteen keyboard actions of play: a key button waits for the next key,
// which replaces the action's keys in the "keyboard" map at once.
#pragma once

#include <array>

#include "game/menu/key_names.h"
#include "game/menu/menu.h"
#include "platform/input/button_state.h"
#include "port/win/messages.h"

namespace pollimo::menu {

enum ControlsResult : s32 { ControlsIdle = 0, ControlsRunning = 1, ControlsBack = 2 };
enum ControlsTab : s32 { KeyboardTab = 0, MouseTab = 1, JoypadTab = 2, controlsTabCount = 3 };

inline constexpr s32 notCapturing = 15;

class ControlsMenu : public Menu {
public:
    ControlsMenu();
    ~ControlsMenu() override;

    void onClosed() override;
    void onBack(MenuSprite* item) override;

    void open();
    // False only in the frame the menu finished closing.
    bool update();
    void render() { Menu::render(); }
    void layout();

    void onTabChosen(MenuSprite* item);
    void onKeyChosen(MenuSprite* item);
    void onReset(MenuSprite* item);

    // A window key message while a key is awaited: every key message is taken;
    // a key-down of Escape ends the wait, a key that may be bound is bound.
    s32 handleKeyMessage(bool& handled, int virtualKey, unsigned message);
    // The same for a whole window message; a repeated key-down (the key that
    // chose the button, still held) is taken without being bound.
    bool takeKeyMessage(const port::win::Message& message);

    void showTab(s32 tab, bool withSound);
    void beginCapture(s32 index);
    void endCapture();
    void refreshKeyTexts();

    s32 result = ControlsIdle;

    s32 getTab() const { return tab_; }
    s32 getCapture() const { return capture_; }
    bool isCapturing() const { return capture_ != notCapturing; }
    s32 getRememberedKey() const { return rememberedKey_; }
    MenuSprite& getHeader() { return header_; }
    MenuSprite& getPanel() { return panel_; }
    MenuSprite& getTabButton(s32 t) { return tabs_[size_t(t)]; }
    MenuSprite& getKeyButton(s32 i) { return keyButtons_[size_t(i)]; }
    MenuSprite& getKeyLabel(s32 i) { return keyLabels_[size_t(i)]; }
    MenuSprite& getResetButton() { return resetButton_; }
    MenuSprite& getMousePicture() { return mousePicture_; }
    MenuSprite& getMouseLabel(s32 i) { return mouseLabels_[size_t(i)]; }
    MenuSprite& getJoypadPicture() { return joypadPicture_; }
    MenuSprite& getJoypadLabel(s32 i) { return joypadLabels_[size_t(i)]; }

private:
    // Takes the window's key messages, ahead of the keyboard, while a key is
    // awaited.
    class CaptureHook : public port::win::MessageHandler {
    public:
        explicit CaptureHook(ControlsMenu& menu) : menu_(menu) {}
        bool onMessage(const port::win::Message& message) override;

    private:
        ControlsMenu& menu_;
    };

    void build();
    void detachHook();
    // The index of the selected key button; -1 when none is selected.
    s32 selectedKeyIndex() const;

    s32 pendingResult_ = ControlsIdle;
    FrameImage keyButtonImage_, mouseImage_, joypadImage_, panelImage_, tabImage_;
    MenuSprite header_, panel_;
    std::array<MenuSprite, controlsTabCount> tabs_;
    s32 tab_ = KeyboardTab;
    s32 rememberedKey_ = 0;
    std::array<MenuSprite, 5> keyLabels_;
    MenuSprite resetButton_;
    std::array<MenuSprite, keyboardActionCount> keyButtons_;
    s32 capture_ = notCapturing;
    MenuSprite mousePicture_;
    std::array<MenuSprite, 4> mouseLabels_;
    MenuSprite joypadPicture_;
    std::array<MenuSprite, 7> joypadLabels_;
    kx::input::ButtonState prevTabKey_, nextTabKey_;
    s32 entryDirection_ = FromRight;
    CaptureHook hook_;
    port::win::Window hookWindow_ = nullptr;
};

}  // namespace pollimo::menu
