/*
 * Shows the controls on three tabs, keyboard, mouse and joypad, and lets the player rebind the
 * keyboard. The items of all tabs live in one menu; showTab decides which are visible. Choosing a
 * key button starts a capture: a hook on the main window takes the key messages, and the first
 * acceptable key is written to the bindings. The capture index is the state that the rest turns
 * on: while it is set, update, tab changes and going back are held off. Finishing, cancelling,
 * opening and closing all clear it and take the hook off the window.
 */
#include "game/menu/controls_menu.h"

#include <algorithm>

#include "engine/font/glyph_set.h"
#include "game/cfg/game_config.h"
#include "game/input/default_bindings.h"
#include "game/input/input_controller.h"
#include "game/loc/text_tables.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/res/glyph_sets.h"
#include "platform/input/key_bindings.h"
#include "platform/input/keyboard.h"
#include "port/win/main_window.h"
#include "port/win/virtual_keys.h"

namespace pollimo::menu {

namespace {

namespace glyph = kx::engine::glyph;
using input::Button;
using Point2 = kx::math::Point2;

const Point2 labelSize{256, 32};
const Point2 shortLabelSize{128, 32};

const char* const tabTextIds[controlsTabCount] = {
    "CONTROLSMENU_TAB_KEYBOARD", "CONTROLSMENU_TAB_MOUSE", "CONTROLSMENU_TAB_JOYPAD"};

s32 widthOf(const FrameImage& image) {
    return image.getCellWidth();
}
s32 heightOf(const FrameImage& image) {
    return image.getCellHeight();
}

// The key-down flag of a key held long enough to repeat.
constexpr kx::s64 previousStateBit = kx::s64(1) << 30;

}  // namespace

bool ControlsMenu::CaptureHook::onMessage(const port::win::Message& message) {
    return menu_.takeKeyMessage(message);
}

// Entry point of the hook; returning true keeps the message from the handlers behind it.
bool ControlsMenu::takeKeyMessage(const port::win::Message& message) {
    // A key still held from before, such as the one that confirmed the button, repeats with this
    // flag set. It is swallowed here, so only a fresh press can be bound.
    if (message.id == port::win::WM_KEYDOWN && (message.lParam & previousStateBit) != 0 &&
        isCapturing()) {
        return true;
    }
    bool handled = false;
    // The virtual key is cut to its low byte, the size in which bindings store it.
    handleKeyMessage(handled, int(message.wParam & 0xFF), unsigned(message.id));
    return handled;
}

ControlsMenu::ControlsMenu() : hook_(*this) {
    for (MenuSprite& t : tabs_) {
        setItemCallback(&t, [this](MenuSprite* item) { onTabChosen(item); });
    }
    setItemCallback(&resetButton_, [this](MenuSprite* item) { onReset(item); });
    for (MenuSprite& k : keyButtons_) {
        setItemCallback(&k, [this](MenuSprite* item) { onKeyChosen(item); });
    }
    // Must come before build, which hands these images to the items and reads their sizes in
    // layout.
    loadImages({{"key_button", &keyButtonImage_},
                {"mouse", &mouseImage_},
                {"joypad", &joypadImage_},
                {"level_panel", &panelImage_},
                {"tab", &tabImage_}});
    build();
}

ControlsMenu::~ControlsMenu() {
    // The window holds a pointer to the hook, a member of this menu, so it must be removed before
    // the menu goes.
    detachHook();
}

// Creates every item at 0,0; layout then gives the real positions. The order of the label tables
// below is the order of the indexes that layout uses, so both must change together.
void ControlsMenu::build() {
    const s32 d = entryDirection_;
    setupHeader(header_, "CONTROLSMENU_TITLE", d);
    setupImageItem({0, 0}, d, panel_, &panelImage_, false, true);
    for (s32 t = 0; t < controlsTabCount; ++t) {
        MenuSprite& tab = tabs_[size_t(t)];
        setupTextItem({0, 0}, &tabImage_, tab, d, res::Font, true, 1);
        tab.setTextOffset({0, 3});
        // Tabs are left out of item navigation; they are reached by a click or by the next and
        // previous inputs in update.
        tab.setNavigable(false);
        tab.setLine(0, getText(tabTextIds[t], loc::Menu));
    }

    const struct {
        const char* textId;
        s32 align;
    } keyboardLabels[5] = {{"CONTROLSMENU_KEY_MOVE", glyph::Center},
                           {"CONTROLSMENU_KEY_USE", glyph::Left},
                           {"CONTROLSMENU_KEY_SCROLL", glyph::Right},
                           {"CONTROLSMENU_KEY_CYCLE_TOOLS", glyph::Left},
                           {"CONTROLSMENU_KEY_SELECT_USE", glyph::Left}};
    for (s32 i = 0; i < 5; ++i) {
        setupLabel(d, {0, 0}, keyLabels_[size_t(i)], labelSize, keyboardLabels[i].textId,
                   res::SmallFont, keyboardLabels[i].align);
    }
    setupButton("RESET_KEYBINDING", resetButton_, {0, 0}, d, loc::Menu);
    const Point2 shadow{cfg::getInteger("pemo.menu.text.label.shadow_offset.x"),
                        cfg::getInteger("pemo.menu.text.label.shadow_offset.y")};
    for (MenuSprite& k : keyButtons_) {
        setupTextItem({0, 0}, &keyButtonImage_, k, d, res::SmallFont, true, 1);
        for (s32 s = 0; s < styleCount; ++s) {
            k.setShadowOffset(s, shadow);
        }
        k.setTextOffset({0, 4});
    }

    setupImageItem({0, 0}, d, mousePicture_, &mouseImage_, false, true);
    const struct {
        const char* textId;
        s32 align;
    } mouseTexts[4] = {{"CONTROLSMENU_KEY_SCROLL", glyph::Left},
                       {"CONTROLSMENU_KEY_USE", glyph::Right},
                       {"CONTROLSMENU_KEY_MOVE", glyph::Right},
                       {"CONTROLSMENU_KEY_CYCLE_TOOLS", glyph::Right}};
    for (s32 i = 0; i < 4; ++i) {
        setupLabel(d, {0, 0}, mouseLabels_[size_t(i)], labelSize, mouseTexts[i].textId,
                   res::SmallFont, mouseTexts[i].align);
    }

    setupImageItem({0, 0}, d, joypadPicture_, &joypadImage_, false, true);
    const struct {
        const char* textId;
        Point2 size;
        s32 align;
    } joypadTexts[7] = {{"CONTROLSMENU_KEY_PREVIOUS_ITEM", labelSize, glyph::Right},
                        {"CONTROLSMENU_KEY_NEXT_ITEM", labelSize, glyph::Left},
                        {"CONTROLSMENU_KEY_MOVE", shortLabelSize, glyph::Right},
                        {"CONTROLSMENU_KEY_SCROLL", shortLabelSize, glyph::Left},
                        {"CONTROLSMENU_KEY_BACK", shortLabelSize, glyph::Left},
                        {"CONTROLSMENU_KEY_USE", shortLabelSize, glyph::Left},
                        {"CONTROLSMENU_KEY_SCROLL", shortLabelSize, glyph::Left}};
    for (s32 i = 0; i < 7; ++i) {
        setupLabel(d, {0, 0}, joypadLabels_[size_t(i)], joypadTexts[i].size, joypadTexts[i].textId,
                   res::SmallFont, joypadTexts[i].align);
    }

    showTab(tab_, false);
    layout();

    // The list is emptied first, so a second build does not enter the items twice.
    clearItems();
    addItem(&header_);
    addItem(&panel_);
    for (MenuSprite& t : tabs_) {
        addItem(&t);
    }
    for (MenuSprite& k : keyButtons_) {
        addItem(&k);
    }
    for (MenuSprite& l : keyLabels_) {
        addItem(&l);
    }
    addItem(&resetButton_);
    addItem(&mousePicture_);
    for (MenuSprite& l : mouseLabels_) {
        addItem(&l);
    }
    addItem(&joypadPicture_);
    for (MenuSprite& l : joypadLabels_) {
        addItem(&l);
    }
    addBackButton();
    // Comes after the last item is added, so that the whole menu enters together without a
    // stagger.
    for (MenuSprite* item : getItems()) {
        item->setStartDelay(0);
    }
}

// Places everything from the screen size and the image sizes. It needs the items set up already,
// because some positions are reckoned from an item's own width.
void ControlsMenu::layout() {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    layoutBackButton();
    layoutHeader(header_);
    header_.setStartDelay(0);

    const s32 pw = widthOf(panelImage_), ph = heightOf(panelImage_);
    const Point2 P{(W - pw) / 2, (H - ph) / 2};
    panel_.setLayoutPosition(P.x, P.y);

    const s32 tw = widthOf(tabImage_), th = heightOf(tabImage_);
    const s32 tabY = P.y + ph - th;
    for (s32 t = 0; t < controlsTabCount; ++t) {
        // The three tabs are centred as one strip: a panel 800 wide and tabs 200 wide put them at
        // 100, 300 and 500 from the panel's left edge.
        tabs_[size_t(t)].setLayoutPosition(P.x + (pw - 3 * tw) / 2 + t * tw, tabY);
    }

    const s32 kw = widthOf(keyButtonImage_), kh = heightOf(keyButtonImage_);
    // The step from one key column to the next: the button's width and a gap of 4.
    const s32 c = kw + 4;
    const s32 x0 = P.x + 24, y0 = P.y + 96;
    const s32 upY = y0 - kh - 4;
    auto key = [this](s32 i, s32 x, s32 y) { keyButtons_[size_t(i)].setLayoutPosition(x, y); };
    // Keys 0 to 3 form an inverted T, key 0 standing above key 2.
    key(0, x0 + c, upY);
    key(1, x0, y0);
    key(2, x0 + c, y0);
    key(3, x0 + 2 * c, y0);
    // Keys 8 to 13 fill a row of six; keys 4 to 7 form two pairs over its last two columns.
    for (s32 k = 0; k < 6; ++k) {
        key(8 + k, x0 + k * c, P.y + 206);
    }
    const s32 item5X = x0 + 4 * c, item6X = x0 + 5 * c;
    key(4, item5X, upY);
    key(5, item6X, upY);
    key(6, item5X, P.y + 144);
    key(7, item6X, P.y + 144);

    const s32 upX = x0 + c;
    keyLabels_[0].setLayoutPosition(upX + (kw - labelSize.x) / 2, upY - 24);
    keyLabels_[1].setLayoutPosition(item5X + 4, upY - 24);
    // Over the right key of the pair, ending with it: on a narrow screen the
    // label stays on the panel.
    keyLabels_[2].setLayoutPosition(item6X + kw - labelSize.x, upY - 24);
    keyLabels_[3].setLayoutPosition(item5X + 4, P.y + 120);
    keyLabels_[4].setLayoutPosition(P.x + 28, P.y + 182);
    resetButton_.setLayoutPosition((W - resetButton_.getWidth()) / 2, tabY + th + 24);

    const s32 mw = widthOf(mouseImage_);
    const Point2 M{P.x + (pw - mw) / 2, P.y + 32};
    mousePicture_.setLayoutPosition(M.x, M.y);
    mouseLabels_[0].setLayoutPosition(M.x + mw + 5, M.y + 12);
    // Below the top of the picture: use, move, cycle tools.
    const s32 mouseLeftY[4] = {0, 134, 30, 164};
    for (s32 i = 1; i < 4; ++i) {
        MenuSprite& l = mouseLabels_[size_t(i)];
        l.setLayoutPosition(M.x - l.getWidth() - 5, M.y + mouseLeftY[i]);
    }

    const s32 jw = widthOf(joypadImage_);
    const Point2 J{P.x + (pw - jw) / 2, P.y + 32};
    joypadPicture_.setLayoutPosition(J.x, J.y);
    // A left label is placed by its width so that it ends 5 pixels before the picture; a right one
    // begins 5 pixels after it.
    auto left = [&](s32 i, s32 dy) {
        MenuSprite& l = joypadLabels_[size_t(i)];
        l.setLayoutPosition(J.x - l.getWidth() - 5, J.y + dy);
    };
    auto right = [&](s32 i, s32 dy) {
        joypadLabels_[size_t(i)].setLayoutPosition(J.x + jw + 5, J.y + dy);
    };
    left(0, -5);
    right(1, -2);
    left(2, 73);
    right(3, 38);
    right(4, 58);
    right(5, 78);
    right(6, 124);
}

void ControlsMenu::open() {
    prevTabKey_ = {};
    nextTabKey_ = {};
    // A wait cut short by closing (the pause menu going away) leaves nothing
    // disabled or hidden; this also refreshes the key names.
    endCapture();
    showTab(tab_, false);
    Menu::open();
    result = ControlsRunning;
    // The pending value is idle until onBack sets it, so a menu closed in some other way reports
    // ControlsIdle.
    pendingResult_ = ControlsIdle;
}

bool ControlsMenu::update() {
    if (isCapturing()) {
        // The wait ends by a click or the pad's back as well as by Escape, so
        // that a player without a keyboard is never stuck in it. Key messages
        // do not reach the input while waiting, so these come from elsewhere.
        const input::InputController* input = getMenuServices().input;
        if (input &&
            (input->button(Button::select).pressed || input->button(Button::menuBack).pressed)) {
            endCapture();
        }
        // The base update is skipped during a capture, so the menu's items do not react to input.
        return true;
    }
    const bool shift = kx::input::getKeyState(port::win::VK_SHIFT).down;
    const bool tabDown = kx::input::getKeyState(port::win::VK_TAB).down;
    // Both are updated even before the menu has settled, so a Tab held down since then is not
    // taken for a new press once it has. Shift decides which of the two sees the key.
    prevTabKey_.update(tabDown && shift);
    nextTabKey_.update(tabDown && !shift);
    const input::InputController* input = getMenuServices().input;
    if (isSettled() && input) {
        s32 tab = -1;
        if (input->button(Button::next).pressed || nextTabKey_.pressed) {
            tab = (tab_ + 1) % controlsTabCount;
        } else if (input->button(Button::previous).pressed || prevTabKey_.pressed) {
            // The count is added before the remainder to avoid a negative index: from tab 0 of
            // three, (0 + 3 - 1) % 3 is 2.
            tab = (tab_ + controlsTabCount - 1) % controlsTabCount;
        }
        if (tab >= 0) {
            showTab(tab, true);
            // Menu::update runs below in the same frame; the press that changed the tab must not
            // act on an item as well.
            skipInputOnce();
        }
    }
    return Menu::update();
}

s32 ControlsMenu::selectedKeyIndex() const {
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        if (getSelected() == &keyButtons_[size_t(i)]) {
            return i;
        }
    }
    // No key button is selected; callers keep the remembered key in that case.
    return -1;
}

