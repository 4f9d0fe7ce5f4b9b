// The front end inside the running program (the shell, the flow controller,
// the level play) on the shipped data: from the menu's scenery into a level.
#include <gtest/gtest.h>

#include "engine/particles/particle_effect_manager.h"
#include "engine/scene2d/world_scene.h"
#include "game/game/game.h"
#include "game/main/flow_controller.h"
#include "game/menu/pemo_menu.h"
#include "game/profile/save_data.h"
#include "game/shoebox/shoebox.h"
#include "port/dxut/dxut.h"
#include "tools/solve/solution_player.h"

namespace pollimo::menu {
namespace {

using kx::engine::particles::ParticleEffectManager;

class FrontEndFlow : public ::testing::Test {
protected:
    void SetUp() override {
        solve::PlayOptions options;
        options.dataDir = POLLIMO_TEST_DATA_DIR;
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

}  // namespace
}  // namespace pollimo::menu
