// The engine's clock: the performance counter in whole microseconds,
// milliseconds or seconds. Only differences between readings mean anything.
#pragma once

#include "core/code/types.h"

namespace kx::system {

class Timer {
public:
    // Made on first use; null only when that allocation fails.
    static Timer* getInstance();
    // Deletes the instance; a later getInstance makes a new one.
    static void destroyInstance();

    s64 getMicroSeconds() const;
    s64 getMilliSeconds() const;
    s64 getSeconds() const;

    // ticks x unitsPerSecond / frequency, truncated, without overflowing
    // however large the tick count grows.
    static s64 ticksToUnits(s64 ticks, s64 frequency, s64 unitsPerSecond);

private:
    Timer();

    s64 frequency_;
};

}  // namespace kx::system
