// Return addresses of the calling thread's stack, innermost first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kx::port::dbghelp {

// Captures at most `maxFrames` return addresses, starting with the caller of
// captureStack. When `skipModuleOf` is given, the leading frames that lie in
// the image containing that address are dropped first, so a library can
// start the list at the code that called into it.
std::vector<std::uintptr_t> captureStack(std::size_t maxFrames, const void* skipModuleOf = nullptr);

// Load base of the image that contains `address`, or 0 when none does.
std::uintptr_t moduleBaseOf(const void* address);

}  // namespace kx::port::dbghelp
