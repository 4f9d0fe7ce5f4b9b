/*
 * Drives the menu as a state machine over screen constants. goTo records the next screen and
 * closes the current one, and update lets transitionStep swap them once the items have settled.
 * Items are set up once by the setup functions, listed per screen and filled with current data as
 * a screen opens. Profile data, the current level and fade_ are shared by nearly all steps, and
 * fade_ also serves as the phase counter of the flight into a level. enter has to run before
 * update and render, because it loads the pictures, computes the layout and picks the first
 * screen.
 */
#include "game/menu/pemo_menu.h"

#include <algorithm>
#include <cmath>

#include "audio/player/music_player.h"
#include "core/str/string_formatter.h"
#include "core/str/string_utils.h"
#include "engine/font/glyph_set.h"
#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/renderer/renderer.h"
#include "game/achievements/achievements.h"
#include "game/audio/audio_manager.h"
#include "game/cfg/game_config.h"
#include "game/game/level_control.h"
#include "game/input/input_controller.h"
#include "game/input/pemo_cursor.h"
#include "game/input/rumble_manager.h"
#include "game/loc/text_tables.h"
#include "game/main/fade_overlay.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/main/trace.h"
#include "game/menu/menu_services.h"
#include "game/online/network_win.h"
#include "game/paths/paths.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_data.h"
#include "game/res/glyph_sets.h"
#include "game/res/menu_images.h"
#include "game/shoebox/shoebox.h"
#include "platform/input/keyboard.h"
#include "platform/steam/achievements.h"
#include "port/dxut/dxut.h"
#include "port/steam/steam_api.h"
#include "port/win/main_window.h"
#include "port/win/virtual_keys.h"

namespace pollimo::menu {

using levels::LevelId;
using profile::ProfileData;
using profile::SaveData;
namespace glyph = kx::engine::glyph;
using Point2 = kx::math::Point2;

namespace {

// Indexed by world number minus one. The names go into scenery file names, level picture folders
// and the colour keys of the controls tip, so they must match those files and keys exactly.
const char* const worldNames[levels::worldCount] = {"forestfalls", "creepycastle", "slimysewer",
                                                    "bubblebarrage"};
const char* const worldTextIds[levels::worldCount] = {"WORLD_FORESTFALLS", "WORLD_CREEPYCASTLE",
                                                      "WORLD_SLIMYSEWER", "WORLD_BUBBLEBARRAGE"};
// Same order as MainButton: the constructor, the setup and the start selection index mainButtons_
// and these texts with the same number.
const char* const mainTextIds[5] = {"MAINMENU_START", "MAINMENU_OPTIONS", "MAINMENU_PROFILES",
                                    "MAINMENU_ACHIEVEMENTS", "MAINMENU_EXITGAME"};
const char* const tabTextIds[tabCount] = {"LEVELMENU_TAB_NORMAL", "LEVELMENU_TAB_HARD",
                                          "LEVELMENU_TAB_BONUS"};
// The keys of frameImages_. getFrameImage returns null for a name that is not listed here, so a
// new picture needs its entry before a screen can use it.
const char* const frameImageNames[] = {
    "text_panel",     "square_button", "level_panel",   "tab",          "locked",
    "solved",         "wildcard",      "level_locked",  "level_solved", "level_wildcard",
    "special_locked", "edit",          "edit_disabled", "off",          "off_disabled"};
enum MainButton : s32 {
    StartButton = 0,
    OptionsButton,
    ProfilesButton,
    AchievementsButton,
    ExitButton
};

// The web page of the community group the bonus levels are for.
const char* const groupPage = "http://steamcommunity.com/games/pollimo?action=join";

SaveData* save() {
    return SaveData::getInstance();
}

audio::AudioManager* sound() {
    return audio::AudioManager::getInstance();
}

kx::engine::particles::ParticleEffectManager* particles() {
    return kx::engine::particles::ParticleEffectManager::instance;
}

// Linear search over the glyph set names. An unknown or misspelt name from the configuration gives
// the standard font, so callers need no error path.
s32 glyphSetByName(const std::string& name) {
    for (s32 id = 0; id < res::glyphSetCount; ++id) {
        if (res::getGlyphSetName(id) == name) {
            return id;
        }
    }
    return res::Font;
}

s32 alignment(const std::string& key) {
    return glyph::getAlignmentFromName(cfg::getString(key));
}

// Zero when there is no generic button picture; the layout arithmetic then still works, with
// positions computed for a button without width.
s32 buttonWidth() {
    const FrameImage* image = res::getMenuImage(res::GenericButton);
    return image ? image->getCellWidth() : 0;
}

s32 buttonHeight() {
    const FrameImage* image = res::getMenuImage(res::GenericButton);
    return image ? image->getCellHeight() : 0;
}

// Null counts as width zero. Callers rely on this when a button gets no attachment or a picture
// name is not found, and compute positions without a check of their own.
s32 widthOf(const FrameImage* image) {
    return image ? image->getCellWidth() : 0;
}
s32 heightOf(const FrameImage* image) {
    return image ? image->getCellHeight() : 0;
}

// The profile number is checked only for profile levels, since the other kinds carry
// levels::noProfile there. The level number is not checked at all.
bool validId(const LevelId& id) {
    if (id.world < 1 || id.world > levels::worldCount || id.kind < 0 || id.kind > 4) {
        return false;
    }
    return id.kind != levels::ProfileLevel || (id.profile >= 0 && id.profile <= 3);
}

// True only when each main level from 1 to normalCount is completed. Hard levels have numbers
// above normalCount and do not count. The world screen and selectWorld use this for the preceding
// world to decide whether a world is open.
bool normalLevelsDone(s32 world) {
    SaveData* s = save();
    if (!s) {
        return false;
    }
    for (s32 n = 1; n <= ProfileData::normalCount(world); ++n) {
        if (!s->isLevelCompleted({world, n, levels::Main, levels::noProfile})) {
            return false;
        }
    }
    return true;
}

s32 currentSlot() {
    return profile::getCurrentSlot();
}

// The world of the current level, main or bonus.
s32 currentWorld() {
    // The clamp keeps the result usable as an index (world minus one) into worldNames and
    // worldShoeboxes_, even when the saved level has no proper world. Without save data it is
    // world 1.
    const SaveData* s = save();
    return s ? std::clamp(s->getCurrentLevel().world, 1, levels::worldCount) : 1;
}

}  // namespace

bool PemoMenu::isProfileNameAcceptable(const std::wstring& name) {
    // The checks run from cheap to costly: length, characters, then drawn width. 127 characters
    // still pass, 128 are refused.
    if (name.size() >= 128) {
        return false;
    }
    // Control characters can be neither drawn nor typed back.
    if (std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) {
        return false;
    }
    // Without a configured width every name would be refused.
    const s32 maxWidth = cfg::getInteger("pemo.menu.max_profile_name_pixel_width");
    const kx::engine::glyph::GlyphSet* font = res::getGlyphSet(res::Font);
    // A missing font is treated like a missing width limit: the name passes, because it cannot be
    // measured.
    if (maxWidth <= 0 || !font) {
        return true;
    }
    return font->getTextWidth(name, -1) <= maxWidth;
}

// The name entry gets six callbacks: accept a name, confirm, cancel, redraw the typed text, refuse
// a character, and offer a window message to the options menu first. Those that capture this hold
// a raw pointer, so the entry must be detached from the window before the menu goes away, which
// the destructor does.
PemoMenu::PemoMenu(main::FlowController* owner)
    : owner_(owner),
      nameEntry_(
          {[](const std::wstring& name) { return isProfileNameAcceptable(name); },
           [this] { confirmName(); }, [this] { cancelNameEntry(); },
           [this] { profileButtons_[size_t(nameEntry_.getSlot())].setLine(0, nameEntry_.label()); },
           [] {
               // Refused characters are heard whatever the sound option says.
               if (audio::AudioManager* s = sound()) {
                   s->playCue(audio::CannotUseItem);
               }
           },
           [this](const port::win::Message& message) {
               // The panel is created in enter, so it can still be null when the first window
               // messages arrive. True means the panel used the message for its own key capture.
               return optionsMenu_ && optionsMenu_->handleKeyMessage(message);
           }}) {
    // The FrameImage objects are made once and live as long as the menu. Loading and unloading
    // change only their contents, so the raw pointers given to menu items stay valid.
    for (const char* name : frameImageNames) {
        frameImages_[name] = std::make_unique<FrameImage>();
    }
    for (auto& image : levelImages_) {
        image = std::make_unique<FrameImage>();
    }
    screen_ = nextScreen_ = previousScreen_ = NoScreen;
    transition_ = Idle;
    fade_ = 0;
    nameEntry_.attach(port::win::getMainWindow());
    // At least 1, because levelStartStep adds this to fade_ until it reaches 255. A missing or
    // zero setting would leave the fade standing still and the level would never start.
    fadeOutSpeed_ = std::max(1, cfg::getInteger("pemo.menu.fadeout_speed"));

    // The callbacks are set only here, while the setup functions run again on each entry and
    // resize. Whatever resets or refills an item therefore has to leave its callback in place. The
    // index is captured by value, since the loop variable is gone when the button is pressed.
    for (s32 k = 0; k < 5; ++k) {
        setItemCallback(&mainButtons_[size_t(k)], [this, k](MenuSprite*) {
            switch (k) {
                case StartButton:
                    cue("positive-bleep");
                    goTo(WorldScreen);
                    break;
                case OptionsButton:
                    cue("positive-bleep");
                    goTo(OptionsScreen);
                    break;
                case ProfilesButton:
                    // The chooser can switch to another slot, so the current profile is written
                    // first. Slots outside 0 to 3 mean that no profile is chosen and there is
                    // nothing to write.
                    if (currentSlot() >= 0 && currentSlot() <= 3 && save()) {
                        save()->save();
                    }
                    cue("positive-bleep");
                    goTo(ProfileScreen);
                    break;
                case AchievementsButton:
                    cue("positive-bleep");
                    // This button starts no transition: the overlay comes up over the main screen,
                    // which stays as it is.
                    if (kx::steam::Achievements* a = kx::steam::Achievements::getInstance()) {
                        a->showAchievementsOverlay();
                    }
                    break;
                default:
                    cue("positive-bleep");
                    goTo(ExitScreen);
                    break;
            }
        });
    }
    for (s32 i = 0; i < 4; ++i) {
        setItemCallback(&profileButtons_[size_t(i)], [this, i](MenuSprite*) {
            if (nameEntry_.isActive()) {
                return;
            }
            // An empty name marks an unused slot. Pressing it starts name entry, and confirmName
            // then selects the new profile; a used slot is selected at once.
            if (!profile::getIdentity(i).name.empty()) {
                selectProfile(i);
            } else {
                beginNameEntry(i);
            }
            cue("positive-bleep");
        });
        setItemCallback(&renameButtons_[size_t(i)], [this, i](MenuSprite*) {
            if (nameEntry_.isActive() || profile::getIdentity(i).name.empty()) {
                return;
            }
            beginNameEntry(i);
            cue("positive-bleep");
        });
        setItemCallback(&eraseButtons_[size_t(i)], [this, i](MenuSprite*) {
            if (nameEntry_.isActive()) {
                return;
            }
            // The slot to erase is parked in the name entry, which is known to be inactive here.
            // The yes button reads it back from there, so nothing may change that slot while the
            // question is open.
            nameEntry_.setSlot(i);
            goTo(EraseScreen);
            cue("positive-bleep");
        });
    }
    setItemCallback(&eraseYes_, [this](MenuSprite*) {
        // Erasing can change which slot is current. The slot is compared before and after, and
        // stored only if it moved. The profile count is invalidated as well, because enter uses it
        // to decide whether the chooser is needed.
        const s32 before = currentSlot();
        profile::eraseProfile(nameEntry_.getSlot());
        profile::invalidateProfileCount();
        if (currentSlot() != before) {
            profile::storeCurrentSlot();
        }
        goTo(ProfileScreen);
    });
    setItemCallback(&eraseNo_, [this](MenuSprite*) {
        cue("positive-bleep");
        goTo(ProfileScreen);
    });
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        setItemCallback(&worldButtons_[size_t(w - 1)], [this, w](MenuSprite*) { selectWorld(w); });
    }
    for (s32 t = 0; t < tabCount; ++t) {
        setItemCallback(&tabs_[size_t(t)], [this, t](MenuSprite*) { selectTab(t, true); });
    }
    // k is the flat button number, tab times buttonsPerTab plus the place in the tab. chooseLevel
    // takes it apart again by division and remainder.
    for (s32 k = 0; k < tabCount * buttonsPerTab; ++k) {
        setItemCallback(&levelButtons_[size_t(k)], [this, k](MenuSprite*) { chooseLevel(k); });
    }
    setItemCallback(&joinButton_, [this](MenuSprite*) {
        if (port::steam::Friends* friends = port::steam::friends()) {
            friends->activateGameOverlayToWebPage(groupPage);
            cue("positive-bleep");
        } else {
            cue("negative-bleep");
        }
    });
    levelTexts_.load(paths::getBasePath() + "localization/leveltext.xml");
    buildRules();
}

