// One gamepad rumble effect: how long and how strongly each of the two motors runs,
// read from a small XML file, and its running state.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/common/types.h"

namespace pollimo::input {

// Milliseconds of the engine's timer; tests put a clock of their own in place.
using RumbleClock = std::function<u64()>;

class RumbleEffect {
public:
    struct Motor {
        s32 duration = 0;  // milliseconds
        float intensityBegin = 0.0f;
        float intensityEnd = 0.0f;
        float intensityCurrent = 0.0f;
        u64 endTime = 0;
    };

    // Null when the file cannot be read or its root is not "rumbleeffect" (file system 0).
    static std::unique_ptr<RumbleEffect> load(const std::string& path);

    explicit RumbleEffect(RumbleClock clock);

    void start();
    void stop();
    bool isRunning() const { return startTime != 0; }
    // The two motor speeds now; false when an output is missing or the effect is idle.
    bool evaluate(u16* heavy, u16* light);

    bool loop = false;
    Motor heavyMotor;
    Motor lightMotor;
    u64 startTime = 0;  // 0: not running

private:
    u16 speedOf(Motor& motor, u64 now) const;

    RumbleClock clock_;
};

// The engine timer's milliseconds, never 0 (0 marks an idle effect).
u64 rumbleTimerNow();

}  // namespace pollimo::input
