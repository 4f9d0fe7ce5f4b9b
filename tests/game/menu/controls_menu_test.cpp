// The controls menu: key names, the capture of a key from the window's
// messages and what it does to the "keyboard" map, the ways out of a capture,
// the tabs, the reset, and the bindings reaching play and the profile files.
#include "game/menu/controls_menu.h"

#include <gtest/gtest.h>

#include "game/input/input_context.h"
#include "game/input/keyboard_input.h"
#include "game/loc/text_tables.h"
#include "game/menu/options_menu.h"
#include "platform/input/keyboard.h"
#include "port/win/virtual_keys.h"
#include "tests/game/menu/options_fixture.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;
using namespace port::win;

// Exercises the controls menu along its two input routes: action bits, which step() sets and the
// next update reads, and window key messages, which a waiting menu takes for itself. Choosing a
// key button starts the wait; the next acceptable key-down is then written straight into the live
// key map, without a frame in between. The values here are positions in the menu's list of key
// buttons, and getCapture() reports the same position while the wait lasts. keyDown() and its
// relatives return true when the menu took the message and false when it passed it on.
enum KeyIndex : s32 { Up = 0, Left = 1, Use = 4, Previous = 6, Next = 7, Item1 = 8 };

class ControlsMenuTest : public test::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        // A fatal failure here keeps the test body from running, so no test compares against
        // defaults that were not there.
        ASSERT_TRUE(input::hasDefaultBindings());
    }
    // The keyboard hook and the input context outlive a single test. Some tests hook the window or
    // switch the game state to playing, so both are undone after each test, before the base
    // fixture goes.
    void TearDown() override {
        kx::input::unhookKeyboard();
        input::inputContext() = {};
        OptionsFixture::TearDown();
    }

    void run(ControlsMenu& menu, input::ActionBits bits = 0) {
        step(bits);
        menu.update();
    }
    // The second, empty frame releases the input, so the next tap counts as a new press.
    void tap(ControlsMenu& menu, input::ActionBits bits) {
        run(menu, bits);
        run(menu, 0);
    }
    void openAndSettle(ControlsMenu& menu) {
        menu.open();
        for (s32 i = 0; i < 200 && !menu.isSettled(); ++i) {
            run(menu);
        }
        ASSERT_TRUE(menu.isSettled());
        cues.clear();
    }
    // Chooses a key button with the confirm input: the wait for a key begins.
    void choose(ControlsMenu& menu, s32 index) {
        // Selecting first matters because the confirm input acts on the selected item. It arrives
        // as action bits, so no key message is sent that the new wait could capture.
        menu.selectItem(&menu.getKeyButton(index), false);
        tap(menu, action::menuAction);
        ASSERT_EQ(menu.getCapture(), index);
    }
    static std::wstring text(const char* id) { return loc::getText(loc::Menu, id); }
};

TEST_F(ControlsMenuTest, KeyNamesByCode) {
    const struct {
        s32 vk;
        const char* textId;  // a text of the menu table, or null for `shown`
        const wchar_t* shown;
    } cases[] = {
        {9, "KEY_TAB", nullptr},
        {13, "KEY_ENTER", nullptr},
        {16, "KEY_SHIFT", nullptr},
        {32, "KEY_SPACE", nullptr},
        {38, "KEY_UP", nullptr},
        {46, "KEY_DELETE", nullptr},
        {106, "KEY_NUM_ASTERISK", nullptr},
        // The number pad's plus, and the main keyboard's "= +" key, which types '='.
        {107, "KEY_NUM_PLUS", nullptr},
        {187, "KEY_EQUALS", nullptr},
        {111, "KEY_SLASH", nullptr},
        {188, "KEY_COMMA", nullptr},
        {189, "KEY_MINUS", nullptr},
        {190, "KEY_PERIOD", nullptr},
        {186, "KEY_SEMICOLON", nullptr},
        {222, "KEY_QUOTE", nullptr},
        {219, "KEY_OPEN_BRACKET", nullptr},
        {220, "KEY_BACKSLASH", nullptr},
        {221, "KEY_CLOSE_BRACKET", nullptr},
        {192, "KEY_GRAVE", nullptr},
        {'K', nullptr, L"K"},
        {'0', nullptr, L"0"},
        {0x61, nullptr, L"1"},
        {191, nullptr, L"/"},
        // Keys that type nothing, or only a control code, are named "none".
        {146, "KEY_NONE", nullptr},
        {233, "KEY_NONE", nullptr},
        {8, "KEY_NONE", nullptr},
        {0, "KEY_NONE", nullptr},
        {300, "KEY_NONE", nullptr},
    };
    for (const auto& c : cases) {
        // Each row fills in either textId or shown, and a null textId selects the literal.
        const std::wstring expected = c.textId ? text(c.textId) : std::wstring(c.shown);
        EXPECT_EQ(getKeyName(c.vk), expected) << "code " << c.vk;
        // The expected text is checked too: a lookup that came back empty or marked with '!' could
        // otherwise match an equally bad name.
        EXPECT_FALSE(expected.empty() || expected[0] == L'!') << "code " << c.vk;
        EXPECT_EQ(getKeyName(c.vk).find(L'\0'), std::wstring::npos) << "code " << c.vk;
    }
    // The rows above compare against the same table the menu reads, so this is the one place that
    // fixes the wording of a table text.
    EXPECT_EQ(text("KEY_NONE"), L"none");
}

