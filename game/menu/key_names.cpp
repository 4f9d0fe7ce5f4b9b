/*
 * Answers three questions about the keys of the fourteen rebindable actions: what an action is
 * called in the bindings, which keys may serve it, and what text stands for a key. Keys are
 * Windows virtual-key codes throughout. A caller that binds a key needs both checks, since one
 * looks at the key alone and the other at its clash with the menus' current bindings.
 */
#include "game/menu/key_names.h"

#include <algorithm>

#include "game/input/default_bindings.h"
#include "game/loc/text_tables.h"
#include "platform/input/key_bindings.h"
#include "port/win/virtual_keys.h"

namespace pollimo::menu {

namespace {

// The position is the action's index, and previousIndex and nextIndex below rely on it, so a
// reordering must change them too.
const char* const actionNames[keyboardActionCount] = {
    "up",    "left",  "down",  "right", "use",   "scroll_modifier_dir", "previous", "next", "item1",
    "item2", "item3", "item4", "item5", "item6",
};

struct NamedKey {
    s32 code;
    const char* textId;
};

// Keys named by their own text. The main keyboard's "= +" key (187) types
// '=' and is named by it below; the number pad's plus (107) is the plus key.
constexpr NamedKey namedKeys[] = {
    {9, "KEY_TAB"},        {13, "KEY_ENTER"},  {16, "KEY_SHIFT"},    {17, "KEY_CONTROL"},
    {32, "KEY_SPACE"},     {33, "KEY_PAGEUP"}, {34, "KEY_PAGEDOWN"}, {35, "KEY_END"},
    {36, "KEY_HOME"},      {37, "KEY_LEFT"},   {38, "KEY_UP"},       {39, "KEY_RIGHT"},
    {40, "KEY_DOWN"},      {45, "KEY_INSERT"}, {46, "KEY_DELETE"},   {106, "KEY_NUM_ASTERISK"},
    {107, "KEY_NUM_PLUS"}, {111, "KEY_SLASH"}, {188, "KEY_COMMA"},   {189, "KEY_MINUS"},
    {190, "KEY_PERIOD"},
};

struct NamedChar {
    wchar_t c;
    const char* textId;
};

constexpr NamedChar namedChars[] = {
    {L'\'', "KEY_QUOTE"},       {L';', "KEY_SEMICOLON"},  {L'=', "KEY_EQUALS"},
    {L'[', "KEY_OPEN_BRACKET"}, {L'\\', "KEY_BACKSLASH"}, {L']', "KEY_CLOSE_BRACKET"},
    {L'`', "KEY_GRAVE"},
};

// The menus' own actions, whose keys "previous" and "next" may not take.
const char* const menuActions[] = {"menu_action", "menu_back", "menu_open", "menu_up",
                                   "menu_down",   "menu_left", "menu_right"};

constexpr s32 previousIndex = 6;
constexpr s32 nextIndex = 7;

bool inRange(s32 vk, s32 lo, s32 hi) {
    return vk >= lo && vk <= hi;
}

}  // namespace

const char* getKeyboardActionName(s32 index) {
    return index >= 0 && index < keyboardActionCount ? actionNames[index] : "";
}

// The range 32 to 40 runs from Space through the paging keys to the arrows, and 96 to 111 is the
// number pad, ending just before F1 at 112. Escape (27) and Backspace (8) fall between the
// accepted values.
bool isBindableKey(s32 vk) {
    return vk == 9 || vk == 13 || vk == 16 || vk == 17 || inRange(vk, 32, 40) || vk == 45 ||
           vk == 46 || inRange(vk, 48, 57) || inRange(vk, 65, 90) || inRange(vk, 96, 111) ||
           inRange(vk, 146, 150) || inRange(vk, 186, 192) || inRange(vk, 219, 223) ||
           inRange(vk, 225, 228) || vk == 230 || inRange(vk, 233, 245);
}

bool mayBindKeyTo(s32 actionIndex, s32 vk) {
    // The other twelve actions may share keys with the menus: Left can move the player and the
    // menu selection alike. True here does not mean the key is bindable at all; isBindableKey
    // decides that.
    if (actionIndex != previousIndex && actionIndex != nextIndex) {
        return true;
    }
    if (vk == port::win::VK_TAB) {
        return false;
    }
    // Read anew on each call, so the check follows the bindings as they are now. If menu_left
    // holds 37, that key is refused for "previous" but accepted for "left". A menu action absent
    // from the map blocks nothing.
    const kx::input::ActionMap& map = kx::input::getKeyBindings(input::keyboardGroup);
    for (const char* name : menuActions) {
        const auto it = map.find(name);
        if (it != map.end() &&
            std::find(it->second.begin(), it->second.end(), u8(vk)) != it->second.end()) {
            return false;
        }
    }
    return true;
}

std::wstring getKeyName(s32 vk) {
    // Must come before the character lookup: Enter and Tab map to control codes and would end up
    // as KEY_NONE, and Space would show as a blank button.
    for (const NamedKey& k : namedKeys) {
        if (k.code == vk) {
            return loc::getText(loc::Menu, k.textId);
        }
    }
    // A code outside 1 to 255 counts as typing nothing and gets the KEY_NONE text.
    const u32 c = vk > 0 && vk < 256 ? port::win::mapVirtualKeyToChar(u32(vk)) : 0;
    // Control codes (Backspace, Escape...) type nothing to show either.
    if (c < 0x20) {
        return loc::getText(loc::Menu, "KEY_NONE");
    }
    for (const NamedChar& n : namedChars) {
        if (u32(n.c) == c) {
            return loc::getText(loc::Menu, n.textId);
        }
    }
    // What is left shows as its own character, such as 65 as "A".
    return std::wstring(1, wchar_t(c));
}

}  // namespace pollimo::menu
