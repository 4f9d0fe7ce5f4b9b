#include "port/win/clock.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

namespace port::win {

kx::s64 queryPerformanceCounter() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<kx::s64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

kx::s64 queryPerformanceFrequency() {
    return 1000000000;
}

void sleep(kx::u32 milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec left{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void sleepMicroseconds(kx::u32 microseconds) {
    timespec left{static_cast<time_t>(microseconds / 1000000),
                  static_cast<long>(microseconds % 1000000) * 1000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace port::win
