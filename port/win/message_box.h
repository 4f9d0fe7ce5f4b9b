// Message boxes, shown by a presenter chosen at start-up: SDL's message box
// by default (stderr when there is no display), a scripted one in tests.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"
#include "port/win/window.h"

namespace port::win {

enum MessageBoxFlag : kx::u32 {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNO = 0x0004,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};

enum MessageBoxResult : kx::s32 {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the box and returns the button chosen (IDOK when there was no
    // one to ask).
    virtual kx::s32 show(Window owner, const std::string& text, const std::string& caption,
                         kx::u32 flags) = 0;
};

// SDL's message box; prints to stderr when it cannot be shown.
class SdlMessagePresenter : public MessagePresenter {
public:
    kx::s32 show(Window owner, const std::string& text, const std::string& caption,
                 kx::u32 flags) override;
};

// Replaces the presenter (null restores SDL's) and returns the previous one.
std::unique_ptr<MessagePresenter> setMessagePresenter(std::unique_ptr<MessagePresenter> presenter);

kx::s32 messageBox(Window owner, const std::string& text, const std::string& caption,
                   kx::u32 flags);

}  // namespace port::win
