// Tells the player, in words over whatever screen is up (splash, menu or level),
// what happened to the save files: one notice at a time, sliding in at the bottom
// of the screen and going again after a few seconds.
#pragma once

#include <memory>
#include <string>

#include "game/common/types.h"
#include "game/profile/save_notices.h"

namespace kx::engine::renderer {
class QuadSprite;
}

namespace pollimo::menu {
class MenuSprite;
}

namespace pollimo::main {

// The words of a notice in the game's language; a failed save names the folder the
// game cannot write to.
std::wstring saveNoticeText(profile::SaveNotice notice);

class SaveNoticeBanner {
public:
    SaveNoticeBanner();
    ~SaveNoticeBanner();

    // Takes the next queued notice when none is shown, and moves the one shown on.
    void update(float dt);
    void render();

    bool isShowing() const { return label_ != nullptr; }
    // A notice waits to be shown, or has been up too briefly to be read: closing the
    // game now would hide it.
    bool needsTime() const;
    // The notice shown; empty when none.
    const std::wstring& getText() const { return text_; }

    static constexpr float shownSeconds = 8.0f;
    static constexpr float readSeconds = 3.0f;

private:
    void show(const std::wstring& text);
    void hide();

    std::wstring text_;
    float age_ = 0;
    bool leaving_ = false;
    std::unique_ptr<menu::MenuSprite> label_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> band_;
};

}  // namespace pollimo::main
