/*
 * Polls the first pad and turns its state into action bits, with the meaning of some buttons
 * chosen by the game state in the shared input context. poll() refreshes the pads, merges buttons,
 * left stick and triggers into one set of bits, and stores the trigger values and the right stick
 * for the getters. Each poll also passes the current rumble mix on to the pad.
 */
#include "game/input/gamepad_input.h"

#include <cmath>

#include "game/input/input_context.h"
#include "game/input/rumble_manager.h"
#include "platform/input/pads.h"
#include "port/xinput/xinput.h"

namespace pollimo::input {

namespace {

// Both tables run counterclockwise from the right, since y points up; stickBits() uses the sector
// number as the index, so the order must not change.
constexpr ActionBits eightWay[8] = {
    action::right, action::up | action::right,  action::up,   action::up | action::left,
    action::left,  action::down | action::left, action::down, action::down | action::right,
};
constexpr ActionBits fourWay[4] = {action::right, action::up, action::left, action::down};

// Clamps to 0..1 before scaling, so the result stays in 0..255; 0.5 gives 127.5, rounded to 128.
s32 triggerByte(float value) {
    return static_cast<s32>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f));
}

}  // namespace

bool GamepadInput::isAvailable() {
    return kx::input::isPadConnected(0);
}

void GamepadInput::setEnabled(bool enabled) {
    port::xinput::enable(enabled);
}

ActionBits GamepadInput::stickBits(const kx::math::Vector2& stick, bool playing) {
    const float squared = stick.x * stick.x + stick.y * stick.y;
    // Comparing squares saves the square root. A stick exactly on the limit still counts as at
    // rest.
    if (squared <= deadZone * deadZone) {
        return 0;
    }
    float degrees = std::atan2(stick.y, stick.x) * 180.0f / 3.14159265f;
    // atan2 gives -180..180, while the sector index must not be negative. Straight down is -90, so
    // 270: (270 + 22.5) / 45 truncates to 6 and (270 + 45) / 90 to 3, both down. At 350 degrees
    // the eight-way sector is 8, which the modulo wraps to 0, right.
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    // Sectors are centred on their directions: right spans -22.5..22.5 (eight-way) or
    // -45..45 (four-way); a boundary angle belongs to the sector after it.
    ActionBits bits = playing ? eightWay[static_cast<s32>((degrees + 22.5f) / 45.0f) % 8]
                              : fourWay[static_cast<s32>((degrees + 45.0f) / 90.0f) % 4];
    if (squared > fullStrengthLength * fullStrengthLength) {
        bits |= action::fullStrength;
    }
    return bits;
}

ActionBits GamepadInput::poll(PointerState&) {
    kx::input::updatePads();
    ActionBits bits = 0;
    // An open overlay counts as no pad: the stored values are zeroed so that the getters do not
    // keep reporting an old push. Rumble is still sent, so the motors go on following the manager.
    if (!kx::input::isPadConnected(0) || inputContext().overlayOpen) {
        leftTrigger_ = 0;
        rightTrigger_ = 0;
        analog_ = {};
        sendRumble();
        return 0;
    }
    const kx::input::PadState& pad = kx::input::getPadState(0);
    const bool playing = inputContext().gameState == gameStatePlaying;
    // The d-pad has no partial push, so each direction carries full strength.
    const struct {
        bool down;
        ActionBits bits;
    } buttons[] = {
        {pad.dpadLeft.down, action::left | action::fullStrength},
        {pad.dpadRight.down, action::right | action::fullStrength},
        {pad.dpadUp.down, action::up | action::fullStrength},
        {pad.dpadDown.down, action::down | action::fullStrength},
        {pad.a.down, playing ? action::use | action::confirm : action::menuAction},
        {pad.b.down, playing ? action::cancel : action::menuBack | action::cancel},
        {pad.start.down, action::menuOpen},
        {pad.leftShoulder.down, action::previous},
        {pad.rightShoulder.down, action::next},
        {pad.y.down, action::scrollModifierDir},
        {pad.leftThumb.down, action::cancelPath},
    };
    for (const auto& button : buttons) {
        if (button.down) {
            bits |= button.bits;
        }
    }
    // Sources are merged with OR, so the d-pad and the stick can report different directions in
    // the same poll.
    bits |= stickBits(pad.leftStick, playing);
    if (pad.leftTrigger.value >= triggerThreshold) {
        bits |= action::previous;
    }
    if (pad.rightTrigger.value >= triggerThreshold) {
        bits |= action::next;
    }
    leftTrigger_ = triggerByte(pad.leftTrigger.value);
    rightTrigger_ = triggerByte(pad.rightTrigger.value);
    analog_ = pad.rightStick;
    sendRumble();
    return bits;
}

void GamepadInput::sendRumble() {
    RumbleManager* rumble = RumbleManager::getInstance();
    u16 heavy = 0;
    u16 light = 0;
    // Without a manager, or when it reports no speeds, nothing is sent and the last stored speeds
    // stay.
    if (!rumble || !rumble->getMotorSpeeds(&heavy, &light)) {
        return;
    }
    heavySpeed_ = heavy;
    lightSpeed_ = light;
    port::xinput::setState(0, {heavy, light});
}

}  // namespace pollimo::input
