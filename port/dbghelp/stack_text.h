// The calling thread's stack as report text, one frame a line.
#pragma once

#include <cstddef>
#include <string>

namespace kx::port::dbghelp {

// "  0x<address> <symbol> (<file>:<line>)" per frame, innermost first; the
// symbol and the line are left out where the modules do not give them.
std::string describeStack(std::size_t maxFrames);

}  // namespace kx::port::dbghelp
