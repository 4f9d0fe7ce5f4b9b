// The front end inside the running program (the shell, the flow controller,
// the level play) on the shipped data: from the menu's scenery into a level.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/particles/particle_effect_manager.h"
#include "engine/scene2d/world_scene.h"
#include "game/game/game.h"
#include "game/input/action_bits.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/menu/in_game_menus.h"
#include "game/menu/options_menu.h"
#include "game/menu/pemo_menu.h"
#include "game/profile/save_data.h"
#include "game/shoebox/shoebox.h"
#include "port/dxut/dxut.h"
#include "port/dxut/sdl_events.h"
#include "tools/solve/solution_player.h"

namespace pollimo::menu {
namespace {

using kx::engine::particles::ParticleEffectManager;

class FrontEndFlow : public ::testing::Test {
protected:
    void SetUp() override { start(1280, 720); }
    void start(s32 width, s32 height) {
        session_.reset();
        solve::PlayOptions options;
        options.dataDir = POLLIMO_TEST_DATA_DIR;
        options.width = width;
        options.height = height;
        session_ = std::make_unique<solve::LevelSession>(options);
        ASSERT_TRUE(session_->isReady()) << session_->getError();
    }
    void TearDown() override { session_.reset(); }

    main::FlowController& flow() { return session_->flow(); }
    PemoMenu& menu() { return *flow().menu; }
    // Frames of the whole program until the test holds; false after the limit.
    template <class F>
    bool until(F done, s32 limit = 900) {
        for (s32 i = 0; i < limit && !done(); ++i) {
            if (!kx::dxut::runFrame()) {
                return false;
            }
        }
        return done();
    }
    bool enterMenu(s32 reason) {
        flow().menuReturnReason = reason;
        flow().setState(main::EnterMenu);
        return until([this] {
            return flow().state == main::Menu && menu().getTransition() == Idle &&
                   menu().getScreen() != NoScreen;
        });
    }

    std::unique_ptr<solve::LevelSession> session_;
};

// The level load clears every particle effect; no scenery of the menu may go
// on holding one of them (a later effect can take the same address).
TEST_F(FrontEndFlow, TheSceneriesHoldNoParticleEffectOnceTheLevelLoads) {
    ASSERT_TRUE(enterMenu(main::AfterEnding));
    // Every scenery gets an effect of its own, as a particle node of its file gives it.
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        shoebox::Shoebox* box = menu().getShoebox(w);
        ASSERT_NE(box, nullptr);
        auto* effect = ParticleEffectManager::instance->createEffectInScene(
            "fx/particles/effects/icon_press.xml", &box->getBackground(), 0, 1.0f, u32(-1));
        ASSERT_NE(effect, nullptr);
        box->effects.push_back(effect);
    }

    menu().goTo(LevelStartScreen);
    bool dangling = false;
    const bool played = until([&] {
        for (s32 w = 1; w <= levels::worldCount; ++w) {
            const shoebox::Shoebox* box = menu().getShoebox(w);
            for (const auto* effect : box ? box->getParticleEffects()
                                          : std::vector<kx::engine::particles::ParticleEffect*>{}) {
                dangling = dangling || !ParticleEffectManager::instance->containsEffect(effect);
            }
        }
        return flow().state == main::Play;
    });
    EXPECT_TRUE(played);
    EXPECT_FALSE(dangling);
    EXPECT_EQ(flow().game->getLevelId(), profile::SaveData::getInstance()->getCurrentLevel());
}

// Every item a screen shows lies inside the screen the game lays out for,
// which the window shows whole: window, back buffer and the layout's size
// agree (the layout may be larger, drawn scaled down to the window).
class EveryScreenWhole : public FrontEndFlow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {}