TEST_F(ControlsMenuTest, BindableKeysByCode) {
    // The codes sit on both sides of each range's ends: 47 is refused, 48 and 57 are accepted, 58
    // is refused. Being bindable does not depend on having a name: 146 and 233 are accepted here
    // although getKeyName() calls them "none".
    const struct {
        s32 vk;
        bool bindable;
    } cases[] = {{0, false},   {8, false},   {9, true},    {13, true},   {16, true},   {17, true},
                 {18, false},  {27, false},  {31, false},  {32, true},   {40, true},   {41, false},
                 {45, true},   {46, true},   {47, false},  {48, true},   {57, true},   {58, false},
                 {64, false},  {65, true},   {90, true},   {91, false},  {95, false},  {96, true},
                 {111, true},  {112, false}, {145, false}, {146, true},  {150, true},  {151, false},
                 {185, false}, {186, true},  {192, true},  {193, false}, {218, false}, {219, true},
                 {223, true},  {224, false}, {225, true},  {228, true},  {229, false}, {230, true},
                 {231, false}, {232, false}, {233, true},  {245, true},  {246, false}, {254, false},
                 {255, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isBindableKey(c.vk), c.bindable) << "code " << c.vk;
    }
}

TEST_F(ControlsMenuTest, CapturedKeyReplacesTheActionsKeysAndLeavesTheOthers) {
    ControlsMenu menu;
    openAndSettle(menu);
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), L"1");
    EXPECT_EQ(menu.getKeyButton(Use).getLine(0), text("KEY_SPACE"));
    choose(menu, Item1);
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), L"...");
    // During the wait the button being bound is the one that stays enabled; the way back, the
    // reset and the other keys are closed off until it ends.
    EXPECT_FALSE(menu.getBackButton()->isVisible());
    EXPECT_FALSE(menu.getResetButton().isEnabled());
    EXPECT_FALSE(menu.getKeyButton(Up).isEnabled());
    EXPECT_TRUE(menu.getKeyButton(Item1).isEnabled());
    // Taken before the key arrives, to compare with the same action's keys afterwards.
    const std::vector<u8> menuAction = keysOf("menu_action");

    // Space was "use"'s only key: it moves to item1 and "use" shows none.
    EXPECT_TRUE(keyDown(VK_SPACE));
    EXPECT_FALSE(menu.isCapturing());
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{VK_SPACE});
    EXPECT_TRUE(keysOf("use").empty());
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), text("KEY_SPACE"));
    EXPECT_EQ(menu.getKeyButton(Use).getLine(0), text("KEY_NONE"));
    // Actions outside the fourteen keep the key.
    EXPECT_EQ(keysOf("menu_action"), menuAction);
    EXPECT_TRUE(menu.getBackButton()->isVisible());
    EXPECT_TRUE(menu.getResetButton().isEnabled());
    EXPECT_TRUE(menu.getKeyButton(Up).isEnabled());

    // The captured action gets exactly the one key, and W is taken from
    // "up", which keeps its arrow.
    choose(menu, Left);
    EXPECT_TRUE(keyDown('W'));
    // A key belongs to one of the fourteen actions at a time. "up" starts with the arrow and W, so
    // giving W to "left" leaves it the arrow alone.
    EXPECT_EQ(keysOf("left"), std::vector<u8>{'W'});
    EXPECT_EQ(keysOf("up"), std::vector<u8>{VK_UP});
}

