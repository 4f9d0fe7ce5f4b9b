/*
 * Shows the text in a box over the stored owner window, then ends the process.
 */
#include "platform/app/fatal_error.h"

#include <cstdlib>

#include "platform/app/startup_rules.h"
#include "port/win/message_box.h"

namespace kx::app {

namespace {

port::win::Window& owner() {
    static port::win::Window w = nullptr;
    return w;
}

}  // namespace

void setFatalErrorOwner(port::win::Window window) {
    owner() = window;
}

void fatalError(const std::string& text) {
    port::win::messageBox(owner(), text, "Fatal Error", port::win::MB_OK);
    // Static objects are still destroyed here, but the callers' locals are not, as the stack is
    // not unwound.
    std::exit(-1);
}

void fatalDxutError(u32 code) {
    fatalError(frameworkErrorText(code));
}

}  // namespace kx::app
