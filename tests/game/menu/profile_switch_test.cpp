// Switching profiles in the front-end menu: every switch applies the new
// profile's own settings (rumble, full screen taken from the window once per
// profile), shows its level tab whole, and leaves the current slot in the
// global save; erasing the current profile sends later saves to the
// no-profile files. (Windowed only: the window mode stays what the test made.)
#include <gtest/gtest.h>

#include "game/input/rumble_manager.h"
#include "game/main/flow_controller.h"
#include "game/menu/pemo_menu.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_data.h"
#include "tests/game/menu/options_fixture.h"
#include "tests/game/menu/pemo_menu_steps.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;
using profile::ProfileData;
using profile::SaveData;

struct ProfileSetup {
    const wchar_t* name;
    u8 rumble, fullscreen;
    bool adopted;
    levels::LevelId current;
};

// Three profiles in world 1 that differ in every setting the switch applies.
const ProfileSetup profiles[] = {
    {L"Ann", 1, 0, true, {1, 2, levels::Bonus, levels::noProfile}},
    {L"Bob", 0, 1, true, {1, 3, levels::Main, levels::noProfile}},
    {L"Cat", 1, 1, false, {1, 15, levels::Main, levels::noProfile}},
};

class ProfileSwitchTest : public test::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        SaveData* save = SaveData::getInstance();
        ASSERT_NE(save, nullptr);
        for (s32 slot = 0; slot < 3; ++slot) {
            const ProfileSetup& p = profiles[slot];
            profile::selectSlot(slot);
            save->rumble = p.rumble;
            save->fullscreen = p.fullscreen;
            save->identity.name = p.name;
            save->identity.displayModeAdopted = p.adopted;
            save->markBonusAnnounced(1);
            if (p.current.kind == levels::Bonus) {
                save->setCurrentLevel({1, 1, levels::Main, levels::noProfile});
            }
            save->setCurrentLevel(p.current);
            ASSERT_TRUE(save->save());
        }
        profile::invalidateProfileCount();
        profile::selectSlot(0);
        ASSERT_TRUE(profile::storeCurrentSlot());
        rumble()->setEnabled(true);
        menu_ = std::make_unique<PemoMenu>(nullptr);
        menu_->enter(main::AfterEnding);
        ASSERT_TRUE(reach(MainScreen));
    }
    void TearDown() override {
        menu_.reset();
        OptionsFixture::TearDown();
    }
    bool reach(s32 screen) { return test::reachScreen(*menu_, screen); }
    static input::RumbleManager* rumble() { return input::RumbleManager::getInstance(); }
    static s32 storedSlot() {
        profile::GlobalSave global;
        EXPECT_EQ(global.loadFile(profile::getGlobalSavePath()),
                  profile::GlobalSave::LoadResult::loaded);
        return global.profileSlot;
    }
    static ProfileData stored(s32 slot) {
        ProfileData data;
        kx::input::ActionMap keys;
        SaveData::readSlot(slot, data, keys);
        return data;
    }
    // The tab shown, the tab drawn as current and the buttons shown agree.
    void expectTab(s32 tab) {
        EXPECT_EQ(menu_->getTab(), tab);
        for (s32 k = 0; k < tabCount; ++k) {
            EXPECT_EQ(menu_->getTabButton(k).isEnabled(), k != tab) << "tab " << k;
        }
        for (s32 i = 0; i < tabCount * buttonsPerTab; ++i) {
            EXPECT_EQ(menu_->getLevelButton(i).isVisible(), i / buttonsPerTab == tab)
                << "button " << i;
        }
    }

    std::unique_ptr<PemoMenu> menu_;
};

