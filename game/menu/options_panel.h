// What the front-end and pause menus need of the options menu, which is built
// on its own: open it, step and draw it, lay it out, read how it ended, and let
// its controls menu see the window's key messages first. The options menu
// registers a factory; without one the options screen only leads back.
#pragma once

#include <functional>
#include <memory>

#include "game/common/types.h"
#include "port/win/messages.h"

namespace pollimo::menu {

enum OptionsResult : s32 {
    OptionsIdle = 0,
    OptionsRunning = 1,
    OptionsBack = 2,
    OptionsCredits = 3,
};

class OptionsPanel {
public:
    virtual ~OptionsPanel() = default;
    // fromFrontEnd: opened by the front-end menu (credits offered) or the pause menu.
    virtual void open(bool fromFrontEnd) = 0;
    virtual void update() = 0;
    // The options items, and the controls menu's while that is open.
    virtual void render() = 0;
    virtual void layout() = 0;
    // True when the controls menu took the message for its key capture.
    virtual bool handleKeyMessage(const port::win::Message&) { return false; }

    s32 result = OptionsIdle;
    // Whether the music is on after the player's last change; the pause menu
    // clears it when it opens and reads it when play resumes.
    bool musicLeftOn = false;
};

using OptionsPanelFactory = std::function<std::unique_ptr<OptionsPanel>()>;

void setOptionsPanelFactory(OptionsPanelFactory factory);
// Null while no factory is registered.
std::unique_ptr<OptionsPanel> makeOptionsPanel();

}  // namespace pollimo::menu
