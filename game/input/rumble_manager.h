// The game's thirteen rumble effects, started by id and mixed into the two motor speeds
// that the gamepad sends once a frame.
#pragma once

#include <array>
#include <memory>

#include "game/input/rumble_effect.h"

namespace pollimo::input {

enum RumbleId : s32 {
    PemoDies = 0,
    PemoLand = 1,
    PemoDisappear = 2,
    PemoAppear = 3,
    BuildBridge = 4,
    Telewarp = 5,
    FireFreezeGun = 6,
    BrickSwitch = 7,
    BrickLand = 8,
    PemoInWaterfall = 9,
    CannotLookAround = 10,
    BubbleCharging = 11,
    ConfirmRumbleEnabled = 12,
};

inline constexpr s32 rumbleEffectCount = 13;

// The file of an effect under "fx/rumble/"; null for an id out of range.
const char* rumbleFileName(s32 id);

class RumbleManager {
public:
    static RumbleManager* createInstance();
    static RumbleManager* getInstance();
    static void destroyInstance();

    // Reads the effects from the data base path.
    RumbleManager();

    void load();
    void play(s32 id);
    void stop(s32 id);
    void stopAll();
    // Every effect goes idle without a change being sent (a level's clean-up, start-up).
    void clearRunning();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The mix of every running effect; true when the speeds are to be sent now.
    bool getMotorSpeeds(u16* heavy, u16* light);

    // Null for an id out of range or an effect whose file could not be read.
    RumbleEffect* getEffect(s32 id);
    void setEffect(s32 id, std::unique_ptr<RumbleEffect> effect);

private:
    std::array<std::unique_ptr<RumbleEffect>, rumbleEffectCount> effects_;
    bool changed_ = false;
    bool enabled_ = true;
};

}  // namespace pollimo::input