PemoMenu::~PemoMenu() {
    // The items go first, then the sceneries with their particle effects. The name entry is
    // detached last, so that no key message reaches callbacks that point to this menu.
    unloadScreens();
    deleteShoeboxes(false);
    nameEntry_.detach();
}

// ---- Sound and fades -------------------------------------------------------

void PemoMenu::cue(const std::string& name) const {
    // Goes through the player's sound option and is silent without save data. Where a sound has to
    // be heard regardless, as when name entry is unavailable, playCue is called directly.
    if (sfxOn()) {
        playCue(name);
    }
}

bool PemoMenu::sfxOn() const {
    return save() && save()->sfxOn != 0;
}

// The saved volume is a percentage: 80 becomes 0.8. Without save data the music is silent.
float PemoMenu::musicOption() const {
    return save() ? float(save()->musicVolume) / 100.0f : 0.0f;
}

void PemoMenu::setMusicVolume(float v) const {
    if (audio::AudioManager* s = sound()) {
        s->setVolume(audio::Music, v);
    }
}

// Couples the music to the black overlay: no fade gives the full option volume, 255 gives silence.
// With fade_ at 51 and the option at 0.5 the volume is 204 / 255 * 0.5 = 0.4.
void PemoMenu::musicFromFade() const {
    setMusicVolume(float(255 - std::clamp(fade_, 0, 255)) / 255.0f * musicOption());
}

void PemoMenu::fadeDown() {
    // Only positive values are lowered. Negative ones are phases of the flight into a level and
    // must not be touched.
    if (fade_ > 0) {
        fade_ = std::clamp(fade_ - fadeSpeed_, 0, 255);
    }
}

void PemoMenu::fadeUp() {
    fade_ = std::clamp(fade_ + fadeSpeed_, 0, 255);
}

// ---- Entering, updating and drawing ---------------------------------------

void PemoMenu::enter(s32 reason) {
    // Also clears layoutBuilt_, so the layout is computed again further down, from the screen size
    // and pictures valid at this entry.
    unloadScreens();
    prevTabKey_ = {};
    nextTabKey_ = {};
    SaveData* s = save();
    // The notice is read before it is cleared two lines below. It matters only after the splash
    // screens, where it opens the level screen directly.
    const bool openLevelScreen = s && s->menuNotice == 1;
    if (s) {
        s->menuNotice = 0;
        // The finished game moves the player to the first hard level of world 4: with 10 normal
        // levels there, that is number 11. This has to happen before displayedWorld_ is set, so
        // that the scenery and the tab chosen later belong to this level.
        if (s->isEndingPending()) {
            s->setCurrentLevel(
                {4, ProfileData::normalCount(4) + 1, levels::Main, levels::noProfile});
        }
    }
    displayedWorld_ = currentWorld();
    fadeSpeed_ = std::max(1, cfg::getInteger("pemo.menu.transition_fade_speed"));
    tab_ = NormalTab;
    // A name entry cut off by leaving the menu had switched the menu input off. Without this the
    // new entry would not react to the player.
    if (nameEntry_.isActive()) {
        nameEntry_.end();
        setInputEnabled(true);
    }
    fadeOverlay_ = owner_ ? owner_->fadeOverlay.get() : nullptr;
    // Needs displayedWorld_ from above to pick the current scenery. The frame pictures follow
    // before the layout, because buildLayout reads the sizes of the square button and the text
    // panel.
    loadWorldScenery();
    loadFrameImages();
    // One cursor trail for the whole run: an entry after a level finds it.
    if (particles() && !particles()->hasEffect("cursor")) {
        particles()->createEffect(paths::getBasePath() + "fx/particles/effects/cursor.xml",
                                  getMenuServices().cursor, 1.0f, ~0u);
    }
    // The flight into a level put the cursor effect in state 1; a new entry puts it back to 0.
    if (particles()) {
        particles()->setStateByName("cursor", 0);
    }
    if (!layoutBuilt_) {
        buildLayout();
    }
    lastScreenWidth_ = main::getScreenWidth();
    lastScreenHeight_ = main::getScreenHeight();
    // Made once and kept across entries. While no factory is registered it stays null, and the
    // next entry tries again.
    if (!optionsMenu_) {
        optionsMenu_ = makeOptionsPanel();
    }
    setupScreens();
    nextScreen_ = previousScreen_ = NoScreen;
    // After a level the music starts at full option volume; in the other cases update raises it
    // together with the clearing fade.
    musicFadeInPending_ = reason != main::AfterLevel;
    levelFailed_ = false;

    // The first match wins: a finished game, then full completion, then a new bonus level, and
    // only then the reason for the entry. When one of these notices comes first, the wildcard
    // flags stay set and noticeStep shows their messages afterwards.
    s32 first = MainScreen;
    if (s && s->isEndingPending()) {
        setPages(getText("CONGRATSMENU_NORMAL_TEXT", loc::Menu));
        first = GameCompletedScreen;
    } else if (s && s->isFullCompletionPending()) {
        setPages(getText("CONGRATSMENU_TEXT", loc::Menu));
        first = FullCompletionScreen;
    } else if (s && s->isNewBonusAvailable()) {
        setPages(getText("BONUS_UNLOCK", loc::Menu));
        first = BonusUnlockedScreen;
    } else if (reason == main::AfterSplash) {
        if (openLevelScreen) {
            // Exactly one profile, already selected, needs no choice and leads straight to the
            // main screen. With none or several, the player goes to the chooser.
            first = LevelScreen;
        } else if (profile::countProfiles() == 1 && currentSlot() >= 0 && currentSlot() <= 3) {
            first = MainScreen;
        } else {
            // The chooser starts on the profile played last.
            chooserSlot_ = currentSlot();
            // With no profile selected the chooser hides its back button, so the player cannot
            // leave it without picking one. fillProfileScreen falls back on chooserSlot_ for the
            // starting selection.
            profile::setCurrentSlot(levels::noProfile);
            first = ProfileScreen;
        }
    } else if (reason == main::AfterLevel) {
        if (s && s->wildcardUsed) {
            s->wildcardUsed = 0;
            setPages(getText("WILDCARD_USED", loc::Menu));
            first = WildcardUsedScreen;
        } else if (s && s->wildcardRetrieved) {
            s->wildcardRetrieved = 0;
            setPages(getText("WILDCARD_RETRIEVED", loc::Menu));
            first = WildcardRetrievedScreen;
        } else {
            first = LevelScreen;
        }
    } else if (reason == main::AfterCredits) {
        first = OptionsScreen;
    }
    // Starts fully black; fadeDown uncovers the screen step by step in update. The music volume
    // must match this start, so it is zero if it is to rise with the picture.
    fade_ = 255;
    setMusicVolume(musicFadeInPending_ ? 0.0f : musicOption());
    if ((reason == main::AfterLevel || reason == main::AfterCredits) && s && s->musicOn &&
        sound()) {
        sound()->playMusic(audio::Title);
    }
    // Runs before the first screen is built so that the tab already fits the current level.
    // Opening the level screen later keeps whichever tab it finds.
    selectCurrentLevelButton(true);
    // The first screen is set directly instead of through goTo, since there is no earlier screen
    // whose items would have to leave.
    screen_ = first;
    buildScreen(false);
    if (owner_) {
        owner_->state = main::Menu;
    }
}

