// The first gamepad as an input device: d-pad, buttons, left stick and triggers to
// action bits, the right stick as the analog vector, and the rumble mix sent to it.
#pragma once

#include "game/input/input_interface.h"

namespace pollimo::input {

class GamepadInput : public InputInterface {
public:
    static constexpr float deadZone = 0.36f;
    static constexpr float fullStrengthLength = 0.875f;
    static constexpr float triggerThreshold = 0.5f;

    bool isAvailable() override;
    ActionBits poll(PointerState& pointer) override;
    void setEnabled(bool enabled) override;
    kx::math::Vector2 getAnalog() override { return analog_; }

    // The direction bits of a left-stick position (y up), with full strength when far
    // pushed; 0 inside the dead zone.
    static ActionBits stickBits(const kx::math::Vector2& stick, bool playing);

    s32 leftTrigger() const { return leftTrigger_; }
    s32 rightTrigger() const { return rightTrigger_; }

private:
    void sendRumble();

    s32 leftTrigger_ = 0;  // 0..255
    s32 rightTrigger_ = 0;
    u16 heavySpeed_ = 0;
    u16 lightSpeed_ = 0;
    kx::math::Vector2 analog_;
};

}  // namespace pollimo::input
