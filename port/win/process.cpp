#include "port/win/process.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

namespace port::win {

kx::u32 getCurrentProcessId() {
    return static_cast<kx::u32>(::getpid());
}

kx::u32 getCurrentThreadId() {
    return static_cast<kx::u32>(::syscall(SYS_gettid));
}

SystemTime getLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    SystemTime s;
    s.year = static_cast<kx::u16>(t.tm_year + 1900);
    s.month = static_cast<kx::u16>(t.tm_mon + 1);
    s.day = static_cast<kx::u16>(t.tm_mday);
    s.hour = static_cast<kx::u16>(t.tm_hour);
    s.minute = static_cast<kx::u16>(t.tm_min);
    s.second = static_cast<kx::u16>(t.tm_sec);
    return s;
}

}  // namespace port::win
