// The front-end menu: seventeen screens (main, profiles, options, worlds,
// levels, texts, notices, exit, credits, level start) drawn over the scenery of
// the current world, with the fades, the music and the flight into a level.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/levels/level_id.h"
#include "game/menu/level_texts.h"
#include "game/menu/menu.h"
#include "game/menu/name_entry.h"
#include "game/menu/options_panel.h"
#include "game/menu/special_level_rule.h"
#include "platform/input/button_state.h"

namespace pollimo::main {
class FlowController;
class FadeOverlay;
}  // namespace pollimo::main

namespace pollimo::shoebox {
// A forward declaration is enough although worldShoeboxes_ holds this type in unique_ptr, but code
// that destroys those pointers needs the full type. The constructor, the destructor and whatever
// resets an entry therefore belong in a source file that includes it.
class Shoebox;
}

namespace pollimo::game {
class LevelControl;
}

namespace pollimo::menu {

// Screen numbers travel as plain s32 through goTo, getScreen and the private helpers, so the
// compiler does not check that a value names a screen. NoScreen is the starting value of the
// current, next, previous and traced screen.
enum MenuScreen : s32 {
    NoScreen = 0,
    MainScreen = 1,
    ProfileScreen = 2,
    OptionsScreen = 3,
    WorldScreen = 4,
    LevelScreen = 5,
    LevelTextScreen = 6,
    ExitScreen = 7,
    EraseScreen = 8,
    LockedWorldScreen = 9,
    LockedBonusScreen = 10,
    FullCompletionScreen = 11,
    GameCompletedScreen = 12,
    BonusUnlockedScreen = 13,
    CreditsScreen = 14,
    WildcardUsedScreen = 15,
    WildcardRetrievedScreen = 16,
    LevelStartScreen = 17,
};

// transition_ starts at Idle, which is 2; a field left at zero would read as Opening.
enum MenuTransition : s32 { Opening = 0, Closing = 1, Idle = 2 };
// tabCount is not a tab but the size of the per-tab arrays, so a new tab goes before it and
// tabCount rises with it. With 3 tabs of 12 buttons the level arrays hold 36 entries, indices 0 to
// 35.
enum LevelTab : s32 { NormalTab = 0, HardTab = 1, BonusTab = 2, tabCount = 3 };

inline constexpr s32 buttonsPerTab = 12;
inline constexpr s32 pageLines = 12;

// Sprites live by value in this object, and the getters hand out references or plain pointers into
// it, which are good at most while the menu lives. The unique_ptr members rule out copying and the
// declared destructor suppresses the implicit move, so the sprites keep their addresses. Worlds
// count from 1 in the getters, while slots, tabs and level buttons count from 0.
class PemoMenu : public Menu {
public:
    // A profile name fits: under 128 characters, no control characters and, in
    // the glyph set "font", no wider than pemo.menu.max_profile_name_pixel_width
    // (no width limit while that key is missing).
    static bool isProfileNameAcceptable(const std::wstring& name);

    explicit PemoMenu(main::FlowController* owner);
    ~PemoMenu() override;

    bool handleConfirm() override;
    void onBack(MenuSprite* item) override;

    void enter(s32 reason);
    void update(float dt);
    void render();
    void onResize();
    void onOverlayClosed();

    void playLevelMusic(const levels::LevelId& id);
    void playWorldAmbience(s32 world);
    void detachShoeboxParticles();
    void onLevelFinished(const levels::LevelId& id);

    void goTo(s32 screen);

    // Profiles.
    void selectProfile(s32 slot);
    void beginNameEntry(s32 slot);
    void confirmName();
    void cancelNameEntry();
    void setProfileButtonsEnabled(bool enabled);
    void refreshWelcome();
    void applyProfileSettings();

    // Worlds and levels.
    void selectTab(s32 tab, bool withSound);
    void selectCurrentLevelButton(bool followTab);
    void selectWorld(s32 world);
    void worldSwitch();
    void buildLevelButtons();
    void refreshLevelOverlays();
    void chooseLevel(s32 index);

    void setPages(const std::wstring& text);

