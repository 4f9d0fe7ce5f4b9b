/*
 * Chooses how the assert dialog is shown from environment variables alone, without opening a
 * display, and prints warnings to stderr.
 */
#include "port/dialog/dialog_presenter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "port/dialog/gtk_presenter.h"
#include "port/dialog/scripted_presenter.h"
#include "port/dialog/stderr_presenter.h"

namespace kx::port::dialog {

namespace {

// A variable that is set but empty counts as no display.
bool displayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<DialogPresenter> makePresenter() {
    const char* choice = std::getenv("KX_DIALOG_PRESENTER");
    if (choice && std::strcmp(choice, "scripted") == 0) {
        return std::make_unique<ScriptedPresenter>();
    }
    if (choice && std::strcmp(choice, "stderr") == 0) {
        return std::make_unique<StderrPresenter>();
    }
    // An explicit "gtk" wins even when no display is named; GtkPresenter then falls back by itself
    // if GTK cannot start. An unrecognized choice is treated like none and leaves the decision to
    // the display.
    if ((choice && std::strcmp(choice, "gtk") == 0) || displayNamed()) {
        return std::make_unique<GtkPresenter>();
    }
    return std::make_unique<StderrPresenter>();
}

void showWarning(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

}  // namespace kx::port::dialog
