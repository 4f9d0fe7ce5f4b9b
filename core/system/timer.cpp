/*
 * One lazily made Timer reads the counter's frequency once, in its constructor. Each getter then
 * takes a fresh counter value and scales it through ticksToUnits.
 */
#include "core/system/timer.h"

#include <new>

#include "port/win/clock.h"

namespace kx::system {
namespace {

Timer* instance = nullptr;

}  // namespace

Timer* Timer::getInstance() {
    if (!instance) {
        instance = new (std::nothrow) Timer();
    }
    return instance;
}

void Timer::destroyInstance() {
    // Deleting null does nothing, so a call without an instance is harmless; clearing the pointer
    // lets getInstance make another.
    delete instance;
    instance = nullptr;
}

Timer::Timer() : frequency_(port::win::queryPerformanceFrequency()) {}

s64 Timer::ticksToUnits(s64 ticks, s64 frequency, s64 unitsPerSecond) {
    if (frequency <= 0) {
        return 0;
    }
    // Whole seconds and the remainder apart: the remainder is below the
    // frequency, so its product stays small.
    const s64 seconds = ticks / frequency;
    // For 25 ticks at frequency 10 in milliseconds: 2 whole seconds give 2000, the remaining 5
    // ticks give 5 * 1000 / 10 = 500, together 2500.
    const s64 rest = ticks % frequency;
    return seconds * unitsPerSecond + rest * unitsPerSecond / frequency;
}

s64 Timer::getMicroSeconds() const {
    return ticksToUnits(port::win::queryPerformanceCounter(), frequency_, 1000000);
}

s64 Timer::getMilliSeconds() const {
    return ticksToUnits(port::win::queryPerformanceCounter(), frequency_, 1000);
}

s64 Timer::getSeconds() const {
    return ticksToUnits(port::win::queryPerformanceCounter(), frequency_, 1);
}

}  // namespace kx::system