void PemoMenu::update(float dt) {
    if (currentShoebox_) {
        currentShoebox_->update(dt);
    }
    // The music follows the fade until the fade reaches zero. After that the volume is left alone,
    // so that changes made in the options hold.
    if (musicFadeInPending_) {
        musicFromFade();
        if (std::clamp(fade_, 0, 255) == 0) {
            musicFadeInPending_ = false;
        }
    }
    // Tab means the next tab and Shift with Tab the previous one. Both are updated on each frame
    // whatever the screen, though only the level screen reads them, so their state is current when
    // it opens.
    const bool shift = kx::input::getKeyState(port::win::VK_SHIFT).down;
    const bool tabDown = kx::input::getKeyState(port::win::VK_TAB).down;
    prevTabKey_.update(tabDown && shift);
    nextTabKey_.update(tabDown && !shift);
    if (screen_ == LevelScreen) {
        tabKeys();
    }
    // The key that ended name entry must not also act on the menu.
    if (nameEntry_.ignoresKeys()) {
        nameEntry_.clearIgnore();
        if (!nameEntry_.isActive()) {
            skipInputOnce();
        }
    }
    nameEntry_.step();
    // Screens 8 and 9 list no back button, which alone answers the menu kit's
    // back input; their back rules are run from here.
    input::InputController* input = getMenuServices().input;
    // Taken before Menu::update, because a button pressed during that call can start a transition
    // and change the conditions tested here. The action itself waits until the kit has finished
    // its own step.
    const bool backHere = (screen_ == EraseScreen || screen_ == LockedWorldScreen) && isSettled() &&
                          transition_ == Idle && input &&
                          input->button(input::Button::menuBack).pressed;
    Menu::update();
    if (backHere) {
        onBack(nullptr);
    }
    // Read after the kit has moved the items and before the screen's own step. A goTo below that
    // must not wait for items sets it to true by hand.
    bool idle = isSettled();
    switch (screen_) {
        case MainScreen:
            refreshAchievementsButton();
            fadeDown();
            break;
        case OptionsScreen:
            // The panel reports its end through result, which is reset as it is read; otherwise
            // the next frame would act on it again. idle is forced to true, so the change to the
            // next screen happens in this same frame.
            if (optionsMenu_ && optionsMenu_->result == OptionsBack) {
                optionsMenu_->result = OptionsIdle;
                goTo(MainScreen);
                idle = true;
            } else if (optionsMenu_ && optionsMenu_->result == OptionsCredits) {
                optionsMenu_->result = OptionsIdle;
                // The credits screen raises the fade until it is black. It has to start from zero,
                // or a fade left from entering would cut the darkening short.
                fade_ = 0;
                goTo(CreditsScreen);
                idle = true;
            } else if (optionsMenu_) {
                optionsMenu_->update();
            }
            fadeDown();
            break;
        case WorldScreen:
        case EraseScreen:
            // No overlay is drawn here, so a fade still under way would show
            // again, half done, on the next screen: it ends here unseen.
            fade_ = 0;
            break;
        case ExitScreen:
        case CreditsScreen:
            // The fade climbs first and the flow changes only when it is full: with a fade speed
            // of 15 it takes 17 steps to reach 255, and the next update hands over. screen_
            // becomes NoScreen before that, so this branch does not run twice. Returning early
            // keeps transitionStep away from these two screens.
            if (fade_ >= 255) {
                const s32 target = screen_ == ExitScreen ? main::Quit : main::Credits;
                if (screen_ == ExitScreen && sound()) {
                    sound()->stopMusic();
                }
                screen_ = NoScreen;
                traceScreen();
                if (owner_) {
                    owner_->setState(main::FlowState(target));
                }
            } else {
                fadeUp();
            }
            musicFromFade();
            return;
        case LevelStartScreen: levelStartStep(); return;
        default: fadeDown(); break;
    }
    // Swapping before the items have settled would cut off their movement.
    if (idle) {
        transitionStep();
    }
}

// The drawing order sets what covers what: scenery, particles rendered with 6, menu items, the
// options panel, particles rendered with 5, and last the black overlay over all of it. Everything
// after the scenery lies between beginHud and endHud.
void PemoMenu::render() {
    if (currentShoebox_) {
        currentShoebox_->renderBackground();
        currentShoebox_->renderForeground();
    }
    kx::engine::renderer::Renderer* r = kx::engine::renderer::Renderer::getInstance();
    if (r) {
        r->beginHud();
    }
    if (particles()) {
        particles()->render(6);
    }
    Menu::render();
    if (screen_ == OptionsScreen && optionsMenu_) {
        optionsMenu_->render();
    }
    if (particles()) {
        particles()->render(5);
    }
    // The flight uses negative fade values, which become zero here and draw no overlay.
    const s32 alpha = std::clamp(fade_, 0, 255);
    const bool noFade = screen_ == WorldScreen || screen_ == LevelTextScreen ||
                        screen_ == EraseScreen || screen_ == LockedWorldScreen ||
                        screen_ == LockedBonusScreen;
    if (fadeOverlay_ && alpha > 0 && !noFade) {
        fadeOverlay_->render({0, 0, 0, u8(alpha)});
    }
    if (r) {
        r->endHud();
    }
}

void PemoMenu::onResize() {
    // Runs the full rebuild only when the size really changed, since it loads all the sceneries
    // again. The layout must be computed before placeItems, which positions the items from it, and
    // the options panel places its own items last.
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    if (W == lastScreenWidth_ && H == lastScreenHeight_) {
        return;
    }
    lastScreenWidth_ = W;
    lastScreenHeight_ = H;
    loadWorldScenery();
    buildLayout();
    placeItems();
    if (optionsMenu_) {
        optionsMenu_->layout();
    }
}

// ---- Screens ---------------------------------------------------------------

void PemoMenu::goTo(s32 screen) {
    // Only the target is recorded here; screen_ keeps its old value until the items have left and
    // transitionStep takes over. Code that runs after goTo in the same call still sees the old
    // screen.
    nextScreen_ = screen;
    buildScreen(true);
}

void PemoMenu::traceScreen() {
    if (screen_ != tracedScreen_) {
        tracedScreen_ = screen_;
        main::trace("screen", screen_);
    }
}

void PemoMenu::transitionStep() {
    // An opening that has settled makes the screen idle. A closing that has settled is followed at
    // once by the opening of nextScreen_, so a screen change takes two passes through here.
    if (transition_ == Opening) {
        transition_ = Idle;
        nextScreen_ = NoScreen;
        main::trace("settled", screen_);
    } else if (transition_ == Closing) {
        // textPageStep sends the title and the text block off with playFromLeft. Setting them up
        // again restores their usual sides, right for the title and left for the block, before the
        // next page is filled in.
        if (screen_ == LevelTextScreen || screen_ == WildcardUsedScreen ||
            screen_ == WildcardRetrievedScreen) {
            setupTextScreen();
        }
        // Kept so that the main screen can select the button the player came from.
        previousScreen_ = screen_;
        screen_ = nextScreen_;
        buildScreen(false);
    }
}

// Only says which items belong to a screen, without touching their contents. Closing, opening and
// resizing all use it, so a new screen needs its entry here as well as in fillScreenItems if it
// shows changing data.
void PemoMenu::listScreenItems(s32 screen) {
    auto addBlock = [this] {
        addItem(&textTitle_);
        addItem(&textBlock_);
    };
    switch (screen) {
        case MainScreen:
            addItem(&title_);
            for (MenuSprite& b : mainButtons_) {
                addItem(&b);
            }
            break;
        case ProfileScreen:
            addItem(&profileHeader_);
            for (s32 i = 0; i < 4; ++i) {
                addItem(&profileButtons_[size_t(i)]);
                addItem(&renameButtons_[size_t(i)]);
                addItem(&eraseButtons_[size_t(i)]);
            }
            addBackButton();
            break;
        case OptionsScreen:
            // Without an options menu the screen is only a way back.
            if (!optionsMenu_) {
                addBackButton();
            }
            break;
        case WorldScreen:
            addItem(&worldHeader_);
            for (MenuSprite& b : worldButtons_) {
                addItem(&b);
            }
            addBackButton();
            break;
        case LevelScreen:
            addItem(&levelHeader_);
            addItem(&levelPanel_);
            addItem(&controlsTip_);
            for (MenuSprite& t : tabs_) {
                addItem(&t);
            }
            for (MenuSprite& b : levelButtons_) {
                addItem(&b);
            }
            addBackButton();
            break;
        case LevelTextScreen:
            addBackButton();
            addBlock();
            break;
        case EraseScreen:
            addItem(&eraseHeader_);
            addItem(&eraseYes_);
            addItem(&eraseNo_);
            break;
        case LockedBonusScreen:
            addItem(&joinButton_);
            addBackButton();
            addBlock();
            break;
        case LockedWorldScreen:
        case FullCompletionScreen:
        case GameCompletedScreen:
        case BonusUnlockedScreen:
        case WildcardUsedScreen:
        case WildcardRetrievedScreen: addBlock(); break;
        default: break;
    }
}

// Brings the listed items up to date with the profile and the progress. Closing skips this, so a
// screen that is leaving keeps the text the player last saw.
void PemoMenu::fillScreenItems(s32 screen) {
    switch (screen) {
        case MainScreen:
            refreshAchievementsButton();
            refreshWelcome();
            selectItem(&mainButtons_[previousScreen_ == ProfileScreen   ? ProfilesButton
                                     : previousScreen_ == OptionsScreen ? OptionsButton
                                                                        : StartButton],
                       false);
            break;
        case ProfileScreen: fillProfileScreen(); break;
        case WorldScreen: openWorldScreen(); break;
        // The tab is kept as it is. If the current level lies on another tab, the first button of
        // the shown one is tried instead.
        case LevelScreen: selectCurrentLevelButton(false); break;
        case LockedBonusScreen:
            fillTextScreen(screen);
            joinButton_.setEnabled(isJoinPossible());
            break;
        case LevelTextScreen:
        case LockedWorldScreen:
        case FullCompletionScreen:
        case GameCompletedScreen:
        case BonusUnlockedScreen:
        case WildcardUsedScreen:
        case WildcardRetrievedScreen: fillTextScreen(screen); break;
        case OptionsScreen:
            if (optionsMenu_) {
                optionsMenu_->open(true);
            }
            break;
        case LevelStartScreen:
            // Starts the flight: levelStartStep reads -2 as under way. Opening this screen again
            // would start it anew.
            fade_ = -2;
            if (particles()) {
                particles()->setStateByName("cursor", 1);
            }
            break;
        // The answer that changes nothing is preselected, so a hasty second confirm does not erase
        // the profile.
        case EraseScreen: selectItem(&eraseNo_, false); break;
        default: break;
    }
}

// Lists screen_ in both directions: when closing this is still the old screen, whose items must be
// present to move out. The order is list, fill, stagger, then start the movement, because the
// later steps work on the listed items.
void PemoMenu::buildScreen(bool closing) {
    clearItems();
    listScreenItems(screen_);
    // A selection left from another screen (the current level's button, chosen
    // at entry) must not take the confirm of this one.
    const std::vector<MenuSprite*>& items = getItems();
    if (getSelected() && std::find(items.begin(), items.end(), getSelected()) == items.end()) {
        selectItem(nullptr, false);
    }
    // The profile screen hides the back button while no profile is chosen;
    // every other screen shows it.
    if (MenuSprite* back = getBackButton(); back && screen_ != ProfileScreen) {
        back->setVisible(true);
    }
    if (!closing) {
        fillScreenItems(screen_);
    }
    // The profile and level screens set their own delays by row during setup, and a general
    // stagger would overwrite them.
    if (screen_ != ProfileScreen && screen_ != LevelScreen) {
        staggerItems();
    }
    if (closing) {
        close();
    } else {
        open();
    }
    transition_ = closing ? Closing : Opening;
    traceScreen();
}

