// What happens when the program faults: a crash report next to the saves, a
// short notice, and the exit code -1.
#pragma once

namespace pollimo::main {

inline constexpr const char* fatalErrorText =
    "An unknown error occured, causing the application to shut down.\n"
    "If the problem persists, please contact the developer";

// Installs handlers for the fatal signals unless a debugger is attached, so
// that a debugger sees the fault itself. False when none was installed.
bool installCrashHandler();

}  // namespace pollimo::main