void ControlsMenu::showTab(s32 tab, bool withSound) {
    // The tab cannot change during a capture, as that would hide the key button that is waiting.
    // An index out of range is ignored too.
    if (isCapturing() || tab < 0 || tab >= controlsTabCount) {
        return;
    }
    // Read before tab_ changes and the selection is dropped, so that coming back to the keyboard
    // tab selects the same key again.
    if (tab_ == KeyboardTab && tab != KeyboardTab && selectedKeyIndex() >= 0) {
        rememberedKey_ = selectedKeyIndex();
    }
    tab_ = tab;
    for (s32 t = 0; t < controlsTabCount; ++t) {
        // The tab on show is disabled, the others can be chosen.
        tabs_[size_t(t)].setEnabled(t != tab_);
    }
    const bool keyboard = tab_ == KeyboardTab, mouse = tab_ == MouseTab, pad = tab_ == JoypadTab;
    for (MenuSprite& l : keyLabels_) {
        l.setVisible(keyboard);
    }
    resetButton_.setVisible(keyboard);
    for (MenuSprite& k : keyButtons_) {
        k.setVisible(keyboard);
    }
    mousePicture_.setVisible(mouse);
    for (MenuSprite& l : mouseLabels_) {
        l.setVisible(mouse);
    }
    joypadPicture_.setVisible(pad);
    for (MenuSprite& l : joypadLabels_) {
        l.setVisible(pad);
    }
    if (keyboard) {
        selectItem(&keyButtons_[size_t(rememberedKey_)], false);
    } else if (getSelected() && !getSelected()->isVisible()) {
        // A hidden button must not stay selected: confirm would still choose it.
        selectItem(nullptr, false);
    }
    if (withSound) {
        playCue("item-switch");
    }
}