    // Who loads and starts levels; null leaves every level unstartable.
    void setLevelControl(game::LevelControl* control) { levelControl_ = control; }
    LevelTexts& getLevelTexts() { return levelTexts_; }
    game::LevelControl* getLevelControl() const { return levelControl_; }
    // Made at the first entry when an options menu is registered; shared
    // with the pause menu.
    OptionsPanel* getOptionsMenu() { return optionsMenu_.get(); }

    s32 getScreen() const { return screen_; }
    s32 getTransition() const { return transition_; }
    s32 getFade() const { return fade_; }
    s32 getTab() const { return tab_; }
    // Like the other indexed getters this casts without a range check, so tab must be 0 to 2. The
    // counts start zeroed.
    s32 getUsedCount(s32 tab) const { return usedCount_[size_t(tab)]; }
    s32 getDisplayedWorld() const { return displayedWorld_; }
    s32 getBuiltWorld() const { return builtWorld_; }
    // A reference to the live list, not a copy: changing pages_ shows through it and can
    // invalidate iterators taken from it.
    const std::vector<std::wstring>& getPages() const { return pages_; }
    s32 getPageOffset() const { return pageOffset_; }
    const NameEntry& getNameEntry() const { return nameEntry_; }
    NameEntry& getNameEntry() { return nameEntry_; }
    MenuSprite& getMainButton(s32 k) { return mainButtons_[size_t(k)]; }
    // The slot must be 0 to 3; a negative one turns into a huge index through the cast.
    MenuSprite& getProfileButton(s32 slot) { return profileButtons_[size_t(slot)]; }
    MenuSprite& getRenameButton(s32 slot) { return renameButtons_[size_t(slot)]; }
    MenuSprite& getEraseButton(s32 slot) { return eraseButtons_[size_t(slot)]; }
    // World 1 sits at index 0, so w runs from 1 to worldCount; w = 0 would wrap to the largest
    // size_t.
    MenuSprite& getWorldButton(s32 w) { return worldButtons_[size_t(w - 1)]; }
    MenuSprite& getTabButton(s32 t) { return tabs_[size_t(t)]; }
    // The index runs over the buttons of all tabs together, 0 to 35, not within one tab. The same
    // index given to getLevelButtonId yields the level behind the button.
    MenuSprite& getLevelButton(s32 index) { return levelButtons_[size_t(index)]; }
    const levels::LevelId& getLevelButtonId(s32 index) const { return levelIds_[size_t(index)]; }
    MenuSprite& getTitle() { return title_; }
    MenuSprite& getTextTitle() { return textTitle_; }
    MenuSprite& getTextBlock() { return textBlock_; }
    MenuSprite& getJoinButton() { return joinButton_; }
    MenuSprite& getEraseYes() { return eraseYes_; }
    MenuSprite& getEraseNo() { return eraseNo_; }
    FrameImage* getFrameImage(const std::string& name);
    // Ask this before using getShoebox, which returns null for a world whose entry is empty.
    bool hasShoebox(s32 world) const { return worldShoeboxes_[size_t(world - 1)] != nullptr; }
    shoebox::Shoebox* getShoebox(s32 world) { return worldShoeboxes_[size_t(world - 1)].get(); }
    // The map compares with LevelIdOrder, so a rule stored under one profile is found for the same
    // kind, world and number under another.
    bool hasRule(const levels::LevelId& id) const { return specialRules_.count(id) != 0; }
    kx::math::Point2 getLayoutPoint(s32 k) const { return layout_[size_t(k)]; }
    // The level that could not be loaded, told on the locked-world screen.
    bool isLevelFailureShown() const { return levelFailed_; }

private:
    struct FlightParams {
        float easeDistance = 0, speed = 0.5f, startY = 0, targetY = 0, acceleration = 1;
    };

    void cue(const std::string& name) const;
    void traceScreen();
    bool sfxOn() const;
    float musicOption() const;
    void setMusicVolume(float v) const;
    void musicFromFade() const;
    void fadeDown();
    void fadeUp();