// Handles the confirm for text screens, where it turns a page or closes a message instead of
// pressing a button. False leaves the confirm to the selected item.
bool PemoMenu::handleConfirm() {
    switch (screen_) {
        case LockedWorldScreen:
            cue("positive-bleep");
            // The same screen shows both a locked world and a level that failed to start, and the
            // flag tells where to return. It may be cleared right after goTo, because closing does
            // not fill the title again.
            goTo(levelFailed_ ? LevelScreen : WorldScreen);
            levelFailed_ = false;
            return true;
        case FullCompletionScreen:
        case GameCompletedScreen:
        case BonusUnlockedScreen: noticeStep(screen_); return true;
        case LevelTextScreen:
        case WildcardUsedScreen:
        case WildcardRetrievedScreen: textPageStep(screen_); return true;
        default: return false;
    }
}

// Records that a notice was shown and saves that, then leads on to a waiting wildcard message or
// to the normal screen. Without the mark the same notice would come up at the next entry.
void PemoMenu::noticeStep(s32 screen) {
    cue("positive-bleep");
    SaveData* s = save();
    if (s) {
        if (screen == GameCompletedScreen) {
            if (!s->gameCompleted) {
                s->markGameCompleted();
            }
            s->save();
        } else if (screen == FullCompletionScreen) {
            // When a returned wildcard is still to be announced, full completion is left pending
            // on purpose. The wildcard message follows, and textPageStep then sees the pending
            // state, marks it and leads to the main screen instead of the level screen.
            if (!s->wildcardRetrieved) {
                s->markFullCompletionShown();
                s->save();
            }
        } else {
            s->markBonusAnnounced(s->getCurrentLevel().world);
            s->save();
        }
    }
    // Each flag is cleared as its message is queued, so the message appears once. Only one of the
    // two is handled here, with the used wildcard first.
    if (s && s->wildcardUsed) {
        s->wildcardUsed = 0;
        setPages(getText("WILDCARD_USED", loc::Menu));
        goTo(WildcardUsedScreen);
    } else if (s && s->wildcardRetrieved) {
        s->wildcardRetrieved = 0;
        setPages(getText("WILDCARD_RETRIEVED", loc::Menu));
        goTo(WildcardRetrievedScreen);
    } else {
        goTo(screen == FullCompletionScreen ? MainScreen : LevelScreen);
    }
}

void PemoMenu::textPageStep(s32 screen) {
    cue("positive-bleep");
    textTitle_.playFromLeft();
    textBlock_.playFromLeft();
    // pageOffset_ counts lines, not pages. With 20 lines and 12 per page, the first confirm moves
    // it from 0 to 12; at the second, 24 is past the end and the text is finished. Going to the
    // same screen again closes it and opens it with the new lines.
    if (pageOffset_ + pageLines < s32(pages_.size())) {
        pageOffset_ += pageLines;
        goTo(screen);
        return;
    }
    // The level's text comes before the level itself, so its last page leads into the flight. The
    // wildcard messages lead back to the menu.
    if (screen == LevelTextScreen) {
        goTo(LevelStartScreen);
        return;
    }
    SaveData* s = save();
    if (s && s->isFullCompletionPending()) {
        s->markFullCompletionShown();
        s->save();
        goTo(MainScreen);
    } else {
        goTo(LevelScreen);
    }
}

// Serves both the back button and the call from update, which passes null, so the argument is left
// unused.
void PemoMenu::onBack(MenuSprite*) {
    switch (screen_) {
        case ProfileScreen:
            // Without a chosen profile there is no main screen to go back to: the sound refuses
            // and the chooser stays.
            if (currentSlot() >= 4) {
                cue("negative-bleep");
                return;
            }
            cue("negative-bleep");
            goTo(MainScreen);
            return;
        case OptionsScreen:
            // Settings changed in the options are written to the profile when the player leaves
            // them this way.
            if (save()) {
                save()->save();
            }
            cue("negative-bleep");
            goTo(MainScreen);
            return;
        case WorldScreen:
            cue("negative-bleep");
            goTo(MainScreen);
            return;
        case LevelScreen:
            cue("negative-bleep");
            goTo(WorldScreen);
            return;
        case LockedBonusScreen:
            cue("negative-bleep");
            goTo(LevelScreen);
            return;
        case LevelTextScreen:
            cue("negative-bleep");
            if (pageOffset_ >= pageLines) {
                pageOffset_ -= pageLines;
                goTo(LevelTextScreen);
            } else {
                goTo(LevelScreen);
            }
            return;
        case EraseScreen:
            cue("negative-bleep");
            goTo(ProfileScreen);
            return;
        case LockedWorldScreen:
            cue("negative-bleep");
            goTo(levelFailed_ ? LevelScreen : WorldScreen);
            levelFailed_ = false;
            return;
        default: return;
    }
}

// ---- Setting items up ------------------------------------------------------

FrameImage* PemoMenu::getFrameImage(const std::string& name) {
    auto it = frameImages_.find(name);
    return it == frameImages_.end() ? nullptr : it->second.get();
}

void PemoMenu::loadFrameImages() {
    // Passes plain pointers for loading in place; ownership stays with frameImages_.
    std::map<std::string, FrameImage*> images;
    for (auto& [name, image] : frameImages_) {
        images[name] = image.get();
    }
    loadImages(images);
}

void PemoMenu::unloadScreens() {
    // The list is emptied first, so the menu does not step or draw items whose texts and pictures
    // are released below.
    clearItems();
    for (MenuSprite* item : std::initializer_list<MenuSprite*>{
             &title_, &profileHeader_, &eraseHeader_, &eraseYes_, &eraseNo_, &worldHeader_,
             &levelHeader_, &levelPanel_, &controlsTip_, &textTitle_, &textBlock_, &joinButton_}) {
        item->releaseText();
    }
    for (auto& [name, image] : frameImages_) {
        // The arrow resets the picture inside, not the unique_ptr: the objects stay in the map for
        // the next loadFrameImages.
        image->reset();
    }
    layoutBuilt_ = false;
}

// Fills one table of positions: 0 to 4 main buttons, 5 to 8 profile names, 9 to 12 rename, 13 to
// 16 erase, 17 to 20 worlds, 21 the text panel, 22 and 23 the yes and no buttons. The setup
// functions rely on these numbers.
void PemoMenu::buildLayout() {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    const s32 a = cfg::getInteger("pemo.menu.text_block_spacing");
    const s32 bw = buttonWidth(), bh = buttonHeight();
    const s32 sq = widthOf(getFrameImage("square_button"));
    const s32 x = (W - bw) / 2 - 3;
    // Centres four rows vertically. With H = 768, a spacing of 60 and buttons 48 high, y0 is (768
    // - 180 - 48) / 2 = 270 and the rows stand at 270, 330, 390 and 450. The fifth main button
    // follows below at 510.
    const s32 y0 = (H - 3 * a - bh) / 2;
    for (s32 k = 0; k < 5; ++k) {
        layout_[size_t(k)] = {x, y0 + k * a};
    }
    // Centres a profile row made of the name button and two squares. The 8 pixels are the two gaps
    // of 4: the name starts at o - 3 and ends at o + bw - 3, and rename starts at o + bw + 1.
    const s32 o = (W - 2 * sq - bw - 8) / 2;
    for (s32 i = 0; i < 4; ++i) {
        layout_[size_t(5 + i)] = {o - 3, y0 + i * a};
        layout_[size_t(9 + i)] = {o + bw + 1, y0 + i * a};
        layout_[size_t(13 + i)] = {o + bw + sq + 5, y0 + i * a};
        layout_[size_t(17 + i)] = {x, y0 + i * a};
    }
    const FrameImage* panel = getFrameImage("text_panel");
    layout_[21] = {(W - widthOf(panel)) / 2, (H - heightOf(panel)) / 2};
    layout_[22] = {x, (H - a - bh) / 2};
    layout_[23] = {x, (H - a - bh) / 2 + a};
    layoutBuilt_ = true;
}

// Relies on the loaded frame pictures and on layout_. It leaves the item list empty of the back
// button that setupProfileScreen adds for a moment, so callers list a screen only afterwards.
void PemoMenu::setupScreens() {
    setupMainScreen();
    setupProfileScreen();
    setupEraseScreen();
    setupWorldScreen();
    setupLevelScreen();
    setupTextScreen();
}

void PemoMenu::setupMainScreen() {
    setupHeader(title_, "", FromRight);
    for (s32 k = 0; k < 5; ++k) {
        setupButton(mainTextIds[k], mainButtons_[size_t(k)], layout_[size_t(k)], FromLeft,
                    loc::Menu);
    }
    refreshWelcome();
}

void PemoMenu::setupProfileScreen() {
    setupHeader(profileHeader_, "PROFILESELECTMENU_TITLE", FromRight);
    profileHeader_.setStartDelay(0);
    const s32 stagger = cfg::getInteger("pemo.menu.anim_stagger");
    FrameImage* square = getFrameImage("square_button");
    for (s32 i = 0; i < 4; ++i) {
        setupButton("", profileButtons_[size_t(i)], layout_[size_t(5 + i)], FromLeft, loc::Menu);
        setupImageItem(layout_[size_t(9 + i)], FromLeft, renameButtons_[size_t(i)], square, true,
                       true);
        setupImageItem(layout_[size_t(13 + i)], FromLeft, eraseButtons_[size_t(i)], square, true,
                       true);
        for (MenuSprite* item :
             {&profileButtons_[size_t(i)], &renameButtons_[size_t(i)], &eraseButtons_[size_t(i)]}) {
            // The rows come in one after another: with a stagger of 50 the delays are 50, 100, 150
            // and 200, and the back button follows at 250. The three items of a row share one
            // delay and move together.
            item->setStartDelay((i + 1) * stagger);
        }
    }
    // The back button is added only to reach it and set its delay. clearItems then takes it off
    // the list, which listScreenItems fills later.
    addBackButton()->setStartDelay(5 * stagger);
    clearItems();
}

void PemoMenu::setupEraseScreen() {
    setupHeader(eraseHeader_, "ERASEMENU_TITLE", FromRight);
    setupButton("MENU_YES", eraseYes_, layout_[22], FromLeft, loc::Menu);
    setupButton("MENU_NO", eraseNo_, layout_[23], FromLeft, loc::Menu);
}