void ControlsMenu::onBack(MenuSprite*) {
    if (isCapturing()) {
        return;
    }
    // Keeps the place for the next open, which calls showTab again and selects the remembered key.
    if (tab_ == KeyboardTab && selectedKeyIndex() >= 0) {
        rememberedKey_ = selectedKeyIndex();
    }
    playCue("negative-bleep");
    pendingResult_ = ControlsBack;
    close();
}

void ControlsMenu::onClosed() {
    // Published only now, so that an owner polling the result sees the menu as running until it
    // has fully closed.
    result = pendingResult_;
    // A capture may still be on when the menu is closed from outside. The index is cleared and the
    // hook removed here; the buttons are put right by the next open.
    capture_ = notCapturing;
    detachHook();
}

void ControlsMenu::onTabChosen(MenuSprite* item) {
    for (s32 t = 0; t < controlsTabCount; ++t) {
        if (item == &tabs_[size_t(t)]) {
            showTab(t, true);
        }
    }
}

void ControlsMenu::onKeyChosen(MenuSprite* item) {
    if (isCapturing()) {
        return;
    }
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        if (item == &keyButtons_[size_t(i)]) {
            beginCapture(i);
        }
    }
}

void ControlsMenu::onReset(MenuSprite*) {
    input::InputController::restoreDefaultBindings();
    // The bindings changed behind the buttons, so their texts are read anew.
    refreshKeyTexts();
}

