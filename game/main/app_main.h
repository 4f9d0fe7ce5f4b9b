// The game's side of the application shell: it creates the flow controller
// and hands every shell event to it.
#pragma once

#include "platform/app/app_interface.h"

namespace pollimo::main {

class AppMain : public kx::app::AppInterface {
public:
    AppMain(bool invertScroll, bool swapMouseButtons);
    ~AppMain() override;

    bool init() override;
    void update(float dt) override;
    void render() override;
    void onOverlayShown() override;
    void onOverlayHidden() override;
    void onDeactivated() override;
    void onActivated() override;
    void onDeviceReset() override;

    const bool invertScroll;
    const bool swapMouseButtons;
};

}  // namespace pollimo::main