TEST_F(ControlsMenuTest, EscapeAClickOrThePadsBackEndTheWaitWithoutBinding) {
    ControlsMenu menu;
    openAndSettle(menu);
    // A copy of the whole map, so the comparisons below also notice a key taken away from some
    // other action.
    const kx::input::ActionMap before = keys();

    choose(menu, Item1);
    // Every key message is taken while waiting; F1 and Escape's key-up change nothing.
    EXPECT_TRUE(keyDown(VK_F1));
    EXPECT_TRUE(keyUp(VK_F1));
    EXPECT_TRUE(send(WM_CHAR, 'x'));
    EXPECT_EQ(menu.getCapture(), Item1);
    EXPECT_TRUE(keyDown(VK_ESCAPE));
    EXPECT_FALSE(menu.isCapturing());
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), L"1");
    // Not waiting: the messages go on to the others.
    EXPECT_FALSE(keyDown('K'));

    choose(menu, Item1);
    pointAt(10, 10);
    tap(menu, action::select);
    EXPECT_FALSE(menu.isCapturing());
    EXPECT_EQ(keys(), before);
    // The click is spent on ending the wait and does not also leave the menu.
    EXPECT_EQ(menu.result, ControlsRunning);

    choose(menu, Item1);
    tap(menu, action::menuBack);
    EXPECT_FALSE(menu.isCapturing());
    EXPECT_EQ(keys(), before);
    // That back ended the wait only; the menu is still open.
    EXPECT_EQ(menu.result, ControlsRunning);
    EXPECT_TRUE(menu.isSettled());
}

TEST_F(ControlsMenuTest, HeldKeyThatChoseTheButtonIsNotBound) {
    ControlsMenu menu;
    openAndSettle(menu);
    choose(menu, Item1);
    // The flag marks a repeat from a key still held down. The menu takes the message but goes on
    // waiting; the fresh press below binds the same key, so Return itself is not what was refused.
    EXPECT_TRUE(keyDown(VK_RETURN, true));
    EXPECT_EQ(menu.getCapture(), Item1);
    EXPECT_TRUE(keyDown(VK_RETURN));
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{VK_RETURN});
}

TEST_F(ControlsMenuTest, OpeningAgainEndsAWaitCutShort) {
    ControlsMenu menu;
    openAndSettle(menu);
    choose(menu, Item1);
    // The wait is left open on purpose: open() has to end it and put back the buttons and the
    // label.
    menu.open();
    EXPECT_FALSE(menu.isCapturing());
    EXPECT_TRUE(menu.getBackButton()->isVisible());
    EXPECT_TRUE(menu.getResetButton().isEnabled());
    EXPECT_TRUE(menu.getKeyButton(Up).isEnabled());
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), L"1");
    // The refused message shows that the wait itself is over, not just its display.
    EXPECT_FALSE(keyDown('K'));
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{'1'});
}

TEST_F(ControlsMenuTest, TabSwitchesNeverTakeTheMenusKeys) {
    ControlsMenu menu;
    openAndSettle(menu);
    for (const s32 action : {Previous, Next}) {
        choose(menu, action);
        for (const u8 key : {u8(VK_TAB), u8(VK_RETURN), u8(VK_SPACE), u8(VK_UP), u8('S')}) {
            // A refused key is still taken from the window, and the wait goes on for another one.
            EXPECT_TRUE(keyDown(key));
            EXPECT_EQ(menu.getCapture(), action) << int(key);
        }
        // 'R' + 6 is 'X' and 'R' + 7 is 'Y', so each of the two actions gets a letter of its own
        // that is not among the refused keys.
        EXPECT_TRUE(keyDown('R' + action));
        EXPECT_EQ(keysOf(getKeyboardActionName(action)), std::vector<u8>{u8('R' + action)});
    }
    // Other actions may take them.
    choose(menu, Use);
    EXPECT_TRUE(keyDown(VK_TAB));
    EXPECT_EQ(keysOf("use"), std::vector<u8>{VK_TAB});
}

