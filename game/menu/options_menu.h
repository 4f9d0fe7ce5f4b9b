// The player's settings: music and sound-effect volumes, rumble, visual
// effects, full screen, the controls and (from the front end) the credits.
// Each change applies at once and goes to the profile; back saves it. Every
// option row shows its value as a picture at its right end.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "game/menu/controls_menu.h"
#include "game/menu/menu.h"

namespace pollimo::menu {

enum OptionsResult : s32 {
    OptionsIdle = 0,
    OptionsRunning = 1,
    OptionsBack = 2,
    OptionsCredits = 3
};

enum OptionRow : s32 {
    MusicRow = 0,
    SoundEffectsRow = 1,
    RumbleRow = 2,
    VisualEffectsRow = 3,
    FullScreenRow = 4,
    ControlsRow = 5,
    CreditsRow = 6,
    optionRowCount = 7
};

enum OptionsSubState : s32 { OwnMenu = 0, ControlsChosen = 1, ControlsShown = 2 };

class OptionsMenu : public Menu {
public:
    OptionsMenu();
    ~OptionsMenu() override;

    void onClosed() override;
    void onBack(MenuSprite* item) override;

    // From the front end (with the credits row) or from the pause menu.
    void open(bool fromFrontEnd);
    // False only in the frame the menu finished closing.
    bool update();
    void render();
    // Again after a change of screen size.
    void layout();
    void updateAttachments();
    void onOptionChosen(MenuSprite* item);
    // Forwards to the controls menu's key capture; not handled without one.
    s32 handleKeyMessage(bool& handled, int virtualKey, unsigned message);

    // Starts the music of the level being played, for the music option in a
    // level; the owner sets it. Unset, switching music on in a level plays nothing.
    void setLevelMusic(std::function<void()> play) { levelMusic_ = std::move(play); }

    s32 result = OptionsIdle;

    bool isFromFrontEnd() const { return fromFrontEnd_; }
    // Whether the music option left the music on; the pause menu reads it
    // when play resumes and clears it when it opens.
    bool isMusicLeftOn() const { return musicLeftOn_; }
    void clearMusicLeftOn() { musicLeftOn_ = false; }
    s32 getSubState() const { return subState_; }
    ControlsMenu* getControlsMenu() const { return controls_.get(); }
    MenuSprite& getHeader() { return header_; }
    MenuSprite& getOption(s32 row) { return options_[size_t(row)]; }
    // The picture a row shows now; null for none.
    FrameImage* getAttachment(s32 row) const { return attached_[size_t(row)]; }
    kx::math::Point2 getAttachmentOffset() const { return attachmentOffset_; }
    FrameImage* getPicture(const std::string& name);

private:
    void setRowPicture(s32 row, FrameImage* picture);
    FrameImage* volumePicture(s32 volume);

    s32 pendingResult_ = OptionsIdle;
    FrameImage on_, off_, percent25_, percent50_, percent75_, percent100_, low_, medium_, high_;
    MenuSprite header_;
    std::array<MenuSprite, optionRowCount> options_;
    std::array<FrameImage*, optionRowCount> attached_{};
    bool fromFrontEnd_ = true;
    bool musicLeftOn_ = false;
    std::unique_ptr<ControlsMenu> controls_;
    s32 subState_ = OwnMenu;
    kx::math::Point2 attachmentOffset_{};
    std::function<void()> levelMusic_;
};

}  // namespace pollimo::menu
