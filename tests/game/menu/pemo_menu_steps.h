// Steps for tests that drive the whole front-end menu.
#pragma once

#include "game/menu/pemo_menu.h"

namespace pollimo::menu::test {

// Frames until the menu rests on the screen wanted; false when it never does.
inline bool reachScreen(PemoMenu& menu, s32 screen) {
    for (s32 i = 0; i < 400; ++i) {
        menu.update(0.016f);
        if (menu.getScreen() == screen && menu.getTransition() == Idle) {
            return true;
        }
    }
    return false;
}

}  // namespace pollimo::menu::test
