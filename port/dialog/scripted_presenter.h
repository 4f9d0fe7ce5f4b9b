// A presenter for tests: it answers from a script instead of a user and
// records what the dialog would have shown.
//
// The script comes from KX_DIALOG_SCRIPT: one of "debug", "continue",
// "exit", "close" or "none" (no dialog), optionally followed by "+ignore"
// (the check box ticked). When KX_DIALOG_SCRIPT_LOG names a file, each run
// writes the model there, replacing what was in it.
#pragma once

#include <string>

#include "port/dialog/dialog_presenter.h"

namespace kx::port::dialog {

class ScriptedPresenter final : public DialogPresenter {
public:
    DialogAnswer run(const DialogModel& model) override;

    // Parses a script; false for anything but the forms above.
    static bool parseScript(const std::string& script, DialogAnswer& answer);
    // Writes and reads back the record of one run.
    static bool writeLog(const std::string& path, const DialogModel& model);
    static bool readLog(const std::string& path, DialogModel& model);
};

}  // namespace kx::port::dialog