    void buildScreen(bool closing);
    void listScreenItems(s32 screen);
    void fillScreenItems(s32 screen);
    void transitionStep();
    void setupScreens();
    void setupMainScreen();
    void setupProfileScreen();
    void setupEraseScreen();
    void setupWorldScreen();
    void setupLevelScreen();
    void setupTextScreen();
    void placeItems();
    void buildLayout();
    void loadWorldScenery();
    void deleteShoeboxes(bool keepCurrent);
    void loadFrameImages();
    void unloadScreens();
    void fillTextScreen(s32 screen);
    void refreshAchievementsButton();
    void openWorldScreen();
    void fillProfileScreen();
    void noticeStep(s32 screen);
    void textPageStep(s32 screen);
    void levelStartStep();
    void tabKeys();
    void buildRules();
    void showLockedBonus();
    void showLevelFailure();
    bool isJoinPossible() const;
    void updateBackButtonVisible();

    // Plain pointers keep nothing alive: the objects behind them must last as long as the menu
    // uses them.
    main::FlowController* owner_ = nullptr;
    main::FadeOverlay* fadeOverlay_ = nullptr;
    game::LevelControl* levelControl_ = nullptr;
    s32 screen_ = NoScreen, nextScreen_ = NoScreen, previousScreen_ = NoScreen;
    s32 transition_ = Idle;
    s32 fade_ = 0;
    s32 fadeSpeed_ = 8, fadeOutSpeed_ = 8;
    float minSpeed_ = 0.5f;
    bool musicFadeInPending_ = false;
    // Owns the scenery, with world w at index w - 1; an entry is null while that world has none
    // loaded.
    std::array<std::unique_ptr<shoebox::Shoebox>, levels::worldCount> worldShoeboxes_;
    // Owns nothing. Whoever resets the unique_ptr of the scenery it points at must also change
    // this pointer, or it dangles.
    shoebox::Shoebox* currentShoebox_ = nullptr;
    s32 displayedWorld_ = 1;
    FlightParams flight_;
    // Each image has its own unique_ptr, so adding names does not move the images already held; a
    // pointer to one lasts until its entry is removed or replaced.
    std::map<std::string, std::unique_ptr<FrameImage>> frameImages_;
    std::array<kx::math::Point2, 24> layout_{};
    bool layoutBuilt_ = false;
    std::vector<std::wstring> pages_;
    s32 pageOffset_ = 0;
    LevelTexts levelTexts_;
    // The sole owner, even though the panel is shared: anyone who took it from getOptionsMenu
    // holds a plain pointer that ends with this object.
    std::unique_ptr<OptionsPanel> optionsMenu_;
    s32 lastScreenWidth_ = 0, lastScreenHeight_ = 0;
    bool levelFailed_ = false;
    bool cursorCreated_ = false;
    s32 tracedScreen_ = NoScreen;

    // Main screen.
    MenuSprite title_;
    std::array<MenuSprite, 5> mainButtons_;
    // Profiles.
    MenuSprite profileHeader_;
    std::array<MenuSprite, 4> profileButtons_, renameButtons_, eraseButtons_;
    MenuSprite eraseHeader_, eraseYes_, eraseNo_;
    NameEntry nameEntry_;
    // The profile that was current when the chooser was opened without one.
    s32 chooserSlot_ = levels::noProfile;
    // Worlds and levels.
    MenuSprite worldHeader_;
    std::array<MenuSprite, levels::worldCount> worldButtons_;
    MenuSprite levelHeader_, levelPanel_, controlsTip_;
    std::array<MenuSprite, tabCount> tabs_;
    // The buttons, their images and their level ids are parallel arrays of equal size, so a change
    // in the order or size of one must be made in all three.
    std::array<MenuSprite, tabCount * buttonsPerTab> levelButtons_;
    std::array<std::unique_ptr<FrameImage>, tabCount * buttonsPerTab> levelImages_;
    std::array<levels::LevelId, tabCount * buttonsPerTab> levelIds_;
    std::array<s32, tabCount> usedCount_{};
    s32 tab_ = NormalTab;
    // Worlds count from 1, so 0 matches none and differs at the start from displayedWorld_, which
    // begins at 1.
    s32 builtWorld_ = 0;
    // The order also decides equality: ids that differ only in profile are one key and cannot
    // carry separate rules.
    std::map<levels::LevelId, SpecialLevelRule, LevelIdOrder> specialRules_;
    kx::input::ButtonState prevTabKey_, nextTabKey_;
    // Text screens.
    MenuSprite textTitle_, textBlock_, joinButton_;
};

}  // namespace pollimo::menu