    void expectInside(const std::vector<MenuSprite*>& items, const std::string& where) {
        const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
        s32 shown = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuSprite& item = *items[i];
            if (!item.isVisible()) {
                continue;
            }
            ++shown;
            const s32 x = item.getLayoutX(), y = item.getLayoutY();
            EXPECT_TRUE(x >= 0 && y >= 0 && x + item.getWidth() <= W && y + item.getHeight() <= H)
                << where << ": item " << i << " at " << x << "," << y << " size " << item.getWidth()
                << "x" << item.getHeight() << " outside " << W << "x" << H;
        }
        EXPECT_GT(shown, 0) << where;
    }
    // Window, back buffer and the layout's scale agree with each other.
    void expectWindowAndLayoutAgree(const std::string& where) {
        int w = 0, h = 0;
        SDL_GetWindowSize(kx::dxut::sdlWindow(), &w, &h);
        const kx::d3d9::Device* device = kx::dxut::getDevice();
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(s32(device->backBufferWidth()), w) << where;
        EXPECT_EQ(s32(device->backBufferHeight()), h) << where;
        const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
        // A back buffer above the largest render size is fitted into it with
        // its rows cut toward zero (1920 x 1080 renders 1280 x 719).
        EXPECT_GE(W, main::minimumLayoutWidth - 1) << where;
        EXPECT_GE(H, main::minimumLayoutHeight - 1) << where;
        // One scale for both directions: nothing is stretched or cut.
        EXPECT_NEAR(double(W) / double(w), double(H) / double(h), 0.01) << where;
    }
    bool show(s32 screen) {
        menu().goTo(screen);
        return until(
            [&] { return menu().getScreen() == screen && menu().getTransition() == Idle; });
    }
    bool settle(Menu& m) {
        return until([&] { return m.isSettled(); });
    }
    void checkFrontEnd(const std::string& size) {
        ASSERT_TRUE(enterMenu(main::AfterEnding));
        expectWindowAndLayoutAgree(size);
        const s32 screens[] = {MainScreen,        ProfileScreen,   WorldScreen,
                               LevelScreen,       EraseScreen,     LockedWorldScreen,
                               LockedBonusScreen, LevelTextScreen, WildcardUsedScreen,
                               OptionsScreen};
        for (const s32 screen : screens) {
            const std::string where = size + " screen " + std::to_string(screen);
            menu().setPages(L"A text of its own.");
            ASSERT_TRUE(show(screen)) << where;
            // The options screen's items are the options menu's, below.
            if (screen != OptionsScreen) {
                expectInside(menu().getItems(), where);
            }
            if (screen == LevelScreen) {
                for (const s32 tab : {HardTab, BonusTab, NormalTab}) {
                    menu().selectTab(tab, false);
                    expectInside(menu().getItems(), where + " tab " + std::to_string(tab));
                }
            }
        }
        auto* options = dynamic_cast<OptionsMenu*>(menu().getOptionsMenu());
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(settle(*options));
        expectInside(options->getItems(), size + " options");
        options->onOptionChosen(&options->getOption(ControlsRow));
        ASSERT_TRUE(until([&] { return options->getSubState() == ControlsShown; }));
        ControlsMenu& controls = *options->getControlsMenu();
        ASSERT_TRUE(settle(controls));
        for (const s32 tab : {MouseTab, JoypadTab, KeyboardTab}) {
            controls.showTab(tab, false);
            expectInside(controls.getItems(), size + " controls tab " + std::to_string(tab));
        }
    }
    void checkLevelMenus(const std::string& size) {
        ASSERT_TRUE(enterMenu(main::AfterEnding));
        menu().goTo(LevelStartScreen);
        ASSERT_TRUE(until([&] { return flow().state == main::Play; }));
        ASSERT_TRUE(session_->enterPlay());
        game::Game& level = *flow().game;
        level.openPauseMenu(game::Playing, false);
        auto* menus = dynamic_cast<game::InGameMenus*>(level.getMenus());
        ASSERT_NE(menus, nullptr);
        game::PauseMenu& pause = menus->pause();
        ASSERT_TRUE(settle(pause));
        expectInside(pause.getItems(), size + " pause");
        pause.selectItem(&pause.getButton(game::PauseOptions), false);
        session_->press(input::action::menuAction);
        auto* options = dynamic_cast<OptionsMenu*>(menu().getOptionsMenu());
        ASSERT_NE(options, nullptr);
        ASSERT_TRUE(
            until([&] { return options->result == OptionsRunning && options->isSettled(); }));
        expectInside(options->getItems(), size + " options in a level");
    }
};

TEST_P(EveryScreenWhole, InTheFrontEndAndInALevel) {
    const std::string param = GetParam();
    const bool fullScreen = param.find("full") != std::string::npos;
    const std::string size = param.substr(0, param.find('_'));
    const s32 width = std::stoi(size), height = std::stoi(size.substr(size.find('x') + 1));
    const std::string where = size + (fullScreen ? " full screen" : " window");
    // Each check on a program of its own, as the player meets the screens.
    for (const bool inLevel : {false, true}) {
        start(width, height);
        if (fullScreen) {
            // On this display, which no window manager runs on.
            unsetenv("KX_WINDOWED_ONLY");
            ASSERT_TRUE(kx::dxut::toggleFullScreen());
            setenv("KX_WINDOWED_ONLY", "1", 1);
            for (s32 i = 0; i < 3; ++i) {
                ASSERT_TRUE(kx::dxut::runFrame());
            }
        } else {
            int w = 0, h = 0;
            SDL_GetWindowSize(kx::dxut::sdlWindow(), &w, &h);
            // The command line's size, kept to 16:9 at most (1366 x 768 gives 1365).
            EXPECT_EQ(h, height);
            EXPECT_EQ(w, std::min(width, height * 16 / 9));
        }
        if (inLevel) {
            checkLevelMenus(where);
        } else {
            checkFrontEnd(where);
        }
    }
}

// Full screen has the test display's size whatever the window's, so the
// default window size alone goes there.
INSTANTIATE_TEST_SUITE_P(Sizes, EveryScreenWhole,
                         ::testing::Values("800x600", "1024x768", "1280x720", "1366x768",
                                           "1920x1080", "800x600_full"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pollimo::menu
