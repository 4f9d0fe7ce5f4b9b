// The pause and game-over menus over a level stand-in that records what the
// menus ask of it: resuming, restarting, skipping, quitting, the question
// before leaving the game, the options round trip, and the wildcard rules.
#include "game/menu/in_game_menus.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/game/level_control.h"
#include "game/loc/text_tables.h"
#include "game/menu/options_panel.h"
#include "game/profile/save_data.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/support/fs/temp_folder.h"

namespace pollimo::game {
namespace {

namespace action = input::action;
using levels::LevelId;

class RecordingLevel : public LevelControl {
public:
    bool loadLevel(const LevelId&, bool) override { return true; }
    void startLevel(bool) override {}
    LevelId getLevelId() const override { return id; }
    void setState(s32 s) override { calls.push_back("setState " + std::to_string(s)); }
    void restartLevel(bool afterDeath) override {
        // The flag goes into the text, so a restart from the pause menu and one after a death can
        // be told apart in the log.
        calls.push_back(afterDeath ? "restart after death" : "restart");
    }
    void completeLevel(bool bySkip) override { calls.push_back(bySkip ? "skip" : "complete"); }
    void quitLevel() override { calls.push_back("quit"); }
    void spawnScreenEffect(const std::string& name) override { calls.push_back("effect " + name); }
    // Hands out a reference, so the menus write the dimming straight into the field. The tests
    // read 70 while a menu has settled and 0 after resuming.
    s32& fadeValue() override { return fade; }
    void fadeInMenuBlur() override { ++blurIn; }
    void fadeOutMenuBlur() override { ++blurOut; }
    // Sums the steps instead of listing them. A total below zero means the HUD was faded further
    // out than in.
    void fadeHud(s32 step) override { hud += step; }
    void setMusicFade(s32 mode, float) override { musicFades.push_back(mode); }

    LevelId id{1, 2, levels::Main, levels::noProfile};
    std::vector<std::string> calls;
    std::vector<s32> musicFades;
    s32 fade = 0, blurIn = 0, blurOut = 0, hud = 0;
};

class FakeOptions : public menu::OptionsPanel {
public:
    // Marks the panel as running and leaves it so. Nothing in this class ends the run; the test
    // plays that part by writing OptionsBack into result.
    void open(bool fromFrontEnd) override {
        opened.push_back(fromFrontEnd);
        result = menu::OptionsRunning;
    }
    void update() override { ++updates; }
    void render() override {}
    void layout() override {}
    std::vector<bool> opened;
    s32 updates = 0;
};

class InGameMenusTest : public menu::test::MenuTest {
protected:
    void SetUp() override {
        // Set before MenuTest::SetUp() runs main::initGlobals(), so code there that asks for the
        // XDG data folder gets the temporary one and the user's own saves are left alone. The 1
        // overwrites a value already in the environment.
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        MenuTest::SetUp();
        ASSERT_NE(profile::SaveData::getInstance(), nullptr);
    }
    // Dereferences without a check. The assertion in SetUp() has already stopped the test if there
    // is no instance.
    profile::SaveData& save() { return *profile::SaveData::getInstance(); }

    // Frames of the holder until it reports an action; -1 when it never does.
    s32 runToAction(InGameMenus& menus, s32 frames = 300) {
        for (s32 i = 0; i < frames; ++i) {
            if (menus.update(0.016f)) {
                // The frame index is the result, so an action on the very first frame gives 0.
                // Callers therefore test for >= 0, not for a true value.
                return i;
            }
        }
        return -1;
    }
    // Waits for the pause menu alone to come to rest and drops what update() returns. It gives up
    // after 300 frames, which is 4.8 s of menu time.
    bool settlePause(InGameMenus& menus) {
        for (s32 i = 0; i < 300; ++i) {
            menus.update(0.016f);
            if (menus.pause().isSettled()) {
                return true;
            }
        }
        return false;
    }
    // Selects the button directly, then holds the action key for a single menu frame. The closing
    // step(0) releases the key, so the next update does not see it still held. Callers let the
    // menu settle first.
    void choose(InGameMenus& menus, menu::Menu& menu, menu::MenuSprite& button) {
        menu.selectItem(&button, false);
        step(action::menuAction);
        menus.update(0.016f);
        step(0);
    }

