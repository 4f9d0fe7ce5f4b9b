#include "port/dbghelp/stack_capture.h"

#include <dlfcn.h>
#include <execinfo.h>

namespace kx::port::dbghelp {

std::uintptr_t moduleBaseOf(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0) {
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

// Not inlined, so that its own frame is always exactly the first one.
__attribute__((noinline)) std::vector<std::uintptr_t> captureStack(std::size_t maxFrames,
                                                                   const void* skipModuleOf) {
    // Room for this library's own frames on top of what the caller asked.
    std::vector<void*> raw(maxFrames + 64);
    const int n = backtrace(raw.data(), static_cast<int>(raw.size()));
    std::size_t first = 1;  // this function
    const std::uintptr_t skipBase = moduleBaseOf(skipModuleOf);
    if (skipBase != 0) {
        while (first < static_cast<std::size_t>(n) && moduleBaseOf(raw[first]) == skipBase) {
            ++first;
        }
    }
    std::vector<std::uintptr_t> frames;
    for (std::size_t i = first; i < static_cast<std::size_t>(n) && frames.size() < maxFrames; ++i) {
        frames.push_back(reinterpret_cast<std::uintptr_t>(raw[i]));
    }
    return frames;
}

}  // namespace kx::port::dbghelp
