// What the stack walk needs to know about the running process: its modules,
// its executable, its working directory and whether a debugger traces it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx::port::dbghelp {

// One loaded image. `base` is the load bias (what the image's addresses are
// shifted by); `size` spans its loadable segments.
struct ModuleInfo {
    std::string path;
    std::string name;
    std::uintptr_t base = 0;
    std::uintptr_t size = 0;
};

// Every image of the process that exists as a file, the executable first.
std::vector<ModuleInfo> listModules();

// Absolute path of the running executable, or "" when it cannot be read.
std::string executablePath();

// The current working directory, or "" when it cannot be read.
std::string currentDirectory();

// The value of an environment variable; false when it is not set.
bool environmentVariable(const char* name, std::string& value);

// True while a debugger (any tracer) is attached to the process.
bool debuggerPresent();

}  // namespace kx::port::dbghelp