    // As a member it is destroyed after TearDown(), so the globals shut down while the folder
    // still exists.
    kx::testing::TempFolder user_;
    RecordingLevel level;
};

TEST_F(InGameMenusTest, PauseDimsTheLevelAndThePauseKeyResumesAtOnce) {
    InGameMenus menus(level);
    // The 11 is the state to return to. It must come back unchanged as "setState 11" when the
    // pause ends.
    menus.openPause(11);
    EXPECT_EQ(menus.open, PauseMenuOpen);
    EXPECT_EQ(menus.pause().getSelected(), &menus.pause().getButton(ContinueButton));
    ASSERT_TRUE(settlePause(menus));
    EXPECT_EQ(level.fade, 70);
    EXPECT_GT(level.blurIn, 0);
    EXPECT_LT(level.hud, 0);
    // Drops the cues of the opening, so the comparison below sees just the one the pause key
    // causes.
    cues.clear();
    step(action::menuOpen);
    // The key press itself is not reported as an action. The holder returns true on a later frame,
    // which runToAction() waits for, and the log is checked after that.
    EXPECT_FALSE(menus.update(0.016f));
    step(0);
    EXPECT_EQ(cues, std::vector<std::string>{"negative-bleep"});
    EXPECT_GE(runToAction(menus), 0);
    EXPECT_EQ(level.calls, std::vector<std::string>{"setState 11"});
    EXPECT_EQ(level.musicFades, std::vector<s32>{1});
    EXPECT_EQ(menus.open, NoMenuOpen);
    EXPECT_EQ(level.fade, 0);
    EXPECT_GT(level.blurOut, 0);
    // Reported once; the closed holder does nothing more.
    EXPECT_FALSE(menus.update(0.016f));
}

TEST_F(InGameMenusTest, EachChoiceActsOnTheLevelOnceTheButtonsHaveLeft) {
    struct Case {
        s32 button;
        std::vector<std::string> calls;
    };
    save().wildcards = 1;
    const Case cases[] = {
        {RestartButton, {"effect level_end", "restart"}},
        {WildcardButton, {"skip"}},
        {QuitLevelButton, {"quit"}},
        {ContinueButton, {"setState 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        level.calls.clear();
        InGameMenus menus(level);
        // Holds in the cases after the skip as well: the recording level answers
        // completeLevel(true) with a log entry and leaves the save alone, so the count set above
        // stays at 1.
        ASSERT_TRUE(menus.pause().isWildcardAllowed());
        menus.openPause(2);
        ASSERT_TRUE(settlePause(menus));
        choose(menus, menus.pause(), menus.pause().getButton(c.button));
        EXPECT_GE(runToAction(menus), 0);
        EXPECT_EQ(level.calls, c.calls);
        EXPECT_EQ(menus.open, NoMenuOpen);
    }
}

TEST_F(InGameMenusTest, GameOverRestartsAfterDeathOrQuits) {
    const std::pair<bool, std::vector<std::string>> cases[] = {
        {true, {"effect level_end", "restart after death"}}, {false, {"quit"}}};
    for (const auto& [again, calls] : cases) {
        level.calls.clear();
        InGameMenus menus(level);
        menus.openGameOver();
        EXPECT_EQ(menus.open, GameOverMenuOpen);
        EXPECT_EQ(menus.gameOver().getSelected(), &menus.gameOver().getAgain());
        // Written out here because settlePause() watches the pause menu, not this one.
        for (s32 i = 0; i < 300 && !menus.gameOver().isSettled(); ++i) {
            menus.update(0.016f);
        }
        EXPECT_EQ(level.fade, 70);
        choose(menus, menus.gameOver(),
               again ? menus.gameOver().getAgain() : menus.gameOver().getQuit());
        EXPECT_GE(runToAction(menus), 0);
        EXPECT_EQ(level.calls, calls);
        EXPECT_EQ(menus.open, NoMenuOpen);
    }
}

TEST_F(InGameMenusTest, LeavingTheGameAsksFirstAndNoReturnsToTheButtons) {
    bool quit = false;
    InGameMenuContext context;
    // Captures the local flag by reference, so quit has to outlive the holder; it is declared
    // first for that reason.
    context.quitGame = [&] { quit = true; };
    InGameMenus menus(level, context);
    menus.openPause(2);
    ASSERT_TRUE(settlePause(menus));
    PauseMenu& pause = menus.pause();
    choose(menus, pause, pause.getButton(ExitGameButton));
    // The question does not open on the frame of the choice, so the loop runs until its result
    // turns to ConfirmRunning. The assertion after it catches the case where 300 frames pass
    // without that.
    for (s32 i = 0; i < 300 && pause.getConfirmation().result != menu::ConfirmRunning; ++i) {
        menus.update(0.016f);
    }
    ASSERT_EQ(pause.getConfirmation().result, menu::ConfirmRunning);
    EXPECT_EQ(pause.getConfirmation().getHeader().getLine(0),
              loc::getText(loc::Menu, "EXITMENU_TITLE"));
    // No: the buttons come back with this one selected, and play has not resumed.
    for (s32 i = 0; i < 300 && !pause.getConfirmation().isSettled(); ++i) {
        menus.update(0.016f);
    }
    choose(menus, pause.getConfirmation(), pause.getConfirmation().getNo());
    for (s32 i = 0; i < 300 && pause.getConfirmation().result != menu::ConfirmNone; ++i) {
        menus.update(0.016f);
    }
    EXPECT_EQ(pause.getSelected(), &pause.getButton(ExitGameButton));
    EXPECT_FALSE(quit);
    EXPECT_TRUE(level.calls.empty());
    // Yes: the profile is kept and the program quits.
    ASSERT_TRUE(settlePause(menus));
    choose(menus, pause, pause.getButton(ExitGameButton));
    // Waits for both conditions, since the question was already used once: being settled alone
    // would not show that it has opened again.
    for (s32 i = 0; i < 300 && !(pause.getConfirmation().result == menu::ConfirmRunning &&
                                 pause.getConfirmation().isSettled());
         ++i) {
        menus.update(0.016f);
    }
    choose(menus, pause.getConfirmation(), pause.getConfirmation().getYes());
    for (s32 i = 0; i < 300 && !quit; ++i) {
        menus.update(0.016f);
    }
    EXPECT_TRUE(quit);
    // Still empty after Yes: leaving the program goes through context.quitGame and asks nothing of
    // the level, unlike QuitLevelButton, which logs "quit".
    EXPECT_TRUE(level.calls.empty());
}

TEST_F(InGameMenusTest, OptionsRunInsideThePauseAndComeBackToTheirButton) {
    FakeOptions options;
    InGameMenuContext context;
    context.options = &options;
    InGameMenus menus(level, context);
    menus.openPause(2);
    ASSERT_TRUE(settlePause(menus));
    PauseMenu& pause = menus.pause();
    choose(menus, pause, pause.getButton(OptionsButton));
    for (s32 i = 0; i < 300 && options.opened.empty(); ++i) {
        menus.update(0.016f);
    }
    // One entry shows the panel was opened once, and false that it was told it is not being opened
    // from the front end.
    ASSERT_EQ(options.opened, std::vector<bool>{false});
    menus.update(0.016f);
    EXPECT_GT(options.updates, 0);
    // The level stays dimmed while the options show.
    EXPECT_EQ(level.fade, 70);
    // Stands for the player leaving the panel. A single update has to pick this up, set the result
    // back to OptionsIdle and select the options button again.
    options.result = menu::OptionsBack;
    menus.update(0.016f);
    EXPECT_EQ(options.result, menu::OptionsIdle);
    EXPECT_EQ(pause.getSelected(), &pause.getButton(OptionsButton));
    EXPECT_TRUE(level.calls.empty());
    EXPECT_EQ(menus.open, PauseMenuOpen);
}

TEST_F(InGameMenusTest, WildcardIsRefusedForSolvedSkippedAndCardlessLevels) {
    struct Case {
        const char* what;
        LevelId id;
        s32 wildcards;
        bool complete, skip, allowed;
    };
    // The cases use different level numbers because completed and skipped levels stay in the save
    // from one case to the next. Reusing number 5 after "solved", for example, would refuse the
    // wildcard for the wrong reason.
    const Case cases[] = {
        {"open level", {1, 3, levels::Main, levels::noProfile}, 1, false, false, true},
        {"no wildcard left", {1, 4, levels::Main, levels::noProfile}, 0, false, false, false},
        {"solved", {1, 5, levels::Main, levels::noProfile}, 1, true, false, false},
        {"skipped", {1, 6, levels::Main, levels::noProfile}, 1, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save().wildcards = c.wildcards;
        if (c.complete) {
            save().completeLevel(c.id);
        }
        if (c.skip) {
            save().skipLevelWithWildcard(c.id);
            // Puts the count back to the case's value after the skip, so the refusal is due to the
            // level being skipped and not to an empty stock of wildcards.
            save().wildcards = c.wildcards;
        }
        level.id = c.id;
        InGameMenus menus(level);
        EXPECT_EQ(menus.pause().isWildcardAllowed(), c.allowed);
        EXPECT_EQ(menus.pause().getButton(WildcardButton).isEnabled(), c.allowed);
    }
}

TEST_F(InGameMenusTest, HeaderNamesTheWorldTheTabAndTheNumberInIt) {
    const s32 normal = profile::ProfileData::normalCount(2);
    // Hard levels follow the normal ones in the same numbering, and the header counts them from 1
    // again. If the world had 10 normal levels, this would be number 12 and show as hard 2. Bonus
    // levels have their own numbering, so 3 stays 3 below.
    level.id = {2, normal + 2, levels::Main, levels::noProfile};
    InGameMenus hard(level);
    EXPECT_EQ(hard.pause().getHeader().getLine(0),
              loc::getText(loc::Menu, "WORLD_CREEPYCASTLE") + L", " +
                  loc::getText(loc::Menu, "LEVELMENU_TAB_HARD") + L" 2");
    level.id = {1, 3, levels::Bonus, levels::noProfile};
    InGameMenus bonus(level);
    EXPECT_EQ(bonus.pause().getHeader().getLine(0),
              loc::getText(loc::Menu, "WORLD_FORESTFALLS") + L", " +
                  loc::getText(loc::Menu, "LEVELMENU_TAB_BONUS") + L" 3");
}

}  // namespace
}  // namespace pollimo::game
