/*
 * Attaches a software game controller to SDL for the object's life; the setters feed it input, and
 * the static rumble callback records what SDL sends in the public fields for tests to read.
 */
#include "virtual_pad.h"

VirtualPad::VirtualPad() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    // SDL hands this pointer back to rumble(), so the object has to stay at one address while
    // attached.
    desc.userdata = this;
    desc.Rumble = &VirtualPad::rumble;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ >= 0) {
        joystick_ = SDL_JoystickOpen(deviceIndex_);
    }
}

VirtualPad::~VirtualPad() {
    detach();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::detach() {
    if (joystick_ != nullptr) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Detaching takes a device index, and indices shift as pads come and go, so the current
        // one is found through the instance id, read before the close.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    }
}

// SDL applies the value at its next joystick update, not at once.
void VirtualPad::setButton(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::setAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

int VirtualPad::rumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(self);
    ++pad->rumbleCalls;
    pad->lowFrequency = low;
    pad->highFrequency = high;
    return 0;
}
