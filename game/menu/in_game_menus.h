// The menus over a level: the pause menu (continue, restart, skip with a
// wildcard, options, achievements, leave the game, quit the level) and the
// game-over menu (again, quit), over the dimmed and blurred level. A holder
// made for each loaded level owns both and forwards to the open one; the menus
// act on the level only through what the level play offers them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/common/types.h"
#include "game/game/level_menus.h"
#include "game/menu/confirmation_menu.h"
#include "game/menu/menu.h"
#include "game/sprites/frame_image.h"

namespace pollimo::menu {
class LevelTexts;
class OptionsPanel;
}  // namespace pollimo::menu

namespace pollimo::game {

class LevelControl;
class InGameMenus;

// What the pause menu borrows from the front end; both may be null.
struct InGameMenuContext {
    menu::OptionsPanel* options = nullptr;
    const menu::LevelTexts* levelTexts = nullptr;
    // Leaving the game: the profile is saved and the program quits.
    std::function<void()> quitGame;
};

enum PauseAction : s32 {
    PauseContinue = 0,
    PauseRestart = 1,
    PauseWildcard = 2,
    PauseOptions = 3,
    PauseAchievements = 4,
    PauseExitGame = 5,
    PauseQuitLevel = 6,
    PauseNone = 8,
};

enum PauseButton : s32 {
    ContinueButton = 0,
    RestartButton = 1,
    WildcardButton = 2,
    OptionsButton = 3,
    AchievementsButton = 4,
    ExitGameButton = 5,
    QuitLevelButton = 6,
    pauseButtonCount = 7,
};

class PauseMenu : public menu::Menu {
public:
    PauseMenu(LevelControl& game, InGameMenus& holder, const InGameMenuContext& context);
    ~PauseMenu() override;

    void onClosed() override;

    void open(s32 resumeState);
    // True in the frame the menu acted on the level and closed.
    bool update();
    void render();
    void layout();
    void build();

    bool isWildcardAllowed() const { return wildcardAllowed_; }
    bool isOpen() const { return open_; }
    bool isClosing() const { return closing_; }
    s32 getPendingAction() const { return pendingAction_; }
    s32 getResumeState() const { return resumeState_; }
    menu::MenuSprite& getHeader() { return header_; }
    menu::MenuSprite& getButton(s32 k) { return buttons_[size_t(k)]; }
    menu::ConfirmationMenu& getConfirmation() { return confirmation_; }

private:
    void computeWildcardAllowed();
    void loadWildcardImage();
    void closeWithAction(const std::string& cue, s32 action, bool resumeMusic);
    void choose(s32 action, bool closingFade, bool cueOnlyWithSound);
    void dim();

    LevelControl& game_;
    InGameMenus& holder_;
    InGameMenuContext context_;
    s32 resumeState_ = 0;
    menu::FrameImage wildcardPicture_;
    bool wildcardAllowed_ = false, open_ = false, done_ = false, closing_ = false;
    menu::ConfirmationMenu confirmation_;
    s32 pendingAction_ = PauseNone;
    menu::MenuSprite header_;
    std::array<menu::MenuSprite, pauseButtonCount> buttons_;
    s32 attachmentX_ = 0, attachmentY_ = 0;
};

enum GameOverAction : s32 { GameOverAgain = 0, GameOverQuit = 1, GameOverNone = 3 };

class GameOverMenu : public menu::Menu {
public:
    GameOverMenu(LevelControl& game, InGameMenus& holder);
    ~GameOverMenu() override;

    void onClosed() override;

    void open();
    bool update();
    void layout();
    void build();

    bool isOpen() const { return open_; }
    menu::MenuSprite& getAgain() { return again_; }
    menu::MenuSprite& getQuit() { return quit_; }

private:
    void place();

    LevelControl& game_;
    InGameMenus& holder_;
    bool open_ = false, done_ = false, closing_ = false;
    menu::MenuSprite again_, quit_;
    s32 pendingAction_ = GameOverNone;
};

enum InGameMenu : s32 { NoMenuOpen = 0, PauseMenuOpen = 1, GameOverMenuOpen = 2 };

class InGameMenus : public LevelMenus {
public:
    explicit InGameMenus(LevelControl& game, const InGameMenuContext& context = {});
    ~InGameMenus() override;

    void openPause(s32 resumeState) override;
    void openGameOver() override;
    // True in the frame the open menu acted on the level and closed.
    bool update(float dt) override;
    void render() override;
    void layout() override;
    void close();

    s32 open = NoMenuOpen;
    PauseMenu& pause() { return *pause_; }
    GameOverMenu& gameOver() { return *gameOver_; }

private:
    std::unique_ptr<PauseMenu> pause_;
    std::unique_ptr<GameOverMenu> gameOver_;
};

}  // namespace pollimo::game
