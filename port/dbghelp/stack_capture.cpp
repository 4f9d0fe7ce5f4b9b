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

// Not inlined, so that its return address marks where the caller's frames
// begin; whatever lies above (this function, a sanitizer's wrapper of
// backtrace) is dropped.
__attribute__((noinline)) std::vector<std::uintptr_t> captureStack(std::size_t maxFrames,
                                                                   const void* skipModuleOf) {
    // Room for the frames dropped below on top of what the caller asked.
    std::vector<void*> raw(maxFrames + 64);
    const std::size_t n =
        static_cast<std::size_t>(backtrace(raw.data(), static_cast<int>(raw.size())));
    void* const caller = __builtin_return_address(0);
    std::size_t first = 0;
    while (first < n && raw[first] != caller) {
        ++first;
    }
    if (first == n) {
        first = n > 0 ? 1 : 0;
    }
    const std::uintptr_t skipBase = moduleBaseOf(skipModuleOf);
    if (skipBase != 0) {
        while (first < n && moduleBaseOf(raw[first]) == skipBase) {
            ++first;
        }
    }
    std::vector<std::uintptr_t> frames;
    for (std::size_t i = first; i < n && frames.size() < maxFrames; ++i) {
        frames.push_back(reinterpret_cast<std::uintptr_t>(raw[i]));
    }
    return frames;
}

}  // namespace kx::port::dbghelp