// Leaves the chosen button as the only enabled key and waits for a press. endCapture undoes each
// of these steps, so a new one here needs its counterpart there.
void ControlsMenu::beginCapture(s32 index) {
    if (index < 0 || index >= keyboardActionCount) {
        return;
    }
    capture_ = index;
    rememberedKey_ = index;
    resetButton_.setEnabled(false);
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        keyButtons_[size_t(i)].setEnabled(i == index);
    }
    if (MenuSprite* back = getBackButton()) {
        back->setVisible(false);
    }
    keyButtons_[size_t(index)].setLine(0, L"...");
    // From here on the hook swallows the key messages, including the release of a key that is down
    // now; without this the input would go on seeing that key as held.
    kx::input::releaseAllKeys();
    // Newest in the chain runs first: ahead of the keyboard and of name entry.
    if (!hookWindow_) {
        const port::win::Window window = port::win::getMainWindow();
        if (window && port::win::addMessageHandler(window, &hook_)) {
            // Remembered only when the handler was really added, so detachHook removes nothing
            // that is not there, and a second capture does not add the hook twice.
            hookWindow_ = window;
        }
    }
}

// Also called when no capture is on, by open, so every step has to be harmless then.
void ControlsMenu::endCapture() {
    capture_ = notCapturing;
    resetButton_.setEnabled(true);
    for (MenuSprite& k : keyButtons_) {
        k.setEnabled(true);
    }
    if (MenuSprite* back = getBackButton()) {
        back->setVisible(true);
    }
    // Replaces the dots with a key name, the new one or, after a cancel, the old one.
    refreshKeyTexts();
    detachHook();
}

