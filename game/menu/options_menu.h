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
#include "game/menu/options_panel.h"

namespace pollimo::menu {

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

// The front-end and pause menus reach it as an OptionsPanel (result and
// musicLeftOn are there).
class OptionsMenu : public Menu, public OptionsPanel {
public:
    OptionsMenu();
    ~OptionsMenu() override;

    void onClosed() override;
    void onBack(MenuSprite* item) override;

    // From the front end (with the credits row) or from the pause menu.
    void open(bool fromFrontEnd) override;
    void update() override;
    void render() override;
    // Again after a change of screen size.
    void layout() override;
    // A window message for the controls menu's key capture; true when taken.
    bool handleKeyMessage(const port::win::Message& message) override;

    void updateAttachments();
    void onOptionChosen(MenuSprite* item);
    // Forwards to the controls menu's key capture; not handled without one.
    s32 handleKeyMessage(bool& handled, int virtualKey, unsigned message);

    // Starts the music of the level being played, for the music option in a
    // level. By default that is the front-end menu's music of the flow
    // controller's level.
    void setLevelMusic(std::function<void()> play) { levelMusic_ = std::move(play); }

    bool isFromFrontEnd() const { return fromFrontEnd_; }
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
    std::unique_ptr<ControlsMenu> controls_;
    s32 subState_ = OwnMenu;
    kx::math::Point2 attachmentOffset_{};
    std::function<void()> levelMusic_;
};

// Makes the front-end menu's options screen and the pause menu use this menu.
void registerOptionsMenu();

}  // namespace pollimo::menu