void PemoMenu::setupWorldScreen() {
    setupHeader(worldHeader_, "WORLDMENU_TITLE", FromRight);
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        // Worlds count from 1, so 16 + w gives the places 17 to 20.
        setupButtonWithAttachment(worldTextIds[w - 1], worldButtons_[size_t(w - 1)],
                                  layout_[size_t(16 + w)], FromLeft, loc::Menu, true);
    }
}

void PemoMenu::setupLevelScreen() {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    FrameImage* panel = getFrameImage("level_panel");
    FrameImage* tab = getFrameImage("tab");
    const s32 pw = widthOf(panel), ph = heightOf(panel);
    const s32 px = (W - pw) / 2, py = (H - ph) / 2;
    setupHeader(levelHeader_, "LEVELMENU_TITLE", FromRight);
    setupImageItem({px, py}, FromLeft, levelPanel_, panel, false, true);
    // Centred under the panel: on a narrow screen the back button stands at its left.
    setupLabel(FromLeft, {px, (H + ph) / 2 + 10}, controlsTip_, {pw, 40}, "LEVELMENU_CONTROLS_TIP",
               res::SmallFont, glyph::Center);
    const s32 tw = widthOf(tab), th = heightOf(tab);
    // The three tabs are centred as one strip and stand on the lower edge of the panel. With a
    // panel 600 wide and tabs of 150, the strip starts 75 pixels inside it.
    const s32 tx = px + (pw - 3 * tw) / 2;
    for (s32 t = 0; t < tabCount; ++t) {
        setupTextItem({tx + t * tw, py + ph - th}, tab, tabs_[size_t(t)], FromLeft, res::SmallFont,
                      true, 1);
        tabs_[size_t(t)].setLine(0, getText(tabTextIds[t], loc::Menu));
        tabs_[size_t(t)].setHAlign(glyph::Center);
        tabs_[size_t(t)].setVAlign(glyph::Center);
    }
    // The buttons have to exist with their pictures and states before selectTab shows those of the
    // current tab and hides the rest.
    buildLevelButtons();
    selectTab(tab_, false);
}

void PemoMenu::setupTextScreen() {
    const s32 gs = glyphSetByName(cfg::getString("pemo.menu.text_screen.glyphset"));
    setupHeader(textTitle_, "", FromRight);
    setupTextItem(layout_[21], getFrameImage("text_panel"), textBlock_, FromLeft, gs, false,
                  pageLines);
    const s32 h = alignment("pemo.menu.text_screen.text_alignment.horizontal");
    const s32 v = alignment("pemo.menu.text_screen.text_alignment.vertical");
    // The name in the configuration may be unknown or belong to the other axis. In that case the
    // alignment from the item's own setup stays.
    if (glyph::isHorizontalAlignment(h)) {
        textBlock_.setHAlign(h);
    }
    if (glyph::isVerticalAlignment(v)) {
        textBlock_.setVAlign(v);
    }
    textBlock_.setTextOffset(cfg::getPoint("pemo.menu.text_screen.text_offset"));
    textBlock_.setTextColor(cfg::getColor("pemo.menu.text_screen.text_color"));
    textBlock_.setShadowColor(cfg::getColor("pemo.menu.text_screen.shadow_color"));
    textBlock_.setShadowOffset(NormalStyle, cfg::getPoint("pemo.menu.text_screen.shadow_offset"));
    const FrameImage* panel = getFrameImage("text_panel");
    // Centred under the text panel, then shifted by the configured offsets, so it follows the
    // panel when the screen size changes.
    const Point2 join{
        (main::getScreenWidth() - buttonWidth()) / 2 +
            cfg::getInteger("pemo.menu.join_button.offset_x"),
        layout_[21].y + heightOf(panel) + cfg::getInteger("pemo.menu.join_button.offset_y")};
    setupButton("JOIN_BUTTON", joinButton_, join, FromBottom, loc::Menu);
}

void PemoMenu::placeItems() {
    // The texts, images and positions all follow the layout: set everything up
    // again and show the screen that was up.
    setupScreens();
    clearItems();
    listScreenItems(screen_);
    // The options (and a controls menu or key wait inside them) keep their state;
    // onResize lays them out again.
    fillScreenItems(screen_ == LevelStartScreen || screen_ == OptionsScreen ? NoScreen : screen_);
    // The items were already on screen before the resize, so they go straight to their places
    // instead of moving in again.
    for (MenuSprite* item : getItems()) {
        item->setPhase(Shown);
    }
    // A name being typed stays in its button, the other buttons stay off.
    if (screen_ == ProfileScreen && nameEntry_.isActive()) {
        // Must follow fillScreenItems, which has just written the stored names and enabled every
        // profile button.
        const s32 slot = nameEntry_.getSlot();
        setProfileButtonsEnabled(false);
        profileButtons_[size_t(slot)].setEnabled(true);
        profileButtons_[size_t(slot)].setLine(0, nameEntry_.label());
        selectItem(&profileButtons_[size_t(slot)], false);
    }
    layoutBackButton();
}

void PemoMenu::fillTextScreen(s32 screen) {
    std::wstring title;
    switch (screen) {
        case LevelTextScreen:
            title = save() ? getText(levelTexts_.getTitle(save()->getCurrentLevel()), loc::Helptext)
                           : L"";
            break;
        case LockedWorldScreen:
            title = getText(levelFailed_ ? "TITLE_LEVEL_FAILED" : "TITLE_LOCKED", loc::Menu);
            break;
        case LockedBonusScreen: title = getText("TITLE_LOCKED", loc::Menu); break;
        case WildcardUsedScreen: title = getText("WILDCARD_USED_TITLE", loc::Menu); break;
        case WildcardRetrievedScreen: title = getText("WILDCARD_RETRIEVED_TITLE", loc::Menu); break;
        default: title = getText("CONGRATSMENU_TITLE", loc::Menu); break;
    }
    textTitle_.setLine(0, title);
    // Every line of the block is written, with empty text beyond the end, so that nothing of a
    // longer page before it remains visible.
    for (s32 j = 0; j < pageLines; ++j) {
        const size_t k = size_t(pageOffset_ + j);
        textBlock_.setLine(j, k < pages_.size() ? pages_[k] : L"");
    }
}

// Turns a text into one flat list of lines in which page n starts at line n * pageLines. If the
// first page has 9 lines and the second 5, the first is padded to 12 and the list ends with 17
// lines, which textPageStep counts as two pages. An empty text leaves the list empty and the block
// blank.
void PemoMenu::setPages(const std::wstring& text) {
    pages_.clear();
    pageOffset_ = 0;
    if (text.empty()) {
        return;
    }
    const s32 width = cfg::getInteger("pemo.menu.text_screen.available_width");
    const glyph::GlyphSet* set =
        res::getGlyphSet(glyphSetByName(cfg::getString("pemo.menu.text_screen.glyphset")));
    std::vector<std::wstring> pages;
    // The font splits the text by width and by the height of one page. Without a font the text is
    // taken as a single page, broken only at its own line ends.
    if (set) {
        set->splitIntoPages(text, pages, width,
                            pageLines * (s32(set->lineHeight) + s32(set->lineSpacing)), 0, 0, 0, 0,
                            true);
    } else {
        pages.push_back(text);
    }
    for (const std::wstring& page : pages) {
        std::vector<std::wstring> lines = kx::str::split(page, L"\n", true);
        while (!lines.empty() && kx::str::isBlank(lines.back())) {
            lines.pop_back();
        }
        // A page that would not fit is cut, so the pages stay 12 lines apart.
        lines.resize(size_t(pageLines));
        pages_.insert(pages_.end(), lines.begin(), lines.end());
    }
    // The padding of the last page is taken off again. Otherwise a text that ends in blank pages
    // would ask for extra confirms.
    while (!pages_.empty() && kx::str::isBlank(pages_.back())) {
        pages_.pop_back();
    }
}

void PemoMenu::refreshAchievementsButton() {
    port::steam::Utils* utils = port::steam::utils();
    port::steam::User* user = port::steam::user();
    // The main screen asks again on each frame, so the button follows the Steam overlay and the
    // login as they come and go.
    mainButtons_[AchievementsButton].setEnabled(utils && utils->isOverlayEnabled() && user &&
                                                user->loggedOn());
}

bool PemoMenu::isJoinPossible() const {
    port::steam::Utils* utils = port::steam::utils();
    return utils && utils->isOverlayEnabled() && port::steam::friends();
}

// ---- Music and level play hooks --------------------------------------------

void PemoMenu::playLevelMusic(const LevelId& id) {
    if (id.kind != levels::Main && id.kind != levels::Bonus) {
        return;
    }
    const std::string music = levelTexts_.getMusic(id);
    // Without a piece of its own for the level, or with music switched off, whatever is playing is
    // left alone. The volume is set to the player's option before the new piece starts.
    if (!music.empty() && save() && save()->musicOn && sound()) {
        sound()->setVolume(audio::Music, musicOption());
        sound()->playMusicByName(music);
    }
}

void PemoMenu::playWorldAmbience(s32 world) {
    if (world >= 1 && world <= levels::worldCount && sound()) {
        sound()->playAmbience(audio::Ambience(world - 1));
    }
}

void PemoMenu::detachShoeboxParticles() {
    // Takes the effects from the sceneries but keeps the sceneries themselves, so one can still be
    // drawn while a level loads.
    for (auto& box : worldShoeboxes_) {
        if (box) {
            box->removeParticleEffects();
        }
    }
}

// ---- Scenery and the flight into a level -----------------------------------

void PemoMenu::deleteShoeboxes(bool keepCurrent) {
    // Effects are removed before a scenery is destroyed. With keepCurrent the shown one survives,
    // because it stays on screen until the fade is black. Without it currentShoebox_ is cleared as
    // well, since it only points into worldShoeboxes_.
    for (auto& box : worldShoeboxes_) {
        if (box && (!keepCurrent || box.get() != currentShoebox_)) {
            box->removeParticleEffects();
            box.reset();
        }
    }
    if (!keepCurrent) {
        currentShoebox_ = nullptr;
    }
}

