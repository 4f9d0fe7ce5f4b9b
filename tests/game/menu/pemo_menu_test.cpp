// The front-end menu on the shipped data without a flow controller: the level
// buttons of every world and their tabs, the back rules of the screens without
// a back button, name rules, and a notice that must not start a level.
#include "game/menu/pemo_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/loc/text_tables.h"
#include "game/profile/profile_data.h"
#include "game/profile/save_data.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/game/menu/pemo_menu_steps.h"
#include "tests/support/fs/temp_folder.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;
using profile::ProfileData;

class PemoMenuTest : public test::MenuTest {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", user_.path().c_str(), 1);
        MenuTest::SetUp();
        ASSERT_NE(profile::SaveData::getInstance(), nullptr);
        menu_ = std::make_unique<PemoMenu>(nullptr);
    }
    void TearDown() override {
        menu_.reset();
        MenuTest::TearDown();
    }
    bool reach(s32 screen) { return test::reachScreen(*menu_, screen); }

    kx::testing::TempFolder user_;
    std::unique_ptr<PemoMenu> menu_;
};

// The level screen has two rows of six buttons a tab; more levels than that
// could never be chosen, so the data of every world must keep within it.
TEST_F(PemoMenuTest, EveryWorldsTabsHoldAtMostTwelveLevelsWithTheirIds) {
    menu_->enter(main::AfterCredits);
    auto& save = *profile::SaveData::getInstance();
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        SCOPED_TRACE(w);
        const s32 counts[tabCount] = {ProfileData::normalCount(w), ProfileData::hardCount(w),
                                      ProfileData::bonusCount(w)};
        save.setCurrentLevel({w, 1, levels::Main, levels::noProfile});
        menu_->buildLevelButtons();
        EXPECT_EQ(menu_->getBuiltWorld(), w);
        for (s32 t = 0; t < tabCount; ++t) {
            EXPECT_LE(counts[t], buttonsPerTab) << "tab " << t;
            EXPECT_EQ(menu_->getUsedCount(t), counts[t]) << "tab " << t;
            for (s32 k = 0; k < buttonsPerTab; ++k) {
                const s32 index = t * buttonsPerTab + k;
                MenuSprite& b = menu_->getLevelButton(index);
                if (k < counts[t]) {
                    const levels::LevelId& id = menu_->getLevelButtonId(index);
                    EXPECT_EQ(id.world, w);
                    EXPECT_EQ(id.number, (t == HardTab ? ProfileData::normalCount(w) : 0) + k + 1);
                    EXPECT_EQ(id.kind, t == BonusTab ? levels::Bonus : levels::Main);
                    EXPECT_EQ(b.getLine(0), std::to_wstring(k + 1));
                    EXPECT_TRUE(b.isInteractive());
                } else {
                    EXPECT_FALSE(b.isInteractive()) << "slot " << k << " of tab " << t;
                    EXPECT_FALSE(b.isEnabled());
                }
            }
        }
    }
}

TEST_F(PemoMenuTest, TabsCycleWithASoundAndOnlyTheShownTabIsVisible) {
    menu_->enter(main::AfterCredits);
    for (s32 t : {HardTab, BonusTab, NormalTab}) {
        cues.clear();
        menu_->selectTab(t, true);
        EXPECT_EQ(menu_->getTab(), t);
        EXPECT_EQ(cues, std::vector<std::string>{"item-switch"});
        for (s32 k = 0; k < tabCount; ++k) {
            EXPECT_EQ(menu_->getTabButton(k).isEnabled(), k != t);
        }
        for (s32 i = 0; i < tabCount * buttonsPerTab; ++i) {
            EXPECT_EQ(menu_->getLevelButton(i).isVisible(), i / buttonsPerTab == t);
        }
    }
}

