/*
 * Checks the limiter in two halves: the function that turns the time left into a sleep, tested
 * with a table, and the wait itself, tested against the real timer.
 */
#include "platform/app/frame_limiter.h"

#include <gtest/gtest.h>

#include "core/system/timer.h"

namespace {

using namespace kx::app;
using kx::s32;
using kx::u64;

// left is in microseconds and target in milliseconds, so the cap for target 16 is 16000. Within
// the margin the sleep is 0.
TEST(FrameLimiter, SleepsAllButTheMarginThenYields) {
    const struct {
        kx::s64 left;
        s32 target;
        kx::s64 sleep;
    } cases[] = {
        {16000, 16, 16000 - kLimiterMarginUs},
        {33000, 33, 33000 - kLimiterMarginUs},
        {kLimiterMarginUs + 1, 16, 1},
        {kLimiterMarginUs, 16, 0},
        {1, 16, 0},
        {0, 16, 0},
        {-40000, 16, 0},
        // A start in the future never sleeps more than a frame at a time.
        {5000000, 16, 16000},
        {5000000, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(limiterSleepUs(c.left, c.target), c.sleep) << c.left << " " << c.target;
    }
}

TEST(FrameLimiter, FrameNeverEndsBeforeItsTarget) {
    const kx::system::Timer& timer = *kx::system::Timer::getInstance();
    for (s32 target : {1, 3, 16}) {
        const u64 start = u64(timer.getMilliSeconds());
        waitForFrameEnd(start, target);
        EXPECT_GE(s32(u64(timer.getMilliSeconds()) - start), target) << target;
    }
}

TEST(FrameLimiter, NoWaitWithoutTargetOrWhenTheFrameIsLate) {
    const kx::system::Timer& timer = *kx::system::Timer::getInstance();
    const u64 now = u64(timer.getMilliSeconds());
    // A wait of a whole minute would hang the test.
    waitForFrameEnd(now, 0);
    // The start lies 60 s back. Should the clock read less than that, it wraps as u64, and an
    // unsigned difference still gives 60000.
    waitForFrameEnd(now - 60000, 16);
    SUCCEED();
}

}  // namespace
