/*
 * Translates the action names of key bindings into action bits. Two tables, one for play and one
 * for menus, are searched from the top, and the shared input context decides which of them applies
 * at each call.
 */
#include "game/input/action_bits.h"

#include "game/input/input_context.h"

namespace pollimo::input {

namespace {

struct NamedBit {
    const char* name;
    ActionBits bit;
};

constexpr NamedBit playingNames[] = {
    {"previous", action::previous},
    {"next", action::next},
    {"use", action::use},
    {"zoom", action::zoom},
    {"confirm", action::confirm},
    {"cancel_path", action::cancelPath},
    {"cancel", action::cancel},
    {"menu_open", action::menuOpen},
    {"scroll_modifier_dir", action::scrollModifierDir},
    {"item1", action::item(1)},
    {"item2", action::item(2)},
    {"item3", action::item(3)},
    {"item4", action::item(4)},
    {"item5", action::item(5)},
    {"item6", action::item(6)},
    {"left", action::left},
    {"right", action::right},
    {"up", action::up},
    {"down", action::down},
};

// Directions have other names here but share their bits with play: "menu_left" gives the same bit
// as "left" does there.
constexpr NamedBit menuNames[] = {
    {"menu_action", action::menuAction},
    {"menu_back", action::menuBack},
    {"menu_open", action::menuOpen},
    {"zoom", action::zoom},
    {"confirm", action::confirm},
    {"previous", action::previous},
    {"next", action::next},
    {"menu_left", action::left},
    {"menu_right", action::right},
    {"menu_up", action::up},
    {"menu_down", action::down},
};

// The match is exact, including case.
template <size_t N>
ActionBits find(const NamedBit (&table)[N], const std::string& name) {
    for (const NamedBit& entry : table) {
        if (name == entry.name) {
            return entry.bit;
        }
    }
    return 0;
}

}  // namespace

// The answer depends on the state at the time of the call, so a stored bit may not fit another
// state: "cancel" gives 0x800 while playing and 0 in the menus. With no level loaded the state is
// -1, which selects the menu table.
ActionBits getActionBit(const std::string& name) {
    return inputContext().gameState == gameStatePlaying ? find(playingNames, name)
                                                        : find(menuNames, name);
}

}  // namespace pollimo::input