TEST_F(ProfileSwitchTest, EachSwitchAppliesTheNewProfilesSettingsAndStoresItsSlot) {
    const struct {
        s32 slot;
        bool rumble;
        u8 fullscreen;  // the windowed test device gives 0 to a profile that adopts it
        s32 tab;
    } switches[] = {
        {1, false, 1, NormalTab}, {2, true, 0, HardTab}, {0, true, 0, BonusTab},
        {1, false, 1, NormalTab}, {2, true, 0, HardTab},
    };
    for (const auto& c : switches) {
        SCOPED_TRACE(c.slot);
        menu_->selectProfile(c.slot);
        ASSERT_TRUE(reach(MainScreen));
        const SaveData* save = SaveData::getInstance();
        EXPECT_EQ(profile::getCurrentSlot(), c.slot);
        EXPECT_EQ(storedSlot(), c.slot);
        EXPECT_EQ(rumble()->isEnabled(), c.rumble);
        EXPECT_EQ(save->fullscreen, c.fullscreen);
        EXPECT_TRUE(save->identity.displayModeAdopted);
        // The adoption is the profile's own, kept in its files.
        const ProfileData files = stored(c.slot);
        EXPECT_EQ(files.fullscreen, c.fullscreen);
        EXPECT_TRUE(files.identity.displayModeAdopted);
        expectTab(c.tab);
    }
}

TEST_F(ProfileSwitchTest, AfterErasingTheCurrentProfileSavesGoToTheNoProfileFiles) {
    menu_->selectProfile(1);
    ASSERT_TRUE(reach(MainScreen));
    const struct { s32 erased, currentAfter; } erases[] = {{2, 1}, {1, levels::noProfile}};
    for (const auto& c : erases) {
        SCOPED_TRACE(c.erased);
        menu_->getNameEntry().setSlot(c.erased);
        menu_->goTo(EraseScreen);
        ASSERT_TRUE(reach(EraseScreen));
        menu_->selectItem(&menu_->getEraseYes(), false);
        step(action::menuAction);
        menu_->update(0.016f);
        step(0);
        ASSERT_TRUE(reach(ProfileScreen));
        EXPECT_TRUE(stored(c.erased).identity.name.empty());
        EXPECT_EQ(profile::getCurrentSlot(), c.currentAfter);
        EXPECT_EQ(storedSlot(), c.currentAfter);
    }
    SaveData* data = SaveData::getInstance();
    data->wildcards = 7;
    ASSERT_TRUE(data->save());
    EXPECT_EQ(stored(levels::noProfile).wildcards, 7);
    EXPECT_EQ(stored(1).wildcards, 1);
    EXPECT_TRUE(stored(1).identity.name.empty());
    EXPECT_EQ(stored(0).identity.name, L"Ann");
}

// What a start reads back: the global save and the profile it names.
TEST_F(ProfileSwitchTest, TheCurrentProfileIsWhereTheNextStartBegins) {
    const auto restart = [this] {
        menu_.reset();
        SaveData::destroyInstance();
        profile::setCurrentSlot(levels::noProfile);
        profile::invalidateProfileCount();
        SaveData::createInstance();
        main::ensureDefaultProfile();
        menu_ = std::make_unique<PemoMenu>(nullptr);
        menu_->enter(main::AfterSplash);
    };
    // Several profiles: the chooser opens on the one played last.
    for (const s32 last : {2, 1}) {
        SCOPED_TRACE(last);
        menu_->selectProfile(last);
        ASSERT_TRUE(reach(MainScreen));
        restart();
        ASSERT_TRUE(reach(ProfileScreen));
        EXPECT_EQ(menu_->getSelected(), &menu_->getProfileButton(last));
        EXPECT_EQ(storedSlot(), last);
    }
    // No profile at all: the first start makes one in slot 0 and keeps it current.
    for (s32 slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(profile::eraseProfile(slot));
    }
    profile::setCurrentSlot(levels::noProfile);
    ASSERT_TRUE(profile::storeCurrentSlot());
    restart();
    EXPECT_EQ(profile::getCurrentSlot(), 0);
    EXPECT_EQ(storedSlot(), 0);
    EXPECT_EQ(menu_->getScreen(), MainScreen);
}

}  // namespace
}  // namespace pollimo::menu
