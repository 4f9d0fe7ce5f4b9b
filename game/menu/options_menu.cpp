/*
 * Runs the settings screen. A chosen row reaches onOptionChosen, which changes the profile data,
 * applies the value at once and refreshes the row pictures through updateAttachments. Leaving the
 * screen takes two steps: pendingResult_ or subState_ is set before close(), and onClosed later
 * publishes the result or opens the controls menu. While the controls are shown, update drives
 * that menu instead, until it reports ControlsBack.
 */
#include "game/menu/options_menu.h"

#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/game/game.h"
#include "game/input/rumble_manager.h"
#include "game/loc/text_tables.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/menu_services.h"
#include "game/menu/pemo_menu.h"
#include "game/profile/save_data.h"
#include "game/res/menu_images.h"
#include "port/dxut/dxut.h"

namespace pollimo::menu {

namespace {

// Indexed by OptionRow, so the order must match that enum.
const char* const optionTextIds[optionRowCount] = {
    "OPTIONSMENU_MUSIC",    "OPTIONSMENU_SOUNDEFFECTS", "OPTIONSMENU_RUMBLE",
    "OPTIONSMENU_VISUALFX", "OPTIONSMENU_FULLSCREEN",   "OPTIONSMENU_CONTROLS",
    "OPTIONSMENU_CREDITS"};

profile::SaveData* save() {
    return profile::SaveData::getInstance();
}

audio::AudioManager* sound() {
    return audio::AudioManager::getInstance();
}

// The visual-effects step: low, medium, then high where the device draws it;
// automatic stays for applyVisualQuality to resolve.
s32 nextVisualQuality(s32 level) {
    switch (level) {
        case main::Low: return main::Medium;
        // Without pixel shaders the cycle is Low, Medium, Low, and High is never chosen.
        case main::Medium: return main::hasPixelShaders() ? main::High : main::Low;
        case main::High: return main::Low;
        default: return level;
    }
}

// The level-play object's music, as the front-end menu serves it.
void playCurrentLevelMusic() {
    main::FlowController* flow = main::FlowController::getInstance();
    // With no flow controller, front-end menu or running game, nothing is played.
    if (flow && flow->menu && flow->game) {
        flow->menu->playLevelMusic(flow->game->getLevelId());
    }
}

}  // namespace

void registerOptionsMenu() {
    setOptionsPanelFactory([] { return std::make_unique<OptionsMenu>(); });
}

OptionsMenu::OptionsMenu()
    : attachmentOffset_(cfg::getPoint("pemo.menu.options_menu.attachment_offset")),
      levelMusic_(playCurrentLevelMusic) {
    for (MenuSprite& item : options_) {
        // The callback captures this, so it is valid only as long as the menu exists.
        setItemCallback(&item, [this](MenuSprite* chosen) { onOptionChosen(chosen); });
    }
    loadImages({{"on", &on_},
                {"off", &off_},
                {"percent_25", &percent25_},
                {"percent_50", &percent50_},
                {"percent_75", &percent75_},
                {"percent_100", &percent100_},
                {"low", &low_},
                {"medium", &medium_},
                {"high", &high_}});
    setupHeader(header_, "OPTIONSMENU_TITLE", FromLeft);
    for (s32 row = 0; row < optionRowCount; ++row) {
        MenuSprite& item = options_[size_t(row)];
        // Rows 0 to 4 carry a value and get a button with room for a picture; controls and credits
        // only lead elsewhere.
        if (row < ControlsRow) {
            setupButtonWithAttachment(optionTextIds[row], item, {0, 0}, FromLeft, loc::Menu, true);
        } else {
            setupButton(optionTextIds[row], item, {0, 0}, FromLeft, loc::Menu);
        }
    }
    // fromFrontEnd_ is still true by default here, so all four rows are placed; open() lays out
    // again once it knows the caller.
    layout();
}

OptionsMenu::~OptionsMenu() = default;

FrameImage* OptionsMenu::getPicture(const std::string& name) {
    const std::pair<const char*, FrameImage*> pictures[] = {{"on", &on_},
                                                            {"off", &off_},
                                                            {"percent_25", &percent25_},
                                                            {"percent_50", &percent50_},
                                                            {"percent_75", &percent75_},
                                                            {"percent_100", &percent100_},
                                                            {"low", &low_},
                                                            {"medium", &medium_},
                                                            {"high", &high_}};
    for (const auto& [key, picture] : pictures) {
        if (name == key) {
            return picture;
        }
    }
    return nullptr;
}

void OptionsMenu::open(bool fromFrontEnd) {
    // A key wait of a controls menu left behind must not bind the next key.
    if (controls_ && controls_->isCapturing()) {
        controls_->endCapture();
    }
    // Must be set before layout(), which derives the number of rows from it.
    fromFrontEnd_ = fromFrontEnd;
    layout();
    clearItems();
    addItem(&header_);
    // The loop stops short of the credits row, which joins the list only from the front end.
    for (s32 row = 0; row < CreditsRow; ++row) {
        addItem(&options_[size_t(row)]);
    }
    if (fromFrontEnd_) {
        addItem(&options_[CreditsRow]);
    }
    addBackButton();
    updateAttachments();
    Menu::open();
    selectItem(&options_[MusicRow], false);
    result = OptionsRunning;
    pendingResult_ = OptionsIdle;
    // Stays false for this visit unless the music row is used, so it does not tell whether music
    // was already playing.
    musicLeftOn = false;
    subState_ = OwnMenu;
}

void OptionsMenu::update() {
    // ControlsChosen still takes this branch: the menu's own closing has to run on until onClosed
    // switches to ControlsShown.
    if (subState_ != ControlsShown) {
        Menu::update();
        return;
    }
    if (controls_->result == ControlsBack) {
        // Takes the answer, so that it is handled once.
        controls_->result = ControlsIdle;
        subState_ = OwnMenu;
        selectItem(&options_[ControlsRow], false);
        // The base class's open, not this class's: the item list, fromFrontEnd_ and musicLeftOn
        // survive the trip to the controls.
        Menu::open();
        return;
    }
    controls_->update();
}

void OptionsMenu::render() {
    Menu::render();
    if (subState_ == ControlsShown) {
        controls_->render();
    }
}

void OptionsMenu::layout() {
    layoutBackButton();
    const s32 d = cfg::getInteger("pemo.menu.anim_stagger");
    layoutHeader(header_);
    header_.setStartDelay(0);
    const s32 s = cfg::getInteger("pemo.menu.text_block_spacing");
    const FrameImage* button = res::getMenuImage(res::GenericButton);
    const s32 w = button ? button->getCellWidth() : 0;
    const s32 h = button ? button->getCellHeight() : 0;
    // Two options share a row, so seven options need four rows; without the credits, six fill
    // three.
    const s32 rows = fromFrontEnd_ ? 4 : 3;
    const s32 W = main::getScreenWidth();
    // Centres the whole block, whose height is (rows - 1) * s + h. With a screen height of 720, s
    // = 80, h = 60 and 4 rows, y starts at (720 - 240 - 60) / 2 = 210.
    s32 y = (main::getScreenHeight() - (rows - 1) * s - h) / 2;
    for (s32 r = 0; r < rows; ++r) {
        const s32 first = 2 * r;
        // True for first = 0, 2 and 4; for first = 6 the credits button stands alone and is
        // centred by its own width.
        const bool pair = first + 1 < CreditsRow;
        const s32 rowWidth = pair ? 2 * w + 5 : w;
        // With W = 1280 and w = 300 a pair is 605 wide, so x = 337 and the second button starts at
        // 337 + 305 = 642.
        const s32 x = (W - rowWidth) / 2;
        for (s32 k = 0; k < (pair ? 2 : 1); ++k) {
            MenuSprite& item = options_[size_t(first + k)];
            item.setLayoutPosition(x + k * (w + 5), y);
            // Each row starts d frames after the one above it; both buttons of a pair start
            // together, after the header with its delay of 0.
            item.setStartDelay((r + 1) * d);
        }
        y += s;
    }
    // Done even while the controls are not shown, so they follow a change of screen size too.
    if (controls_) {
        controls_->layout();
    }
}

FrameImage* OptionsMenu::volumePicture(s32 volume) {
    switch (volume) {
        case 0: return &off_;
        case 25: return &percent25_;
        case 50: return &percent50_;
        case 75: return &percent75_;
        case 100: return &percent100_;
        // A volume off the 25 steps has no picture, and setRowPicture then keeps the old one.
        default: return nullptr;
    }
}

void OptionsMenu::setRowPicture(s32 row, FrameImage* picture) {
    // A value without a picture leaves the row as it was.
    if (!picture) {
        return;
    }
    MenuSprite& item = options_[size_t(row)];
    attached_[size_t(row)] = picture;
    // Puts the picture's right edge at the item's right edge, shifted by the configured offset,
    // and centres it vertically. For a 300 by 60 item, a 40 by 20 picture and an offset of (-10,
    // 0), the result is (250, 20).
    item.setAttachment(picture,
                       {item.getWidth() + attachmentOffset_.x - picture->getCellWidth(),
                        attachmentOffset_.y + (item.getHeight() - picture->getCellHeight()) / 2});
}

void OptionsMenu::updateAttachments() {
    const profile::SaveData* s = save();
    if (!s) {
        return;
    }
    setRowPicture(MusicRow, volumePicture(s->musicVolume));
    setRowPicture(SoundEffectsRow, volumePicture(s->sfxVolume));
    setRowPicture(RumbleRow, s->rumble ? &on_ : &off_);
    // The level in force: a profile's automatic level shows what it resolved to.
    FrameImage* quality[] = {nullptr, &low_, &medium_, &high_};
    const s32 level = main::getVisualQuality();
    setRowPicture(VisualEffectsRow, level >= 0 && level <= main::High ? quality[level] : nullptr);
    setRowPicture(FullScreenRow, s->fullscreen ? &on_ : &off_);
}

void OptionsMenu::onOptionChosen(MenuSprite* item) {
    // Stays -1 for an item that is not an option, which ends in the default case without any
    // effect.
    s32 row = -1;
    for (s32 r = 0; r < optionRowCount; ++r) {
        row = item == &options_[size_t(r)] ? r : row;
    }
    profile::SaveData* s = save();
    audio::AudioManager* a = sound();
    switch (row) {
        case MusicRow: {
            if (!s) {
                return;
            }
            // Read before the volume changes: the track is started only on the step from off to
            // on, so going from one audible volume to another does not restart it.
            const bool wasOn = s->musicOn != 0;
            s->musicVolume = profile::stepVolume(s->musicVolume);
            s->musicOn = s->musicVolume > 0 ? 1 : 0;
            // The profile keeps percent, the audio manager takes a fraction: 75 becomes 0.75.
            // Jingles follow the music volume.
            const float volume = float(s->musicVolume) / 100.0f;
            if (a) {
                a->setVolume(audio::Music, volume);
                a->setVolume(audio::Jingles, volume);
            }
            if (s->musicOn) {
                if (!wasOn) {
                    // The front end has its title track; inside a level the levelMusic_ hook
                    // decides what to play, and an empty hook is skipped.
                    if (fromFrontEnd_) {
                        if (a) {
                            a->playMusic(audio::Title);
                        }
                    } else if (levelMusic_) {
                        levelMusic_();
                    }
                }
                musicLeftOn = true;
            } else {
                if (a) {
                    a->stop(audio::Music);
                }
                musicLeftOn = false;
            }
            updateAttachments();
            return;
        }
        case SoundEffectsRow: {
            if (!s) {
                return;
            }
            s->sfxVolume = profile::stepVolume(s->sfxVolume);
            s->sfxOn = s->sfxVolume > 0 ? 1 : 0;
            if (a) {
                // Effects and ambient sounds share one setting, and both are set before the cue
                // plays.
                a->setVolume(audio::Effects, float(s->sfxVolume) / 100.0f);
                a->setVolume(audio::Ambient, float(s->sfxVolume) / 100.0f);
            }
            playCue("positive-bleep");
            updateAttachments();
            return;
        }
        case RumbleRow: {
            if (!s) {
                return;
            }
            s->rumble = s->rumble ? 0 : 1;
            input::RumbleManager* rumble = input::RumbleManager::getInstance();
            if (rumble) {
                rumble->setEnabled(s->rumble != 0);
                if (!s->rumble) {
                    // Switching rumble off also ends effects that are still running.
                    rumble->stopAll();
                }
            }
            playCue("positive-bleep");
            // The player feels a confirmation only when rumble has just been switched on and the
            // effect exists. This comes after setEnabled(), so the manager is already on.
            if (rumble && s->rumble && rumble->getEffect(input::ConfirmRumbleEnabled)) {
                rumble->play(input::ConfirmRumbleEnabled);
            }
            updateAttachments();
            return;
        }
        case VisualEffectsRow:
            main::setVisualQuality(nextVisualQuality(main::getVisualQuality()));
            main::applyVisualQuality();
            if (s) {
                // Reads the level back after applying it, so the profile gets the level in force
                // rather than the one asked for. Without a profile the change still applies.
                s->visualQuality = main::getVisualQuality();
            }
            playCue("positive-bleep");
            updateAttachments();
            return;
        case FullScreenRow: {
            if (!s) {
                return;
            }
            s->fullscreen = s->fullscreen ? 0 : 1;
            playCue("positive-bleep");
            updateAttachments();
            // Equal values mean that window and setting disagree: windowed with fullscreen = 1, or
            // full screen with fullscreen = 0. If the window is already in the wanted mode, no
            // toggle is made.
            if (kx::dxut::isWindowed() == (s->fullscreen != 0)) {
                // Time and rendering are both paused during the switch and resumed after it.
                kx::dxut::pause(true, true);
                kx::dxut::toggleFullScreen();
                kx::dxut::pause(false, false);
            }
            return;
        }
        case ControlsRow:
            playCue("positive-bleep");
            // Made on first use and then kept, so code that touches controls_ elsewhere has to
            // check for null.
            if (!controls_) {
                controls_ = std::make_unique<ControlsMenu>();
            }
            // Set before close(), because onClosed reads it to tell this route from a normal exit.
            subState_ = ControlsChosen;
            close();
            return;
        case CreditsRow:
            playCue("positive-bleep");
            pendingResult_ = OptionsCredits;
            close();
            return;
        default: return;
    }
}

void OptionsMenu::onClosed() {
    switch (subState_) {
        // The owner sees the result only now, after closing, not when the row was chosen.
        case OwnMenu: result = pendingResult_; break;
        case ControlsChosen:
            // controls_ cannot be null here: onOptionChosen creates it before it sets
            // ControlsChosen.
            controls_->open();
            subState_ = ControlsShown;
            break;
        default: break;
    }
}

void OptionsMenu::onBack(MenuSprite*) {
    // Leaving works without profile data too; only the saving is skipped.
    if (profile::SaveData* s = save()) {
        s->save();
    }
    playCue("negative-bleep");
    pendingResult_ = OptionsBack;
    close();
}

bool OptionsMenu::handleKeyMessage(const port::win::Message& message) {
    // Messages are passed on only while the controls are shown, so a hidden controls menu takes no
    // keys from this path.
    return controls_ && subState_ == ControlsShown && controls_->takeKeyMessage(message);
}

s32 OptionsMenu::handleKeyMessage(bool& handled, int virtualKey, unsigned message) {
    // Unlike the overload above, this one does not look at subState_; it forwards whenever a
    // controls menu exists.
    if (!controls_) {
        handled = false;
        return 0;
    }
    return controls_->handleKeyMessage(handled, virtualKey, message);
}

}  // namespace pollimo::menu
