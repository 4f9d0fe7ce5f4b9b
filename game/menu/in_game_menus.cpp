/*
 * Runs the pause and game-over menus over a level. A button callback stores a pending action and
 * starts closing its menu; only when the menu has closed does onClosed carry the action out on the
 * level, clear the holder's open menu and set the flag that update returns. Options and exit are
 * the exception: the pause menu stays the open one while the options panel or the confirmation
 * runs on top, and its buttons come back afterwards. Until a closing choice is made, each update
 * dims the level a step further, and after it the dimming is taken back. The holder passes update
 * and render to whichever menu is open.
 */
#include "game/menu/in_game_menus.h"

#include <algorithm>

#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/game/level_control.h"
#include "game/input/input_controller.h"
#include "game/loc/text_tables.h"
#include "game/main/screen.h"
#include "game/main/trace.h"
#include "game/menu/level_texts.h"
#include "game/menu/menu_services.h"
#include "game/menu/options_panel.h"
#include "game/profile/save_data.h"
#include "game/res/menu_images.h"
#include "platform/steam/achievements.h"
#include "port/steam/steam_api.h"

namespace pollimo::game {

using levels::LevelId;
using menu::FromRight;
using menu::getText;
using menu::MenuSprite;
using profile::ProfileData;
using profile::SaveData;

namespace {

SaveData* save() {
    return SaveData::getInstance();
}

// Without save data there is no sound option to read, and the menus stay silent.
bool sfxOn() {
    return save() && save()->sfxOn != 0;
}

void cue(const std::string& name) {
    if (sfxOn()) {
        menu::playCue(name);
    }
}

// A missing button image counts as 0 wide, so the layout still works, only without room for the
// buttons.
s32 buttonWidth() {
    const menu::FrameImage* image = res::getMenuImage(res::GenericButton);
    return image ? image->getCellWidth() : 0;
}

s32 buttonHeight() {
    const menu::FrameImage* image = res::getMenuImage(res::GenericButton);
    return image ? image->getCellHeight() : 0;
}

// At least 1, as a configured speed of 0 would leave the dimming stuck where it is.
s32 levelFadeStep() {
    return std::max(1, cfg::getInteger("pemo.game.fade_speed"));
}

bool overlayEnabled() {
    port::steam::Utils* utils = port::steam::utils();
    return utils && utils->isOverlayEnabled();
}

// Without an input controller no button counts as pressed.
bool pressed(input::Button b) {
    input::InputController* input = menu::getMenuServices().input;
    return input && input->button(b).pressed;
}

// Indexed by world number less one, so the order must follow the world numbers.
const char* const worldTextIds[levels::worldCount] = {"WORLD_FORESTFALLS", "WORLD_CREEPYCASTLE",
                                                      "WORLD_SLIMYSEWER", "WORLD_BUBBLEBARRAGE"};

// "World, Tab n" of the level being played.
std::wstring levelHeader(const LevelId& id) {
    std::wstring text;
    if (id.world >= 1 && id.world <= levels::worldCount) {
        text = getText(worldTextIds[id.world - 1], loc::Menu);
    }
    if (id.kind != levels::Main && id.kind != levels::Bonus) {
        // A cutscene or a level of a profile has no tab and no number.
        return text;
    }
    std::wstring tab;
    s32 n = id.number;
    if (id.kind == levels::Bonus) {
        tab = getText("LEVELMENU_TAB_BONUS", loc::Menu);
    } else {
        // Main levels are numbered straight through both tabs, and the hard tab starts again at 1.
        // With 20 normal levels in a world, number 20 stays normal 20, while 23 becomes hard 3.
        // The count is asked only for a world that exists.
        const s32 normal = id.world >= 1 && id.world <= levels::worldCount
                               ? ProfileData::normalCount(id.world)
                               : 0;
        if (n <= normal) {
            tab = getText("LEVELMENU_TAB_NORMAL", loc::Menu);
        } else {
            tab = getText("LEVELMENU_TAB_HARD", loc::Menu);
            n -= normal;
        }
    }
    return text + L", " + tab + L" " + std::to_wstring(n);
}

}  // namespace

// ---- Pause menu ------------------------------------------------------------

PauseMenu::PauseMenu(LevelControl& game, InGameMenus& holder, const InGameMenuContext& context)
    : game_(game), holder_(holder), context_(context) {
    const kx::math::Point2 offset = cfg::getPoint("pemo.menu.pause_menu.attachment_offset");
    attachmentX_ = offset.x;
    attachmentY_ = offset.y;
    setItemCallback(&buttons_[ContinueButton], [this](MenuSprite*) {
        closeWithAction("positive-bleep", PauseContinue, true);
    });
    // The effect starts at the press; the restart itself waits for onClosed, when the menu has
    // gone.
    setItemCallback(&buttons_[RestartButton], [this](MenuSprite*) {
        game_.spawnScreenEffect("level_end");
        choose(PauseRestart, true, true);
    });
    setItemCallback(&buttons_[WildcardButton],
                    [this](MenuSprite*) { choose(PauseWildcard, true, true); });
    setItemCallback(&buttons_[OptionsButton],
                    [this](MenuSprite*) { choose(PauseOptions, false, false); });
    setItemCallback(&buttons_[QuitLevelButton],
                    [this](MenuSprite*) { choose(PauseQuitLevel, true, true); });
    setItemCallback(&buttons_[ExitGameButton],
                    [this](MenuSprite*) { choose(PauseExitGame, false, false); });
    setItemCallback(&buttons_[AchievementsButton], [](MenuSprite*) {
        cue("positive-bleep");
        if (kx::steam::Achievements* a = kx::steam::Achievements::getInstance()) {
            a->showAchievementsOverlay();
        }
    });
    // These three calls depend on their order: the permission decides which picture is loaded, and
    // build() measures that picture to place it on the button. The attachment offset read above
    // must also be set by then.
    computeWildcardAllowed();
    loadWildcardImage();
    build();
}

PauseMenu::~PauseMenu() = default;

// Worked out once, in the constructor, for the level then loaded. No save data, no wildcards left
// or a level already completed rules it out. Without level texts nothing forbids the wildcard, so
// only an already skipped level is still refused.
void PauseMenu::computeWildcardAllowed() {
    const LevelId id = game_.getLevelId();
    const SaveData* s = save();
    if (!s || ((id.kind == levels::Main || id.kind == levels::Bonus) && s->isLevelCompleted(id)) ||
        s->wildcards <= 0) {
        wildcardAllowed_ = false;
        return;
    }
    // Only main and bonus levels are counted; the rest have nothing to skip.
    wildcardAllowed_ = (id.kind == levels::Main || id.kind == levels::Bonus) &&
                       (!context_.levelTexts || context_.levelTexts->allowWildcard(id)) &&
                       !s->isLevelSkipped(id);
}

void PauseMenu::loadWildcardImage() {
    loadImages({{wildcardAllowed_ ? "wildcard" : "wildcard_unavailable", &wildcardPicture_}});
}

void PauseMenu::build() {
    setupHeader(header_, "", FromRight);
    header_.setLine(0, levelHeader(game_.getLevelId()));
    setupButton("INGAMEMENU_CONTINUE", buttons_[ContinueButton], {0, 0}, FromRight, loc::Ingame);
    setupButton("INGAMEMENU_RESTART", buttons_[RestartButton], {0, 0}, FromRight, loc::Ingame);
    setupButtonWithAttachment("INGAMEMENU_WILDCARD", buttons_[WildcardButton], {0, 0}, FromRight,
                              loc::Ingame, wildcardAllowed_);
    setupButton("MAINMENU_OPTIONS", buttons_[OptionsButton], {0, 0}, FromRight, loc::Menu);
    setupButton("INGAMEMENU_QUIT", buttons_[QuitLevelButton], {0, 0}, FromRight, loc::Ingame);
    setupButton("MAINMENU_EXITGAME", buttons_[ExitGameButton], {0, 0}, FromRight, loc::Menu);
    setupButton("MAINMENU_ACHIEVEMENTS", buttons_[AchievementsButton], {0, 0}, FromRight,
                loc::Menu);
    // Achievements are shown in the Steam overlay, so the button is of no use without it.
    if (!overlayEnabled()) {
        buttons_[AchievementsButton].setEnabled(false);
    }
    // Sets the picture's right edge at the button's width plus the x offset and centres it
    // vertically before adding the y offset. For a 300 by 60 button, a 40 by 40 picture and an
    // offset of (-10, 0) it lands at (250, 10). The button must be set up first, since its size is
    // read here.
    MenuSprite& wildcard = buttons_[WildcardButton];
    const s32 aw = wildcardPicture_.getCellWidth(), ah = wildcardPicture_.getCellHeight();
    wildcard.setAttachment(&wildcardPicture_, {wildcard.getWidth() + attachmentX_ - aw,
                                               attachmentY_ + (wildcard.getHeight() - ah) / 2});
    layout();
    // Emptying the list first lets build() run again without listing a button twice.
    clearItems();
    addItem(&header_);
    for (MenuSprite& b : buttons_) {
        addItem(&b);
    }
}

void PauseMenu::layout() {
    layoutHeader(header_);
    const s32 s = cfg::getInteger("pemo.menu.text_block_spacing");
    const s32 d = cfg::getInteger("pemo.menu.anim_stagger");
    const s32 w = buttonWidth(), h = buttonHeight();
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    // Centres the block of four rows, whose tops are s apart. With H 720, s 80 and h 60 the rows
    // start at 210, 290, 370 and 450, and the last ends at 510, leaving 210 below as above.
    const s32 y0 = (H - 3 * s - h) / 2;
    // Entries are PauseButton values, so renumbering that enum moves buttons on the screen. A -1
    // marks a row with one button, which is centred alone.
    const s32 rows[4][2] = {{0, 1}, {2, 3}, {4, 5}, {6, -1}};
    for (s32 r = 0; r < 4; ++r) {
        const bool pair = rows[r][1] >= 0;
        // Paired buttons stand 5 apart. With W 1280 and w 300 a pair is 605 wide and starts at
        // 337, its second button at 642.
        const s32 rowWidth = pair ? 2 * w + 5 : w;
        const s32 x = (W - rowWidth) / 2;
        for (s32 c = 0; c < (pair ? 2 : 1); ++c) {
            MenuSprite& b = buttons_[size_t(rows[r][c])];
            b.setLayoutPosition(x + c * (w + 5), y0 + r * s);
            // Both buttons of a row share one delay, so the rows come in one after the other.
            b.setStartDelay(r * d);
        }
    }
    confirmation_.layout();
    if (context_.options) {
        context_.options->layout();
    }
}

// Clears what the last use left behind; closing_ above all, which onClosed leaves set and which
// would make dim() brighten the level under the open menu. The resume state is kept for onClosed
// to hand back when play continues.
void PauseMenu::open(s32 resumeState) {
    resumeState_ = resumeState;
    done_ = false;
    pendingAction_ = PauseNone;
    closing_ = false;
    open_ = true;
    if (context_.options) {
        // closeWithAction reads this flag to choose how the music resumes, so a value from an
        // earlier pause must not carry over.
        context_.options->musicLeftOn = false;
    }
    selectItem(&buttons_[ContinueButton], false);
    Menu::open();
}

void PauseMenu::choose(s32 action, bool closingFade, bool cueOnlyWithSound) {
    // Every cue here follows the sound option; the flag only tells apart the
    // choices that close over a fade.
    (void)cueOnlyWithSound;
    cue("positive-bleep");
    // Options and exit pass false here: the player may come back from them, so the level has to
    // stay dimmed.
    if (closingFade) {
        closing_ = true;
    }
    // Stored ahead of close(), because onClosed finds out what to do from this value alone.
    pendingAction_ = action;
    close();
}

void PauseMenu::closeWithAction(const std::string& name, s32 action, bool resumeMusic) {
    cue(name);
    if (resumeMusic) {
        if (context_.options && context_.options->musicLeftOn) {
            // The saved volume is a percentage, so 80 is passed as 0.8; without save data it is 0.
            game_.setMusicFade(0, save() ? float(save()->musicVolume) / 100.0f : 0.0f);
        } else {
            game_.setMusicFade(1, 0.0f);
        }
    }
    closing_ = true;
    pendingAction_ = action;
    close();
}

// Exactly one layer is updated per frame: the options panel if it is running, else the
// confirmation, else the buttons. The dimming goes on under all of them.
bool PauseMenu::update() {
    menu::OptionsPanel* options = context_.options;
    if (options && options->result == menu::OptionsRunning) {
        options->update();
    }
    // Leaving the panel by either way returns to the buttons. The base class's open() is called
    // rather than this class's own, which would overwrite the resume state and clear musicLeftOn.
    // Clearing the pending action makes the keys for leaving the pause work again.
    if (options &&
        (options->result == menu::OptionsBack || options->result == menu::OptionsCredits)) {
        options->result = menu::OptionsIdle;
        Menu::open();
        selectItem(&buttons_[OptionsButton], false);
        pendingAction_ = PauseNone;
    } else if (!options || options->result == menu::OptionsIdle) {
        switch (confirmation_.result) {
            case menu::ConfirmNone:
                // The open and back buttons continue play, but only once the menu has settled and
                // while nothing is pending, so a press cannot replace a choice already made. The
                // buttons are not updated in this frame.
                if (isSettled() && pendingAction_ == PauseNone &&
                    (pressed(input::Button::menuOpen) || pressed(input::Button::menuBack))) {
                    closeWithAction("negative-bleep", PauseContinue, true);
                    dim();
                    return false;
                }
                Menu::update();
                break;
            case menu::ConfirmRunning: confirmation_.update(); break;
            case menu::ConfirmYes:
                // Reset before anything else, or the next update would find the same answer and
                // save and quit again.
                confirmation_.result = menu::ConfirmNone;
                // The profile is saved before quitGame is called, as the program may not get
                // another chance.
                if (SaveData* s = save()) {
                    s->save();
                }
                if (context_.quitGame) {
                    context_.quitGame();
                }
                pendingAction_ = PauseNone;
                break;
            case menu::ConfirmNo:
                confirmation_.result = menu::ConfirmNone;
                Menu::open();
                selectItem(&buttons_[ExitGameButton], false);
                pendingAction_ = PauseNone;
                break;
            default: break;
        }
    }
    dim();
    return done_;
}

void PauseMenu::dim() {
    // The step is applied per update, not per unit of time. With a step of 10 the value climbs
    // from 0 to its limit of 70 in seven updates, and falls back to 0 in seven once closing_ is
    // set.
    const s32 f = levelFadeStep();
    s32& F = game_.fadeValue();
    if (closing_) {
        F = std::clamp(F - f, 0, 255);
        // Continue and wildcard bring the level back into focus while the menu closes; restart and
        // quitting the level leave it blurred.
        if (pendingAction_ != PauseRestart && pendingAction_ != PauseExitGame &&
            pendingAction_ != PauseQuitLevel) {
            game_.fadeOutMenuBlur();
        }
        game_.fadeHud(40);
    } else {
        F = std::clamp(F + f, 0, 70);
        game_.fadeInMenuBlur();
        game_.fadeHud(-40);
    }
}

void PauseMenu::render() {
    // The options panel and the confirmation are drawn after the buttons, and so on top of them.
    Menu::render();
    if (context_.options && context_.options->result != menu::OptionsIdle) {
        context_.options->render();
    }
    if (confirmation_.result != menu::ConfirmNone) {
        confirmation_.render();
    }
}

// Options and exit return early and leave this menu open in the holder, with their action still
// pending until update() sees the panel or the confirmation end. The other actions are final: they
// act on the level, then release the holder. Continue has no case of its own and falls to the
// default, which restores the state passed to open().
void PauseMenu::onClosed() {
    switch (pendingAction_) {
        case PauseOptions:
            if (context_.options) {
                context_.options->open(false);
            } else {
                // Without an options menu there is nothing to show: back to the buttons.
                Menu::open();
                selectItem(&buttons_[OptionsButton], false);
                pendingAction_ = PauseNone;
            }
            return;
        case PauseExitGame: confirmation_.openWithTextId("EXITMENU_TITLE"); return;
        case PauseRestart: game_.restartLevel(false); break;
        case PauseWildcard: game_.completeLevel(true); break;
        case PauseQuitLevel: game_.quitLevel(); break;
        default: game_.setState(resumeState_); break;
    }
    open_ = false;
    // update() returns this flag. The holder no longer forwards to this menu after close(), so
    // true is reported once, and open() clears it for the next pause.
    done_ = true;
    pendingAction_ = PauseNone;
    holder_.close();
}

// ---- Game-over menu --------------------------------------------------------

GameOverMenu::GameOverMenu(LevelControl& game, InGameMenus& holder) : game_(game), holder_(holder) {
    setItemCallback(&again_, [this](MenuSprite*) {
        pendingAction_ = GameOverAgain;
        closing_ = true;
        close();
        game_.spawnScreenEffect("level_end");
    });
    setItemCallback(&quit_, [this](MenuSprite*) {
        pendingAction_ = GameOverQuit;
        closing_ = true;
        close();
    });
    build();
}

GameOverMenu::~GameOverMenu() = default;

// Centres two rows that are s apart: with a height of 720, s 80 and a button height of 60 they
// start at 290 and 370.
void GameOverMenu::place() {
    const s32 s = cfg::getInteger("pemo.menu.text_block_spacing");
    const s32 x = (main::getScreenWidth() - buttonWidth()) / 2;
    const s32 y = (main::getScreenHeight() - s - buttonHeight()) / 2;
    again_.setLayoutPosition(x, y);
    quit_.setLayoutPosition(x, y + s);
}

void GameOverMenu::build() {
    setupButton("GAMEOVERMENU_AGAIN", again_, {0, 0}, FromRight, loc::Ingame);
    setupButton("GAMEOVERMENU_QUIT", quit_, {0, 0}, FromRight, loc::Ingame);
    place();
    clearItems();
    addItem(&again_);
    addItem(&quit_);
    staggerItems();
}

// Only positions change here. The item list and the stagger from build() stay as they are, so this
// can run while the menu is open.
void GameOverMenu::layout() {
    place();
}

void GameOverMenu::open() {
    done_ = false;
    pendingAction_ = GameOverNone;
    closing_ = false;
    open_ = true;
    selectItem(&again_, false);
    Menu::open();
}

// Dims like the pause menu, but closing leaves the blur and the HUD alone, since both choices end
// this attempt at the level.
bool GameOverMenu::update() {
    Menu::update();
    const s32 f = levelFadeStep();
    s32& F = game_.fadeValue();
    if (closing_) {
        F = std::clamp(F - f, 0, 255);
    } else {
        F = std::clamp(F + f, 0, 70);
        game_.fadeInMenuBlur();
        game_.fadeHud(-40);
    }
    return done_;
}

// With no choice pending the menu just closes and the level is not touched.
void GameOverMenu::onClosed() {
    if (pendingAction_ == GameOverAgain) {
        game_.restartLevel(true);
    } else if (pendingAction_ == GameOverQuit) {
        game_.quitLevel();
    }
    open_ = false;
    done_ = true;
    pendingAction_ = GameOverNone;
    holder_.close();
}

// ---- Holder ----------------------------------------------------------------

InGameMenus::InGameMenus(LevelControl& game, const InGameMenuContext& context)
    : pause_(std::make_unique<PauseMenu>(game, *this, context)),
      gameOver_(std::make_unique<GameOverMenu>(game, *this)) {}

InGameMenus::~InGameMenus() = default;

// Only marks that no menu is open. The menus call it from their own onClosed, so it must not close
// or destroy them in turn.
void InGameMenus::close() {
    open = NoMenuOpen;
    main::trace("ingame", open);
}

void InGameMenus::openPause(s32 resumeState) {
    open = PauseMenuOpen;
    main::trace("ingame", open);
    pause_->open(resumeState);
}

void InGameMenus::openGameOver() {
    open = GameOverMenuOpen;
    main::trace("ingame", open);
    gameOver_->open();
}

// The time step is ignored: the menus advance by one step per call. With no menu open the answer
// is false.
bool InGameMenus::update(float) {
    switch (open) {
        case PauseMenuOpen: return pause_->update();
        case GameOverMenuOpen: return gameOver_->update();
        default: return false;
    }
}

void InGameMenus::render() {
    if (open == PauseMenuOpen) {
        pause_->render();
    } else if (open == GameOverMenuOpen) {
        gameOver_->render();
    }
}

// Both menus are placed, open or not, so the hidden one is right for the current screen when it
// opens next.
void InGameMenus::layout() {
    pause_->layout();
    gameOver_->layout();
}

}  // namespace pollimo::game