TEST_F(PemoMenuTest, BackLeavesTheEraseQuestionAndTheLockedWorld) {
    menu_->enter(main::AfterEnding);
    ASSERT_TRUE(reach(MainScreen));
    const std::pair<s32, s32> cases[] = {{EraseScreen, ProfileScreen},
                                         {LockedWorldScreen, WorldScreen}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        menu_->goTo(from);
        ASSERT_TRUE(reach(from));
        cues.clear();
        step(action::menuBack);
        menu_->update(0.016f);
        step(0);
        EXPECT_EQ(cues, std::vector<std::string>{"negative-bleep"});
        EXPECT_TRUE(reach(to));
    }
}

TEST_F(PemoMenuTest, ConfirmOnANoticeAfterALevelLeadsToTheLevelScreen) {
    // At entry the current level's button is selected on the level screen;
    // the notice shown first must not take the confirm for it.
    profile::SaveData::getInstance()->wildcardUsed = 1;
    menu_->enter(main::AfterLevel);
    EXPECT_EQ(menu_->getScreen(), WildcardUsedScreen);
    ASSERT_TRUE(reach(WildcardUsedScreen));
    step(action::menuAction);
    menu_->update(0.016f);
    step(0);
    EXPECT_TRUE(reach(LevelScreen));
}

// Bonus levels wait for the community-group flag: locked, they show the
// notice with the join button; with the flag they start like any other.
TEST_F(PemoMenuTest, BonusLevelsOpenWithTheCommunityGroupFlag) {
    auto& save = *profile::SaveData::getInstance();
    for (s32 n = 1; n <= ProfileData::normalCount(1); ++n) {
        save.completeLevel({1, n, levels::Main, levels::noProfile});
    }
    save.markBonusAnnounced(1);
    save.setCurrentLevel({1, 1, levels::Main, levels::noProfile});
    const s32 bonus3 = BonusTab * buttonsPerTab + 2;
    for (bool member : {false, true}) {
        SCOPED_TRACE(member);
        save.globalSave.groupMember = member;
        menu_->enter(main::AfterEnding);
        ASSERT_TRUE(reach(MainScreen));
        menu_->selectTab(BonusTab, false);
        MenuSprite& button = menu_->getLevelButton(bonus3);
        ASSERT_TRUE(button.isEnabled());
        EXPECT_EQ(button.getAttachment() == menu_->getFrameImage("special_locked"), !member);
        menu_->chooseLevel(bonus3);
        if (member) {
            EXPECT_TRUE(reach(LevelTextScreen) || menu_->getScreen() == LevelStartScreen);
            EXPECT_EQ(save.getCurrentLevel(),
                      (levels::LevelId{1, 3, levels::Bonus, levels::noProfile}));
        } else {
            ASSERT_TRUE(reach(LockedBonusScreen));
            EXPECT_EQ(menu_->getPages().front(), getText("LEVEL_BONUS_3_TEXT", loc::Helptext)
                                                     .substr(0, menu_->getPages().front().size()));
            // Closing the overlay checks the membership again and goes back.
            menu_->onOverlayClosed();
            EXPECT_TRUE(reach(LevelScreen));
        }
    }
}

TEST_F(PemoMenuTest, NamesRefuseControlCharactersAndLengthsOf128) {
    EXPECT_TRUE(PemoMenu::isProfileNameAcceptable(L"Ann"));
    EXPECT_FALSE(PemoMenu::isProfileNameAcceptable(L"A\x01nn"));
    EXPECT_FALSE(PemoMenu::isProfileNameAcceptable(L"Ann\x7f"));
    EXPECT_FALSE(PemoMenu::isProfileNameAcceptable(L"\n"));
    EXPECT_FALSE(PemoMenu::isProfileNameAcceptable(std::wstring(128, L'i')));
    // Wide enough in the glyph set "font" is too wide, whatever the length.
    EXPECT_FALSE(PemoMenu::isProfileNameAcceptable(std::wstring(60, L'W')));
}

}  // namespace
}  // namespace pollimo::menu
