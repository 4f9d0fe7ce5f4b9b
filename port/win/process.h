// The running process and thread, and the local time, as crash reports name them.
#pragma once

#include "core/code/types.h"

namespace port::win {

kx::u32 getCurrentProcessId();
kx::u32 getCurrentThreadId();

struct SystemTime {
    kx::u16 year = 0;
    kx::u16 month = 0;  // 1 to 12
    kx::u16 day = 0;
    kx::u16 hour = 0;
    kx::u16 minute = 0;
    kx::u16 second = 0;
};

SystemTime getLocalTime();

// IsDebuggerPresent: whether a debugger is attached to the process.
bool isDebuggerPresent();

}  // namespace port::win
