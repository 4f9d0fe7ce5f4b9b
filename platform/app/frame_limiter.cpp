/*
 * Waits in a loop that reads the timer again after each sleep, so a sleep that ends early only
 * costs another pass.
 */
#include "platform/app/frame_limiter.h"

#include <algorithm>

#include "core/system/timer.h"
#include "port/win/clock.h"

namespace kx::app {

s64 limiterSleepUs(s64 leftUs, s32 targetMs) {
    if (leftUs <= kLimiterMarginUs) {
        return 0;
    }
    // With 10000 us left and a target of 16 ms this gives 8000. The cap limits a single sleep when
    // startMs lies ahead of the timer.
    return std::min<s64>(leftUs - kLimiterMarginUs, s64(std::max(targetMs, 0)) * 1000);
}

void waitForFrameEnd(u64 startMs, s32 targetMs) {
    const system::Timer* timer = system::Timer::getInstance();
    // The millisecond reading reaches start + target at this microsecond one.
    const s64 endUs = (static_cast<s64>(startMs) + targetMs) * 1000;
    for (;;) {
        const s32 elapsed = static_cast<s32>(static_cast<u64>(timer->getMilliSeconds()) - startMs);
        if (elapsed >= targetMs) {
            return;
        }
        const s64 sleepUs = limiterSleepUs(endUs - timer->getMicroSeconds(), targetMs);
        if (sleepUs > 0) {
            port::win::sleepMicroseconds(static_cast<u32>(sleepUs));
        } else {
            port::win::sleep(0);
        }
    }
}

}  // namespace kx::app
