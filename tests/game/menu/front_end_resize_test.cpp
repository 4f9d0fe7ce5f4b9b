// A change of window size while the front end's options are up: the options,
// an open controls menu and its key wait keep their state and are laid out
// again; a key wait never outlives the menu that shows it.
#include <gtest/gtest.h>

#include "game/main/screen.h"
#include "game/menu/options_menu.h"
#include "game/menu/pemo_menu.h"
#include "port/dxut/dxut.h"
#include "port/win/virtual_keys.h"
#include "tests/game/menu/options_fixture.h"
#include "tests/game/menu/pemo_menu_steps.h"

namespace pollimo::menu {
namespace {

namespace action = input::action;

class FrontEndResizeTest : public test::OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        registerOptionsMenu();
        menu_ = std::make_unique<PemoMenu>(nullptr);
        menu_->enter(main::AfterCredits);
        ASSERT_TRUE(reach(OptionsScreen));
        options_ = dynamic_cast<OptionsMenu*>(menu_->getOptionsMenu());
        ASSERT_NE(options_, nullptr);
        for (s32 i = 0; i < 300 && !options_->isSettled(); ++i) {
            frames(1);
        }
        ASSERT_TRUE(options_->isSettled());
    }
    void TearDown() override {
        menu_.reset();
        setOptionsPanelFactory(nullptr);
        OptionsFixture::TearDown();
    }
    bool reach(s32 screen) { return test::reachScreen(*menu_, screen); }
    void resize(s32 w, s32 h) {
        ASSERT_TRUE(kx::dxut::resizeBackBuffer(w, h));
        ASSERT_EQ(main::getScreenWidth(), w);
        ASSERT_EQ(main::getScreenHeight(), h);
        menu_->onResize();
    }
    void frames(s32 n, input::ActionBits bits = 0) {
        for (s32 i = 0; i < n; ++i) {
            step(bits);
            menu_->update(0.016f);
        }
        step(0);
    }

    // Confirms the selected controls row and waits until its menu is shown.
    void confirmControls() {
        frames(1, action::menuAction);
        frames(1);
        for (s32 i = 0; i < 300 && options_->getSubState() != ControlsShown; ++i) {
            frames(1);
        }
        ASSERT_EQ(options_->getSubState(), ControlsShown);
    }

    std::unique_ptr<PemoMenu> menu_;
    OptionsMenu* options_ = nullptr;
};

TEST_F(FrontEndResizeTest, TheOptionsAndAWaitingKeyCaptureKeepTheirStateAcrossAResize) {
    options_->selectItem(&options_->getOption(RumbleRow), false);
    resize(800, 600);
    EXPECT_EQ(menu_->getScreen(), OptionsScreen);
    EXPECT_EQ(options_->result, OptionsRunning);
    EXPECT_EQ(options_->getSelected(), &options_->getOption(RumbleRow));

    options_->selectItem(&options_->getOption(ControlsRow), false);
    ASSERT_NO_FATAL_FAILURE(confirmControls());
    ControlsMenu* controls = options_->getControlsMenu();
    frames(120);
    controls->beginCapture(8);
    ASSERT_TRUE(controls->isCapturing());

    resize(1024, 768);
    EXPECT_EQ(options_->getSubState(), ControlsShown);
    EXPECT_EQ(controls->result, ControlsRunning);
    EXPECT_TRUE(controls->isCapturing());
    // The wait is still shown, so the key goes where the player sees it go.
    EXPECT_TRUE(keyDown('W'));
    EXPECT_EQ(keysOf("item1"), std::vector<u8>{'W'});
}

TEST_F(FrontEndResizeTest, OpeningTheOptionsAgainEndsAKeyWaitLeftInTheirControlsMenu) {
    options_->selectItem(&options_->getOption(ControlsRow), false);
    ASSERT_NO_FATAL_FAILURE(confirmControls());
    ControlsMenu* controls = options_->getControlsMenu();
    controls->beginCapture(8);
    const std::vector<u8> before = keysOf("item1");

    options_->open(true);
    EXPECT_FALSE(controls->isCapturing());
    EXPECT_FALSE(keyDown('Q'));
    EXPECT_EQ(keysOf("item1"), before);
}

}  // namespace
}  // namespace pollimo::menu