void PemoMenu::loadWorldScenery() {
    deleteShoeboxes(false);
    if (particles()) {
        // The effect is looked up by name later, so the old one has to go before a new one is
        // made.
        particles()->destroyEffectsByName("world_switch");
    }
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    // The configured distances are meant for a height of 576: at 1152 the scale is 2. A height of
    // zero counts as 1, which keeps the scale positive.
    const float scale = float(std::max(H, 1)) / 576.0f;
    if (particles()) {
        particles()->createEffect(paths::getBasePath() + "fx/particles/effects/world_switch.xml",
                                  nullptr, 1.0f, ~0u);
        particles()->setStateByName("world_switch", 1);
    }
    flight_.easeDistance = cfg::getReal("pemo.menu.camera.ease_distance") * scale;
    flight_.speed = 0.5f;
    // The flight starts where the camera looks now, so the camera has to be in its menu position
    // when this runs.
    flight_.startY =
        owner_ && owner_->activeCamera ? owner_->activeCamera->getTarget().y : -H / 2.0f;
    flight_.targetY = cfg::getReal("pemo.menu.camera.target_y") * scale;
    flight_.acceleration = cfg::getReal("pemo.menu.camera.acceleration");
    minSpeed_ = cfg::getReal("pemo.menu.camera.min_speed");
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        auto box = std::make_unique<shoebox::Shoebox>();
        // A scenery that fails to load leaves its place null. The menu then runs without a
        // backdrop for that world, and update and render check for that.
        if (box->load(paths::getBasePath() + "menu/menu_" + worldNames[w - 1] + ".xml", float(W),
                      float(H), scale)) {
            worldShoeboxes_[size_t(w - 1)] = std::move(box);
        }
    }
    currentShoebox_ = worldShoeboxes_[size_t(displayedWorld_ - 1)].get();
}

// One step per update, controlled by fade_: -2 while the camera flies, -1 on arrival, 0 for
// loading the level, 1 to 254 while the picture darkens, and 255 to start play. Arrival turns to 0
// within the same call, and the load waits for the next one.
void PemoMenu::levelStartStep() {
    // A shared_ptr of its own keeps this camera alive to the end of the step, even if loading a
    // level replaces the owner's camera.
    std::shared_ptr<kx::engine::scene::Camera> camera = owner_ ? owner_->activeCamera : nullptr;
    if (!camera || !kx::engine::renderer::Renderer::getInstance()) {
        return;
    }
    kx::math::Vector3 target = camera->getTarget();
    kx::math::Vector3 position = camera->getPosition();
    // The flight is paced for 60 frames a second, whatever the real rate; a
    // broken configuration still arrives, never stalls or jumps past.
    const float frames = std::clamp(kx::dxut::getElapsedTime() * 60.0f, 0.0f, 4.0f);
    const float span = flight_.startY - flight_.targetY;
    // Below 1 the easing would work backwards, slowing at the start and speeding up at the end.
    // Such values, and those that are not finite, give a steady flight instead.
    const float accel = std::isfinite(flight_.acceleration) && flight_.acceleration >= 1.0f
                            ? std::min(flight_.acceleration, 4.0f)
                            : 1.0f;
    const float minSpeed = std::isfinite(minSpeed_) && minSpeed_ > 0.1f ? minSpeed_ : 0.1f;
    const float maxSpeed = std::max(span, 1.0f);
    float y = target.y;
    if (fade_ < 0 && span > 0.0f) {
        // The speed grows near the start, falls near the end and stays constant between them.
        // Flying from 300 to -300 with an ease distance of 100, it grows above 200 and falls below
        // -200.
        if (flight_.startY - y < flight_.easeDistance) {
            flight_.speed *= accel;
        } else if (y - flight_.targetY < flight_.easeDistance) {
            flight_.speed /= accel;
        }
        // The lower limit keeps the slowing camera moving until it arrives. The upper one is the
        // whole distance.
        flight_.speed =
            std::clamp(std::isfinite(flight_.speed) ? flight_.speed : minSpeed, minSpeed, maxSpeed);
        // Even when no time has passed, a quarter of a frame is flown. Target and position move by
        // the same amount, so the direction of view is kept.
        const float step = flight_.speed * std::max(frames, 0.25f);
        target.y -= step;
        position.y -= step;
        y = target.y;
    }
    // The camera is put exactly on the goal, whatever the last step overshot. A distance of zero
    // or less arrives at once, which also keeps the division by span below away from zero.
    if (fade_ < 0 && (span <= 0.0f || flight_.targetY > y)) {
        fade_ = -1;
        target.y = position.y = flight_.targetY;
    } else if (fade_ < 0) {
        // The music fades with the distance left: half way down it plays at half the option
        // volume.
        setMusicVolume(std::clamp((y - flight_.targetY) / span, 0.0f, 1.0f) * musicOption());
    }
    if (fade_ == -1) {
        fade_ = 0;
    } else if (fade_ == 0) {
        // The flight has turned the volume down, so after stopping the music it is set back to the
        // player's option; otherwise the level's music would start silent.
        if (sound()) {
            sound()->stopMusic();
        }
        setMusicVolume(musicOption());
        const LevelId id = save() ? save()->getCurrentLevel() : levels::noLevel;
        // Packs the level into one number: kind 1, world 2, level 7 is written as 10207.
        main::trace("level", id.kind * 10000 + id.world * 100 + id.number);
        // The level load clears every particle effect: the sceneries let go of
        // theirs first, so that none keeps a pointer the load destroyed.
        deleteShoeboxes(true);
        detachShoeboxParticles();
        if (!levelControl_ || !levelControl_->loadLevel(id, false)) {
            // The level play may have asked to leave the level it never had;
            // the menu stays, with its scenery back, and tells why.
            if (owner_) {
                owner_->state = main::Menu;
            }
            // showLevelFailure moves the cameras back, so this must return before the end of the
            // step, where the flight position would be written over them.
            showLevelFailure();
            return;
        }
        // Only after a successful load, since the failure message still needs the texts and
        // pictures. Setting fade_ to 1 starts the darkening and keeps the load from running a
        // second time.
        unloadScreens();
        fade_ = 1;
    } else if (fade_ >= 255) {
        // The screen is now black, so the last scenery can go before play begins.
        deleteShoeboxes(false);
        if (owner_) {
            owner_->state = main::Play;
        }
        levelControl_->startLevel(false);
    } else if (fade_ > 0) {
        fade_ = std::clamp(fade_ + fadeOutSpeed_, 0, 255);
    }
    // Once play has begun the camera is no longer the menu's to move, and writing the flight
    // position would disturb the level's view.
    if (!owner_ || owner_->state != main::Play) {
        camera->target = target;
        camera->position = position;
        camera->needsUpdate = true;
        camera->update({});
    }
}

void PemoMenu::showLevelFailure() {
    // Back over the menu, where the player reads why the level did not start.
    if (owner_) {
        // Before the scenery is loaded, because loadWorldScenery takes the start of the next
        // flight from the camera's target.
        owner_->recentreCameras();
    }
    // The sceneries let go of their effects before the load.
    loadWorldScenery();
    flight_.speed = 0.5f;
    if (particles()) {
        particles()->setStateByName("cursor", 0);
    }
    // Set before buildScreen, which chooses the title by it. It also sends confirm and back to the
    // level screen instead of the world screen.
    levelFailed_ = true;
    // The flight stopped the menu's music for the level that never came.
    SaveData* data = save();
    if (data && data->musicOn && sound()) {
        sound()->playMusic(audio::Title);
    }
    setPages(getText("TEXT_LEVEL_FAILED", loc::Menu));
    fade_ = 0;
    // Set without goTo: the flight screen lists no items that would have to leave first.
    screen_ = LockedWorldScreen;
    buildScreen(false);
}

// ---- Profiles --------------------------------------------------------------

void PemoMenu::fillProfileScreen() {
    for (s32 i = 0; i < 4; ++i) {
        const std::wstring name = profile::getIdentity(i).name;
        profileButtons_[size_t(i)].setLine(
            0, name.empty() ? getText("EMPTY_PROFILE", loc::Menu) : name);
    }
    setProfileButtonsEnabled(true);
    // While no slot is selected, the one played last is used. If that is not a valid slot either,
    // no profile button is selected here.
    const s32 current = currentSlot() >= 0 && currentSlot() <= 3 ? currentSlot() : chooserSlot_;
    if (current >= 0 && current <= 3) {
        selectItem(&profileButtons_[size_t(current)], false);
    }
    updateBackButtonVisible();
}

void PemoMenu::updateBackButtonVisible() {
    if (MenuSprite* back = getBackButton()) {
        back->setVisible(currentSlot() >= 0 && currentSlot() <= 3);
    }
}

// Rename and erase need a named slot as well as enabled, and their pictures follow that state.
// During name entry everything is switched off first and the caller then enables the one button
// being typed in.
void PemoMenu::setProfileButtonsEnabled(bool enabled) {
    for (s32 i = 0; i < 4; ++i) {
        const bool on = enabled && !profile::getIdentity(i).name.empty();
        profileButtons_[size_t(i)].setEnabled(enabled);
        renameButtons_[size_t(i)].setEnabled(on);
        eraseButtons_[size_t(i)].setEnabled(on);
        auto attach = [this](MenuSprite& item, const char* image) {
            FrameImage* picture = getFrameImage(image);
            FrameImage* square = getFrameImage("square_button");
            // Centres the symbol on its square: a symbol of 32 pixels on a square of 48 stands 8
            // pixels in.
            item.setAttachment(picture, {(widthOf(square) - widthOf(picture)) / 2,
                                         (heightOf(square) - heightOf(picture)) / 2});
        };
        attach(renameButtons_[size_t(i)], on ? "edit" : "edit_disabled");
        attach(eraseButtons_[size_t(i)], on ? "off" : "off_disabled");
    }
}

void PemoMenu::refreshWelcome() {
    const s32 slot = currentSlot();
    const std::wstring name = slot >= 0 && slot <= 3 ? profile::getIdentity(slot).name : L"";
    // The translated text holds the place for the name and the formatter fills it in, so
    // translations can put the name where they need it.
    kx::str::StringFormatter text(getText("MAINMENU_WELCOME", loc::Menu), false);
    text << name;
    title_.setLine(0, text.getResult());
}

void PemoMenu::selectProfile(s32 slot) {
    // Choosing the profile that is already current changes no data and only returns to the main
    // screen.
    if (slot != currentSlot()) {
        const audio::AudioManager* s = sound();
        const auto* player = s ? s->getMusicPlayer() : nullptr;
        // Read before the slot changes, so the new profile's music option can be compared with
        // what is playing. If music runs and the new profile wants it, it goes on without a
        // restart.
        const bool playing = player && player->isLoaded() && !player->isPaused();
        profile::selectSlot(slot);
        profile::storeCurrentSlot();
        // Must follow selectSlot, because the buttons for the levels are built from the save data
        // of the new profile and its current world.
        setupWorldScreen();
        buildLevelButtons();
        // The shown tab, its style and its buttons go together: the tab of the
        // profile left behind must not stay drawn as the current one.
        selectTab(NormalTab, false);
        selectCurrentLevelButton(true);
        SaveData* data = save();
        if (data && sound()) {
            if (playing) {
                if (!data->musicOn) {
                    sound()->stopMusic();
                }
            } else if (data->musicOn) {
                sound()->playMusic(audio::Title);
            } else {
                sound()->stopMusic();
            }
        }
        applyProfileSettings();
    }
    refreshWelcome();
    goTo(MainScreen);
}

