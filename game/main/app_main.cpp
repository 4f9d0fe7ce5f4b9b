/*
 * Creates the flow controller, gives it mouse, keyboard and gamepad input, and forwards the
 * shell's events to it. init() has to come first: the event methods look the controller up at each
 * call and do nothing when there is none. The destructor saves the profile and deletes the
 * controller.
 */
#include "game/main/app_main.h"

#include <new>

#include "engine/renderer/renderer.h"
#include "game/game/game.h"
#include "game/input/gamepad_input.h"
#include "game/input/input_context.h"
#include "game/input/keyboard_input.h"
#include "game/input/mouse_input.h"
#include "game/main/flow_controller.h"
#include "game/menu/options_menu.h"
#include "game/profile/save_data.h"

namespace pollimo::main {

AppMain::AppMain(bool invertScroll, bool swapMouseButtons)
    : invertScroll(invertScroll), swapMouseButtons(swapMouseButtons) {}

AppMain::~AppMain() {
    FlowController* flow = FlowController::getInstance();
    if (!flow) {
        return;
    }
    // Saved first, since deleting the controller runs shutdownGlobals(), which destroys the save
    // data.
    if (profile::SaveData* save = profile::SaveData::getInstance()) {
        save->save();
    }
    // Cleared before the delete, so getInstance() gives null to code that runs during the
    // teardown.
    FlowController::setInstance(nullptr);
    delete flow;
}

bool AppMain::init() {
    kx::engine::renderer::nonPowerOfTwoTextures = false;
    // The front-end and pause menus make their options menu through this.
    menu::registerOptionsMenu();
    if (!FlowController::getInstance()) {
        FlowController* flow = new (std::nothrow) FlowController();
        if (!flow) {
            return false;
        }
        FlowController::setInstance(flow);
    }
    FlowController* flow = FlowController::getInstance();
    // On failure the controller stays installed, and the destructor still saves and deletes it.
    if (!flow->initGame()) {
        return false;
    }
    // initGame() makes no cameras itself; this call does, and it rebuilds the fade quad too.
    flow->onDeviceReset();
    flow->inputController.addDevice(
        std::make_shared<input::MouseInput>(swapMouseButtons, invertScroll));
    flow->inputController.addDevice(std::make_shared<input::KeyboardInput>());
    flow->inputController.addDevice(std::make_shared<input::GamepadInput>());
    return true;
}

void AppMain::update(float dt) {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->update(dt);
    }
}

void AppMain::render() {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->render();
    }
}

void AppMain::onOverlayShown() {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->overlayOpen = true;
        input::inputContext().overlayOpen = true;
        if (flow->state == Play && flow->game) {
            flow->game->pauseIfPlaying();
        }
    }
}

void AppMain::onOverlayHidden() {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->overlayOpen = false;
        input::inputContext().overlayOpen = false;
        flow->onOverlayClosed();
    }
}

void AppMain::onDeactivated() {
    if (FlowController* flow = FlowController::getInstance()) {
        // The handler runs before windowActive changes, here and in onActivated(), so it still
        // sees the old value.
        flow->onDeactivate();
        flow->windowActive = false;
    }
}

void AppMain::onActivated() {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->onActivate();
        flow->windowActive = true;
    }
}

void AppMain::onDeviceReset() {
    if (FlowController* flow = FlowController::getInstance()) {
        flow->onDeviceReset();
    }
}

}  // namespace pollimo::main
