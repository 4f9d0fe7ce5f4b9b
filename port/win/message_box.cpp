/*
 * Shows message boxes through one replaceable presenter, held in a function-local static and
 * created on first use. The default one turns the flags into SDL buttons and an icon, and writes
 * the text to stderr when SDL reports no chosen button.
 */
#include "port/win/message_box.h"

#include <SDL.h>

#include <cstdio>

#include "port/win/sdl_window.h"

namespace port::win {

namespace {

std::unique_ptr<MessagePresenter>& presenter() {
    static std::unique_ptr<MessagePresenter> p = std::make_unique<SdlMessagePresenter>();
    return p;
}

Uint32 sdlFlags(kx::u32 flags) {
    // Only the icon bits count: MB_YESNO | MB_ICONWARNING is 0x34, and masking leaves 0x30. The
    // question and information icons, like no icon, use SDL's information type.
    switch (flags & 0xF0) {
        case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
        default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

kx::s32 SdlMessagePresenter::show(Window owner, const std::string& text, const std::string& caption,
                                  kx::u32 flags) {
    const kx::u32 kind = flags & 0x0F;
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 1;
    if (kind == MB_YESNO) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
        count = 2;
    } else if (kind == MB_OKCANCEL) {
        buttons[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
        buttons[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
        count = 2;
    } else {
        buttons[0] = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
            "OK"};
    }
    const SDL_MessageBoxData data = {
        sdlFlags(flags), toSdlWindow(owner), caption.c_str(), text.c_str(), count, buttons,
        nullptr};
    int chosen = 0;
    // Button ids start at 1, so zero or a negative value means that no button was chosen.
    if (SDL_ShowMessageBox(&data, &chosen) == 0 && chosen > 0) {
        return chosen;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // The first button answers for the user: IDYES for MB_YESNO, IDOK otherwise.
    return buttons[0].buttonid;
}

std::unique_ptr<MessagePresenter> setMessagePresenter(std::unique_ptr<MessagePresenter> next) {
    std::unique_ptr<MessagePresenter> previous = std::move(presenter());
    // The presenter must never stay null, because messageBox calls through it directly.
    presenter() = next ? std::move(next) : std::make_unique<SdlMessagePresenter>();
    return previous;
}

kx::s32 messageBox(Window owner, const std::string& text, const std::string& caption,
                   kx::u32 flags) {
    return presenter()->show(owner, text, caption, flags);
}

}  // namespace port::win