void PemoMenu::applyProfileSettings() {
    SaveData* s = save();
    if (!s) {
        return;
    }
    // A profile takes the window mode once, the first time it is applied; from
    // then on its own full-screen option decides.
    if (!s->identity.displayModeAdopted) {
        s->fullscreen = kx::dxut::isWindowed() ? 0 : 1;
        s->identity.displayModeAdopted = true;
        s->save();
    }
    // Equal values here mean a mismatch: windowed while full screen is wanted, or full screen
    // while a window is wanted. Time and rendering are paused around the switch and go on
    // afterwards.
    if (kx::dxut::isWindowed() == (s->fullscreen != 0)) {
        kx::dxut::pause(true, true);
        kx::dxut::toggleFullScreen();
        kx::dxut::pause(false, false);
    }
    if (audio::AudioManager* a = sound()) {
        // Two options control four channels: jingles follow the music volume, ambience follows the
        // effects volume.
        a->setVolume(audio::Music, float(s->musicVolume) / 100.0f);
        a->setVolume(audio::Jingles, float(s->musicVolume) / 100.0f);
        a->setVolume(audio::Effects, float(s->sfxVolume) / 100.0f);
        a->setVolume(audio::Ambient, float(s->sfxVolume) / 100.0f);
    }
    if (input::RumbleManager* rumble = input::RumbleManager::getInstance()) {
        rumble->setEnabled(s->rumble != 0);
        // Switching rumble off must also end one that is already running.
        if (!s->rumble) {
            rumble->stopAll();
        }
    }
    main::setVisualQuality(s->visualQuality);
    main::applyVisualQuality();
    // The new profile may stand in another world, so the scenery follows it here.
    worldSwitch();
}

void PemoMenu::beginNameEntry(s32 slot) {
    if (!nameEntry_.isAttached()) {
        // Without the window's key messages nothing can be typed: say so on
        // the button instead of waiting for keys that never come.
        profileButtons_[size_t(slot)].setLine(0, getText("NAME_ENTRY_UNAVAILABLE", loc::Menu));
        playCue("cannot-use-item");
        return;
    }
    setProfileButtonsEnabled(false);
    profileButtons_[size_t(slot)].setEnabled(true);
    selectItem(&profileButtons_[size_t(slot)], false);
    // The typed keys must not move through the menu as well. Keys still held, such as the confirm
    // that led here, are released before the entry begins. confirmName and cancelNameEntry both
    // switch the input on again.
    setInputEnabled(false);
    kx::input::releaseAllKeys();
    nameEntry_.begin(slot, profile::getIdentity(slot).name);
}

void PemoMenu::confirmName() {
    // An empty name would mark the slot as unused, so the confirm is ignored and typing goes on.
    if (nameEntry_.getText().empty()) {
        return;
    }
    const s32 slot = nameEntry_.getSlot();
    // The whole identity is read and only the name replaced, which keeps its other fields. Whether
    // the slot was used must be noted before that: a new profile is selected at once, a renamed
    // one leaves the player on the chooser.
    profile::ProfileIdentity identity = profile::getIdentity(slot);
    const bool wasUsed = !identity.name.empty();
    identity.name = nameEntry_.getText();
    profile::setIdentity(slot, identity);
    profile::invalidateProfileCount();
    profileButtons_[size_t(slot)].setLine(0, identity.name);
    nameEntry_.end();
    setInputEnabled(true);
    setProfileButtonsEnabled(true);
    updateBackButtonVisible();
    if (!wasUsed) {
        selectProfile(slot);
    }
}

void PemoMenu::cancelNameEntry() {
    const s32 slot = nameEntry_.getSlot();
    // Nothing was stored while typing, so the stored name, or the text for an empty slot, only has
    // to be shown again.
    const std::wstring name = profile::getIdentity(slot).name;
    profileButtons_[size_t(slot)].setLine(
        0, name.empty() ? getText("EMPTY_PROFILE", loc::Menu) : name);
    setProfileButtonsEnabled(true);
    nameEntry_.end();
    setInputEnabled(true);
}

// ---- Worlds and levels -----------------------------------------------------

void PemoMenu::buildRules() {
    // The rule asks the save data each time it is called, so a membership gained later, or a
    // change of profile, counts without building the rules again.
    auto group = [] { return save() && save()->globalSave.groupMember; };
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        for (s32 n = 1; n <= ProfileData::bonusCount(w); ++n) {
            SpecialLevelRule rule{group, [this] { showLockedBonus(); }, {}};
            // Every bonus level needs the group membership; only the third one of world 1 also
            // unlocks an achievement when it is finished.
            if (w == 1 && n == 3) {
                rule.onFinished = [] {
                    achievements::unlock(achievements::AchievementId(31), true);
                };
            }
            specialRules_[{w, n, levels::Bonus, levels::noProfile}] = std::move(rule);
        }
    }
}

void PemoMenu::showLockedBonus() {
    setPages(getText("LEVEL_BONUS_3_TEXT", loc::Helptext));
    goTo(LockedBonusScreen);
}

void PemoMenu::onLevelFinished(const LevelId& id) {
    // Levels without a rule, which includes all main levels, pass through without effect.
    auto it = specialRules_.find(id);
    if (it != specialRules_.end() && it->second.onFinished) {
        it->second.onFinished();
    }
}

void PemoMenu::onOverlayClosed() {
    // Only the locked bonus screen offers the way to the group page, so only there can a closed
    // overlay mean that the membership changed. The overlays are then computed again before the
    // level screen opens.
    if (screen_ != LockedBonusScreen) {
        return;
    }
    if (online::NetworkWin* network = online::getNetwork()) {
        network->checkGroupMembership();
    }
    refreshLevelOverlays();
    goTo(LevelScreen);
}

void PemoMenu::openWorldScreen() {
    SaveData* s = save();
    const Point2 offset = cfg::getPoint("pemo.menu.world_menu.attachment_offset");
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        MenuSprite& button = worldButtons_[size_t(w - 1)];
        const char* attachment = nullptr;
        // The first match decides the symbol: a world with skipped levels shows the wildcard even
        // if it also counts as complete, and the lock comes last. World 1 is never locked.
        if (s && s->hasSkippedLevels(w)) {
            attachment = "wildcard";
        } else if (s && s->isWorldComplete(w, true)) {
            attachment = "solved";
        } else if (w > 1 && !normalLevelsDone(w - 1)) {
            attachment = "locked";
        }
        FrameImage* image = attachment ? getFrameImage(attachment) : nullptr;
        // Sets the symbol at the right end of the button, centred in height. With a button 300
        // wide, a symbol of 40 and an offset of -10 it starts at 250.
        button.setAttachment(image, {button.getWidth() - widthOf(image) + offset.x,
                                     (button.getHeight() - heightOf(image)) / 2 + offset.y});
        button.setEnabled(w == 1 || normalLevelsDone(w - 1));
    }
    if (s) {
        selectItem(&worldButtons_[size_t(currentWorld() - 1)], false);
    }
}

void PemoMenu::selectWorld(s32 w) {
    cue("positive-bleep");
    SaveData* s = save();
    if (!s) {
        return;
    }
    // A bonus level current in another world must not open this one, because the test below lets
    // bonus levels past the lock. The kind therefore goes back to main first.
    if (w != displayedWorld_) {
        s->currentKind = levels::Main;
    }
    if ((s->currentKind != levels::Main && s->currentKind != levels::Bonus) ||
        (w > 1 && s->currentKind != levels::Bonus && !normalLevelsDone(w - 1))) {
        setPages(getText("TEXT_LOCKED", loc::Menu));
        goTo(LockedWorldScreen);
        return;
    }
    if (w != s->getCurrentLevel().world) {
        // The world opens on the level last played there; an entry of zero, for a world not yet
        // played, becomes level 1.
        const s32 last = std::max(1, s->lastLevel[size_t(w - 1)]);
        s->setCurrentLevel({w, last, levels::Main, levels::noProfile});
        if (ProfileData::bonusCount(w) > 0) {
            s->setCurrentLevel(
                {w, std::max(1, s->bonusLevel[size_t(w - 1)]), levels::Bonus, levels::noProfile});
        }
        // The main level is set again after the bonus level, because the last call decides which
        // level is current.
        s->setCurrentLevel({w, last, levels::Main, levels::noProfile});
    }
    // Follows the new current level, since the world to show is read from it.
    worldSwitch();
    // The buttons are rebuilt only for another world than the one they were built for. Returning
    // to the same world keeps them and the tab.
    if (w != builtWorld_) {
        tab_ = NormalTab;
        setupLevelScreen();
        selectCurrentLevelButton(true);
    }
    goTo(LevelScreen);
}

// Safe to call when nothing changed: the scenery and the effect are touched only if the current
// world differs from the shown one.
void PemoMenu::worldSwitch() {
    const s32 world = currentWorld();
    if (world != displayedWorld_) {
        displayedWorld_ = world;
        currentShoebox_ = worldShoeboxes_[size_t(world - 1)].get();
        kx::engine::particles::ParticleEffect* effect =
            particles() ? particles()->findEffect("world_switch") : nullptr;
        // The effect is moved to where the camera looks before it is set to state 0.
        if (effect && owner_ && owner_->activeCamera) {
            effect->setPosition(owner_->activeCamera->getTarget());
            effect->setState(0);
        }
    }
    if (particles()) {
        particles()->update(0.0167f, ~0u);
    }
}

void PemoMenu::selectTab(s32 t, bool withSound) {
    // The current tab is disabled so it cannot be pressed again, and only its buttons are visible:
    // with 12 per tab, button 25 belongs to tab 2.
    tab_ = std::clamp(t, 0, tabCount - 1);
    for (s32 k = 0; k < tabCount; ++k) {
        tabs_[size_t(k)].setEnabled(k != tab_);
    }
    for (s32 k = 0; k < tabCount * buttonsPerTab; ++k) {
        levelButtons_[size_t(k)].setVisible(k / buttonsPerTab == tab_);
    }
    // Selecting a level button belongs to the player's own tab change. The call from
    // selectCurrentLevelButton passes false, which keeps the two methods from calling each other
    // in turn.
    if (withSound) {
        selectCurrentLevelButton(false);
        cue("item-switch");
    }
}

