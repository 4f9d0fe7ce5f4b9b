/*
 * Holds the one shared set of menu services, created on first use, and plays cues.
 */
#include "game/menu/menu_services.h"

namespace pollimo::menu {

MenuServices& getMenuServices() {
    static MenuServices services;
    return services;
}

void playCue(const std::string& name) {
    if (const auto& play = getMenuServices().playCue) {
        play(name);
    }
}

}  // namespace pollimo::menu
