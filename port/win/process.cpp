#include "port/win/process.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <string>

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

namespace port::win {

// A tracer attached to the process shows as a non-zero TracerPid.
bool isDebuggerPresent() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::stoi(line.substr(10)) != 0;
        }
    }
    return false;
}

}  // namespace port::win