// followTab decides what happens when the current level is on another tab: true opens that tab,
// false stays and aims at the first button.
void PemoMenu::selectCurrentLevelButton(bool followTab) {
    SaveData* s = save();
    if (!s) {
        return;
    }
    const LevelId id = s->getCurrentLevel();
    s32 tab = -1, index = id.number;
    if (id.kind == levels::Bonus) {
        tab = BonusTab;
    } else if (id.kind == levels::Main) {
        // Hard levels continue the numbering of the normal ones. With 10 normal levels, number 13
        // is the third button of the hard tab.
        const s32 normal = ProfileData::normalCount(id.world);
        tab = id.number > normal ? HardTab : NormalTab;
        index = id.number > normal ? id.number - normal : id.number;
    }
    if (tab < 0) {
        return;
    }
    if (tab != tab_) {
        if (followTab) {
            selectTab(tab, false);
        } else {
            tab = tab_;
            index = 1;
        }
    }
    // The level may lie beyond the buttons shown, or the tab may be empty, as the bonus tab is in
    // a world without bonus levels. The selection then stays as it was.
    if (index < 1 || index > usedCount_[size_t(tab)]) {
        return;
    }
    MenuSprite& button = levelButtons_[size_t(tab * buttonsPerTab + index - 1)];
    if (button.isInteractive() && button.isVisible() && button.isEnabled()) {
        selectItem(&button, false);
    }
}

void PemoMenu::tabKeys() {
    if (!isSettled()) {
        return;
    }
    input::InputController* input = getMenuServices().input;
    const bool next = nextTabKey_.pressed || (input && input->button(input::Button::next).pressed);
    const bool previous =
        prevTabKey_.pressed || (input && input->button(input::Button::previous).pressed);
    // Both directions wrap round: from tab 2 next gives 0, and from 0 previous gives (0 + 3 - 1) %
    // 3 = 2. If both are pressed, next wins. The menu's input is skipped once so the same press
    // does not also move the selection.
    if (next) {
        selectTab((tab_ + 1) % tabCount, true);
        skipInputOnce();
    } else if (previous) {
        selectTab((tab_ + tabCount - 1) % tabCount, true);
        skipInputOnce();
    }
}

void PemoMenu::buildLevelButtons() {
    for (s32 k = 0; k < tabCount * buttonsPerTab; ++k) {
        // Each button is reset before its picture, so that it does not refer to one being emptied.
        // The ids and counts are cleared too, since chooseLevel trusts them.
        levelButtons_[size_t(k)].reset();
        levelImages_[size_t(k)]->reset();
        levelIds_[size_t(k)] = levels::noLevel;
    }
    usedCount_.fill(0);
    SaveData* s = save();
    const s32 w = currentWorld();
    const std::string key = "pemo.menu.level_menu.buttons.";
    const s32 sx = cfg::getInteger(key + "spacing.x"), sy = cfg::getInteger(key + "spacing.y");
    const s32 bw = cfg::getInteger(key + "width"), bh = cfg::getInteger(key + "height");
    const s32 top = cfg::getInteger(key + "top_offset");
    const Point2 textOffset{cfg::getInteger(key + "text.offset.x"),
                            cfg::getInteger(key + "text.offset.y")};
    const s32 hAlign = alignment(key + "text.align.horizontal");
    const s32 vAlign = alignment(key + "text.align.vertical");
    const s32 gs = glyphSetByName(cfg::getString(key + "text.glyphset"));
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    const FrameImage* panel = getFrameImage("level_panel");
    const s32 pw = widthOf(panel), ph = heightOf(panel);
    // Centres six columns with five gaps in the panel: 600 wide with buttons of 80 and gaps of 10
    // leaves 70, so 35 on each side.
    const s32 x0 = (W - pw) / 2 + (pw - 6 * bw - 5 * sx) / 2;
    const s32 y0 = top + (H - ph) / 2;
    const std::string base =
        std::string("menu/forestfalls/levelbuttons/") + worldNames[w - 1] + "/";
    // The key tip stands on the world's scenery: its colours are the world's.
    const std::string tip = std::string("pemo.menu.level_menu.tip.") + worldNames[w - 1] + ".";
    controlsTip_.setTextColor(cfg::getColor(tip + "text_color"));
    controlsTip_.setShadowColor(cfg::getColor(tip + "shadow_color"));
    struct TabSpec {
        const char* folder;
        s32 count, first, kind;
    };
    // One row per tab, in the order of the tab numbers. Normal and hard levels are both of the
    // main kind and differ only in their first number.
    const TabSpec specs[tabCount] = {
        {"normal", ProfileData::normalCount(w), 1, levels::Main},
        {"hard", ProfileData::hardCount(w), ProfileData::firstHardLevel(w), levels::Main},
        {"bonus", ProfileData::bonusCount(w), 1, levels::Bonus}};
    for (s32 t = 0; t < tabCount; ++t) {
        const TabSpec& spec = specs[t];
        // A tab holds twelve levels; any more are not shown.
        const s32 count = std::min(spec.count, buttonsPerTab);
        for (s32 k = 0; k < buttonsPerTab; ++k) {
            const s32 index = t * buttonsPerTab + k;
            MenuSprite& button = levelButtons_[size_t(index)];
            FrameImage& image = *levelImages_[size_t(index)];
            const bool used = k < count;
            const std::string path = used
                                         ? base + spec.folder + "/" + std::to_string(k + 1) + ".png"
                                         : base + "unused_slot.png";
            // A missing picture costs that button only.
            const bool loaded = image.load(path, bw, bh);
            // Six buttons to a row: k = 7 is the second button of the second row.
            const Point2 at{x0 + (k % 6) * (bw + sx), y0 + (k / 6) * (bh + sy)};
            const LevelId id{w, spec.first + k, spec.kind, levels::noProfile};
            const bool interactive = used && loaded;
            setupTextItem(at, loaded ? &image : nullptr, button, FromLeft, gs, interactive,
                          used ? 1 : 0);
            button.setStartDelay((k / 6 + 1) * cfg::getInteger("pemo.menu.anim_stagger"));
            if (used) {
                // The label counts from 1 on each tab, so the first hard level shows 1 although
                // its own number is higher.
                button.setLine(0, std::to_wstring(k + 1));
                button.setTextOffset(textOffset);
                if (glyph::isHorizontalAlignment(hAlign)) {
                    button.setHAlign(hAlign);
                }
                if (glyph::isVerticalAlignment(vAlign)) {
                    button.setVAlign(vAlign);
                }
                levelIds_[size_t(index)] = id;
                // A level needs its picture, save data and the progress that opens it. Group rules
                // are not checked here: a bonus level locked only by its rule can still be
                // pressed, and chooseLevel then explains the lock.
                button.setEnabled(interactive && s && s->isLevelAvailable(id));
            } else {
                button.setEnabled(false);
            }
            button.setVisible(t == tab_);
        }
        // The count of buttons in use, at most one tab's worth. Selecting, choosing and drawing
        // the overlays all stop at it, so it must be set before refreshLevelOverlays runs.
        usedCount_[size_t(t)] = count;
    }
    builtWorld_ = w;
    refreshLevelOverlays();
}

void PemoMenu::refreshLevelOverlays() {
    SaveData* s = save();
    const Point2 offset = cfg::getPoint("pemo.menu.level_menu.buttons.overlay.offset");
    for (s32 t = 0; t < tabCount; ++t) {
        for (s32 k = 0; k < usedCount_[size_t(t)]; ++k) {
            const s32 index = t * buttonsPerTab + k;
            const LevelId& id = levelIds_[size_t(index)];
            MenuSprite& button = levelButtons_[size_t(index)];
            if (!validId(id)) {
                continue;
            }
            const char* name = nullptr;
            auto rule = specialRules_.find(id);
            // The rule's lock comes first and hides any progress. After it a skipped level shows
            // the wildcard, a completed one the solved mark, and one not yet open the lock; an
            // open, unsolved level gets no symbol.
            const bool specialLocked = rule != specialRules_.end() && rule->second.isUnlocked &&
                                       !rule->second.isUnlocked();
            if (specialLocked) {
                name = "special_locked";
            } else if (s && s->isLevelSkipped(id)) {
                name = "level_wildcard";
            } else if (s && s->isLevelCompleted(id)) {
                name = "level_solved";
            } else if (s && !s->isLevelAvailable(id)) {
                name = "level_locked";
            }
            FrameImage* image = name ? getFrameImage(name) : nullptr;
            const s32 w = button.getWidth(), h = button.getHeight();
            // The rule's lock is centred on the button. The other symbols stand in the lower right
            // corner, moved by the offset: button 80, symbol 20 and offset -4 give 80 - 4 - 20 =
            // 56.
            const Point2 at =
                specialLocked
                    ? Point2{(w - widthOf(image)) / 2, (h - heightOf(image)) / 2}
                    : Point2{w + offset.x - widthOf(image), h + offset.y - heightOf(image)};
            button.setAttachment(image, at);
        }
    }
}

void PemoMenu::chooseLevel(s32 index) {
    // Accepts only a button in use on the shown tab. With 12 per tab, index 14 is the third button
    // of tab 1.
    if (index / buttonsPerTab != tab_ || index % buttonsPerTab >= usedCount_[size_t(tab_)]) {
        return;
    }
    const LevelId id = levelIds_[size_t(index)];
    if (id.kind > 4 || id.world < 1 || id.world > levels::worldCount ||
        (id.kind == levels::ProfileLevel && id.profile > 3)) {
        return;
    }
    cue("positive-bleep");
    auto rule = specialRules_.find(id);
    // A level locked by its rule leaves the current level unchanged and hands over to the rule's
    // own explanation.
    if (rule != specialRules_.end() && rule->second.isUnlocked && !rule->second.isUnlocked()) {
        if (rule->second.onLocked) {
            rule->second.onLocked();
        }
        return;
    }
    SaveData* s = save();
    if (!s) {
        return;
    }
    // Must precede the screen change: the text screen takes its title from the current level, and
    // the flight loads it.
    s->setCurrentLevel(id);
    if (id.kind == levels::Main) {
        // Remembered for each world, so that selectWorld can return to it after a visit elsewhere.
        s->lastLevel[size_t(id.world - 1)] = id.number;
    }
    // A level with a text shows it first, and the last page leads on to the flight. Without one
    // the flight starts at once.
    if (levelTexts_.hasText(id)) {
        setPages(getText(levelTexts_.getText(id), loc::Helptext));
        setupTextScreen();
        goTo(LevelTextScreen);
    } else {
        goTo(LevelStartScreen);
    }
}

}  // namespace pollimo::menu
