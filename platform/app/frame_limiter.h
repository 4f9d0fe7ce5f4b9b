// The frame limiter: holds a frame to its target time on the engine's
// millisecond timer without keeping a core busy.
#pragma once

#include "core/code/types.h"

namespace kx::app {

// Within this many microseconds of the frame's end the limiter only yields:
// a sleep may overrun by a millisecond or more on a busy machine.
constexpr s64 kLimiterMarginUs = 2000;

// How long the limiter sleeps with leftUs to the frame's end, at most
// targetMs; 0 means a yield.
s64 limiterSleepUs(s64 leftUs, s32 targetMs);

// Returns once targetMs have passed since startMs (the timer's milliseconds,
// the difference taken as a signed 32-bit value); at once with a target of 0.
void waitForFrameEnd(u64 startMs, s32 targetMs);

}  // namespace kx::app
