// A virtual game controller for tests: buttons, axes and the rumble it got.
#pragma once

#include <SDL.h>

class VirtualPad {
public:
    VirtualPad();
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    void setButton(SDL_GameControllerButton button, bool down);
    void setAxis(SDL_GameControllerAxis axis, Sint16 value);
    void detach();

    int rumbleCalls = 0;
    Uint16 lowFrequency = 0;
    Uint16 highFrequency = 0;

private:
    static int rumble(void* self, Uint16 low, Uint16 high);
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
