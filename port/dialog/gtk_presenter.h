// The assert dialog as a GTK 3 window laid out like the platform's dialog resource.
// GTK is started on the first run, never before; without a usable display
// the run reports "no dialog" the way the stderr presenter does.
#pragma once

#include "port/dialog/dialog_presenter.h"
#include "port/dialog/stderr_presenter.h"

namespace kx::port::dialog {

class GtkPresenter final : public DialogPresenter {
public:
    DialogAnswer run(const DialogModel& model) override;

    // "&x" marks a keyboard shortcut in the dialog's texts; GTK writes it "_x".
    static std::string mnemonic(const char* text);

private:
    StderrPresenter fallback_;
};

}  // namespace kx::port::dialog
