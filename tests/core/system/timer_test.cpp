/*
 * Checks the shared timer's lifetime, its readings in three units, and the static conversion from
 * ticks to units. Tests get the timer through getInstance, which creates it again after it was
 * destroyed.
 */
#include "core/system/timer.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/thread/thread.h"

namespace kx::system {
namespace {

TEST(Timer, OneInstanceUntilDestroyed) {
    Timer* first = Timer::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Timer::getInstance(), first);
    Timer::destroyInstance();
    // A second destroy with no instance left must do nothing.
    Timer::destroyInstance();
    EXPECT_NE(Timer::getInstance(), nullptr);
    Timer::destroyInstance();
}

TEST(Timer, ReadingsAdvanceConsistently) {
    const Timer* timer = Timer::getInstance();
    const s64 us = timer->getMicroSeconds();
    const s64 ms = timer->getMilliSeconds();
    thread::sleep(2);
    EXPECT_GE(timer->getMicroSeconds() - us, 2000);
    EXPECT_GE(timer->getMilliSeconds() - ms, 1);
    // The two clocks are read at slightly different moments, so one second of slack covers a
    // boundary passed between them.
    EXPECT_LE(timer->getSeconds(), timer->getMilliSeconds() / 1000 + 1);
}

TEST(Timer, ConversionNeverOverflows) {
    struct Case {
        s64 ticks, frequency, units, expected;
    };
    const s64 max = std::numeric_limits<s64>::max();
    // Results are cut, not rounded: 999 ticks at 1000 per second are 0 whole seconds. A frequency
    // of 0 gives 0 instead of a division by zero.
    const Case cases[] = {
        {1500, 1000, 1000000, 1500000},
        {999, 1000, 1, 0},
        // A year of nanoseconds: the plain product would overflow.
        {31536000000000000LL, 1000000000, 1000000, 31536000000000LL},
        {max, 1000000000, 1000000, max / 1000},
        {max, 10000000, 1000, max / 10000},
        {123456789, 3579545, 1000000, 34489520},
        {5, 0, 1000, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Timer::ticksToUnits(c.ticks, c.frequency, c.units), c.expected) << c.ticks;
    }
}

}  // namespace
}  // namespace kx::system
