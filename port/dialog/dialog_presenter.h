// The assert dialog seen from the code that fills it: what it shows, what
// the user answered, and the presenters that can show it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kx::port::dialog {

// One entry of the frame list and the "file, line" text shown below the
// list while the entry is selected ("" when it has no position).
struct FrameItem {
    std::string label;
    std::string location;
};

struct DialogModel {
    std::string title;              // the window caption
    std::string info;               // the small read-only box in the "Info" group
    std::string report;             // the formatted report text
    std::vector<FrameItem> frames;  // the first one starts selected
    bool debugEnabled = false;
};

enum class DialogCommand {
    Debug,     // "Coredump/&Debug"
    Continue,  // "&Continue"
    Exit,      // "E&xit"
    Close,     // the window was closed from its frame
    NoDialog,  // the dialog could not be shown
};

struct DialogAnswer {
    DialogCommand command = DialogCommand::NoDialog;
    bool ignore = false;  // "&Ignore this assert" was ticked when it closed
    std::string error;    // why there was no dialog
};

// Shows one dialog modally on the calling thread and returns the answer.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual DialogAnswer run(const DialogModel& model) = 0;
};

// The presenter for this process: the one named by KX_DIALOG_PRESENTER
// ("gtk", "stderr" or "scripted") when set, else the GTK dialog when a
// display is there and stderr when not. Does no display work itself.
std::unique_ptr<DialogPresenter> makePresenter();

// A warning box: a title and a text for the user, on stderr.
void showWarning(const std::string& title, const std::string& text);

}  // namespace kx::port::dialog
