// The performance counter and sleep, over the monotonic clock.
#pragma once

#include "core/code/types.h"

namespace port::win {

// Ticks of a steady counter that starts at an arbitrary point.
kx::s64 queryPerformanceCounter();
// Ticks per second of that counter.
kx::s64 queryPerformanceFrequency();
// Suspends the calling thread; 0 gives up the rest of its time slice.
void sleep(kx::u32 milliseconds);
// Suspends the calling thread for at least that long; 0 returns at once.
void sleepMicroseconds(kx::u32 microseconds);

}  // namespace port::win