TEST_F(ControlsMenuTest, BackIsIgnoredWhileWaiting) {
    ControlsMenu menu;
    openAndSettle(menu);
    choose(menu, Up);
    // Clears what choosing the button may have played, so the empty list below speaks for onBack()
    // alone.
    cues.clear();
    // Called directly because the back button is hidden during a wait.
    menu.onBack(menu.getBackButton());
    EXPECT_TRUE(menu.isCapturing());
    EXPECT_TRUE(cues.empty());
    EXPECT_TRUE(keyDown(VK_ESCAPE));
    tap(menu, action::menuBack);
    EXPECT_EQ(cues, std::vector<std::string>{"negative-bleep"});
    // The result changes only after the menu has left, so frames are run until then, with a limit
    // in case it never does.
    for (s32 i = 0; i < 200 && menu.result == ControlsRunning; ++i) {
        run(menu);
    }
    EXPECT_EQ(menu.result, ControlsBack);
}

TEST_F(ControlsMenuTest, TabsWrapShowTheirItemsAndRememberTheKey) {
    ControlsMenu menu;
    openAndSettle(menu);
    menu.selectItem(&menu.getKeyButton(3), false);
    // The tabs form a ring of keyboard, mouse and joypad: one step back from the keyboard wraps to
    // the joypad, and one step forward from there wraps to the keyboard again.
    tap(menu, action::previous);
    EXPECT_EQ(menu.getTab(), JoypadTab);
    EXPECT_EQ(cues, std::vector<std::string>{"item-switch"});
    EXPECT_TRUE(menu.getJoypadPicture().isVisible());
    EXPECT_FALSE(menu.getMousePicture().isVisible());
    EXPECT_FALSE(menu.getKeyButton(3).isVisible());
    EXPECT_FALSE(menu.getResetButton().isVisible());
    EXPECT_FALSE(menu.getTabButton(JoypadTab).isEnabled());
    EXPECT_TRUE(menu.getTabButton(KeyboardTab).isEnabled());
    // No hidden key button stays chosen: confirm does not start a wait.
    tap(menu, action::menuAction);
    EXPECT_FALSE(menu.isCapturing());

    tap(menu, action::next);
    EXPECT_EQ(menu.getTab(), KeyboardTab);
    // The button selected before leaving the tab is selected again on return.
    EXPECT_EQ(menu.getSelected(), &menu.getKeyButton(3));
    tap(menu, action::next);
    EXPECT_EQ(menu.getTab(), MouseTab);
    EXPECT_TRUE(menu.getMouseLabel(0).isVisible());

    // The Tab key, from the window's key state: Shift+Tab goes back.
    ASSERT_TRUE(kx::input::hookKeyboard(getMainWindow()));
    run(menu);
    keyDown(VK_SHIFT);
    keyDown(VK_TAB);
    kx::input::updateKeys();
    run(menu);
    EXPECT_EQ(menu.getTab(), KeyboardTab);
    // Tab has to be seen released for a frame, or the next key-down would not count as a new
    // press. Shift is released with it, so that press goes forward, from keyboard to mouse.
    keyUp(VK_TAB);
    keyUp(VK_SHIFT);
    kx::input::updateKeys();
    run(menu);
    keyDown(VK_TAB);
    kx::input::updateKeys();
    run(menu);
    EXPECT_EQ(menu.getTab(), MouseTab);
}

TEST_F(ControlsMenuTest, ResetRestoresTheFilesDefaults) {
    ControlsMenu menu;
    openAndSettle(menu);
    choose(menu, Up);
    EXPECT_TRUE(keyDown('K'));
    choose(menu, Item1);
    EXPECT_TRUE(keyDown(VK_SPACE));
    // Makes sure there is something to undo. Giving Space to item1 has also emptied "use", which
    // the reset must fill again.
    ASSERT_NE(keys(), input::getDefaultBindings());
    menu.selectItem(&menu.getResetButton(), false);
    tap(menu, action::menuAction);
    EXPECT_EQ(keys(), input::getDefaultBindings());
    EXPECT_EQ(keysOf("up"), (std::vector<u8>{VK_UP, 'W'}));
    // With several keys bound, the button names the first: {VK_UP, 'W'} shows as the up arrow.
    EXPECT_EQ(menu.getKeyButton(Up).getLine(0), text("KEY_UP"));
    EXPECT_EQ(menu.getKeyButton(Item1).getLine(0), L"1");
    EXPECT_EQ(menu.getKeyButton(Use).getLine(0), text("KEY_SPACE"));
}