void ControlsMenu::detachHook() {
    // May be called repeatedly: the window is cleared after the removal. When a key ends the
    // capture, this runs from within the hook's own message.
    if (hookWindow_) {
        port::win::removeMessageHandler(hookWindow_, &hook_);
        hookWindow_ = nullptr;
    }
}

// Handles a key message during a capture. The flag tells whether the message was used up; the
// return value is always 0.
s32 ControlsMenu::handleKeyMessage(bool& handled, int virtualKey, unsigned message) {
    using namespace port::win;
    handled = false;
    if (!isCapturing()) {
        return 0;
    }
    if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_CHAR) {
        return 0;
    }
    // From here the message counts as used, even when the key is refused, so that no other handler
    // acts on it. Releases and characters are swallowed without effect.
    handled = true;
    if (message != WM_KEYDOWN) {
        return 0;
    }
    // Escape is tested before the binding check, so it always cancels and can never be bound here.
    if (virtualKey == VK_ESCAPE) {
        endCapture();
        return 0;
    }
    if (!isBindableKey(virtualKey) || !mayBindKeyTo(capture_, virtualKey)) {
        // A refused key leaves the capture running, and the player can try another.
        return 0;
    }
    // Edited as a copy and handed back whole below, so the bindings change in one step.
    kx::input::ActionMap map = kx::input::getKeyBindings(input::keyboardGroup);
    const u8 key = u8(virtualKey);
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        const auto it = map.find(getKeyboardActionName(i));
        if (i != capture_ && it != map.end()) {
            std::vector<u8>& keys = it->second;
            // A key serves one action: if action 3 takes a key that action 0 had, action 0 loses
            // it and, with no other key left, shows the KEY_NONE text. Its other keys stay.
            keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
        }
    }
    // Replaces the action's whole list, so any further keys it had are dropped.
    map[getKeyboardActionName(capture_)] = {key};
    kx::input::setKeyBindings(input::keyboardGroup, map);
    // Comes after the bindings are stored, since it rereads them for the button texts.
    endCapture();
    return 0;
}

void ControlsMenu::refreshKeyTexts() {
    const kx::input::ActionMap& map = kx::input::getKeyBindings(input::keyboardGroup);
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        const auto it = map.find(getKeyboardActionName(i));
        // Only the first key of an action is shown. A missing action and an empty list read the
        // same.
        const std::wstring text = it == map.end() || it->second.empty()
                                      ? getText("KEY_NONE", loc::Menu)
                                      : getKeyName(it->second.front());
        MenuSprite& button = keyButtons_[size_t(i)];
        // A text that has not changed is not set again.
        if (button.getLineCount() < 1 || button.getLine(0) != text) {
            button.setLine(0, text);
        }
    }
}

}  // namespace pollimo::menu
