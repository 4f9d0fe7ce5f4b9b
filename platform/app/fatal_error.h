// Start-up failures: a "Fatal Error" box over the main window, then exit -1.
#pragma once

#include <string>

#include "core/code/types.h"
#include "port/win/window.h"

namespace kx::app {

// The window that owns the box; null before the window exists.
void setFatalErrorOwner(port::win::Window window);

[[noreturn]] void fatalError(const std::string& text);

// The framework's text for the code, as a fatal error.
[[noreturn]] void fatalDxutError(u32 code);

}  // namespace kx::app