TEST_F(ControlsMenuTest, BoundKeyReachesPlayAndSurvivesARestart) {
    ControlsMenu menu;
    openAndSettle(menu);
    choose(menu, Item1);
    EXPECT_TRUE(keyDown('K'));

    // In play, K now uses the first item and 1 does nothing.
    ASSERT_TRUE(kx::input::hookKeyboard(getMainWindow()));
    input_->addDevice(std::make_shared<input::KeyboardInput>());
    input::inputContext().gameState = input::gameStatePlaying;
    step();  // watches the new key from the next frame
    EXPECT_FALSE(keyDown('K'));
    kx::input::updateKeys();
    step();
    EXPECT_TRUE(input_->button(input::Button::item1).pressed);
    // K must be up before 1 goes down, or item1 would still be held by K and the check on 1 could
    // not tell.
    keyUp('K');
    keyDown('1');
    kx::input::updateKeys();
    step();
    EXPECT_FALSE(input_->button(input::Button::item1).down);
    keyUp('1');

    // Saved with the profile, read back by the next start.
    ASSERT_TRUE(save().save());
    kx::input::ActionMap storedKeys;
    stored(&storedKeys);
    EXPECT_EQ(storedKeys["item1"], std::vector<u8>{'K'});
    // The live map is put back to the defaults while no save data exists. K can therefore only
    // return from the stored profile, when the new instance is created.
    profile::SaveData::destroyInstance();
    input::restoreDefaultBindings();
    ASSERT_EQ(keysOf("item1"), std::vector<u8>{'1'});
    ASSERT_NE(profile::SaveData::createInstance(), nullptr);
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{'K'});
    ControlsMenu again;
    again.open();
    EXPECT_EQ(again.getKeyButton(Item1).getLine(0), L"K");
}

TEST_F(ControlsMenuTest, LayoutPutsTheKeysOnThePanel) {
    ControlsMenu menu;
    const MenuSprite& panel = menu.getPanel();
    const s32 px = panel.getLayoutX(), py = panel.getLayoutY();
    EXPECT_EQ(px, (1280 - panel.getWidth()) / 2);
    EXPECT_EQ(py, (720 - panel.getHeight()) / 2);
    const s32 kw = menu.getKeyButton(Left).getWidth(), kh = menu.getKeyButton(Left).getHeight();
    // With a width of zero the overlap test below would pass whatever the positions.
    ASSERT_GT(kw, 0);
    EXPECT_EQ(menu.getKeyButton(Left).getLayoutX(), px + 24);
    EXPECT_EQ(menu.getKeyButton(Left).getLayoutY(), py + 96);
    // Keys lie on a grid with gaps of 4: Up is one column right of Left and one row above it.
    // Button 13 is five columns along, so a width of 60 would put it at px + 24 + 320.
    EXPECT_EQ(menu.getKeyButton(Up).getLayoutX(), px + 24 + kw + 4);
    EXPECT_EQ(menu.getKeyButton(Up).getLayoutY(), py + 96 - kh - 4);
    EXPECT_EQ(menu.getKeyButton(13).getLayoutX(), px + 24 + 5 * (kw + 4));
    EXPECT_EQ(menu.getKeyButton(13).getLayoutY(), py + 206);
    EXPECT_EQ(menu.getKeyButton(Next).getLayoutY(), py + 144);
    // Every key button lies inside the panel, none over another.
    for (s32 i = 0; i < keyboardActionCount; ++i) {
        const MenuSprite& a = menu.getKeyButton(i);
        EXPECT_GE(a.getLayoutX(), px);
        EXPECT_LE(a.getLayoutX() + kw, px + panel.getWidth());
        // Starting at i + 1 visits each pair once and never compares a button with itself.
        for (s32 j = i + 1; j < keyboardActionCount; ++j) {
            const MenuSprite& b = menu.getKeyButton(j);
            // Two buttons are apart when one ends at or before the other's start in either
            // direction, so touching edges are allowed.
            const bool apart =
                a.getLayoutX() + kw <= b.getLayoutX() || b.getLayoutX() + kw <= a.getLayoutX() ||
                a.getLayoutY() + kh <= b.getLayoutY() || b.getLayoutY() + kh <= a.getLayoutY();
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
    const MenuSprite& tab0 = menu.getTabButton(0);
    // The tabs stand on the panel's bottom edge, side by side without a gap.
    EXPECT_EQ(tab0.getLayoutY() + tab0.getHeight(), py + panel.getHeight());
    EXPECT_EQ(menu.getTabButton(1).getLayoutX(), tab0.getLayoutX() + tab0.getWidth());
}

}  // namespace
}  // namespace pollimo::menu
