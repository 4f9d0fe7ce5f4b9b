// The largest level the file holds (255 x 255 cells, four layers), as the data
// build makes it from its map: it loads, plays and draws in the running game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/renderer.h"
#include "game/game/game.h"
#include "game/gamelayers/tile_layer.h"
#include "game/input/action_bits.h"
#include "game/levels/level_id.h"
#include "game/levels/pemo_level.h"
#include "game/main/screen.h"
#include "port/d3d9/device.h"
#include "tools/solve/solution_player.h"

namespace pollimo::game {
namespace {

constexpr levels::LevelId forestLevel{1, 0, levels::GlobalLevel, levels::noProfile};

class LargestLevel : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen driver draws a window of the game's sizes only in part.
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            GTEST_SKIP() << "draws on an X display: run under xvfb-run";
        }
        solve::PlayOptions options;
        options.dataDir = POLLIMO_TEST_DATA_DIR;
        options.render = false;  // frames are drawn where the test asks
        session_ = std::make_unique<solve::LevelSession>(options);
        ASSERT_TRUE(session_->isReady()) << session_->getError();
    }

    std::vector<u32> box(s32 x, s32 y, s32 w, s32 h) {
        std::vector<u32> p;
        EXPECT_TRUE(kx::engine::renderer::Renderer::device()->readPixels(u32(x), u32(y), u32(w),
                                                                         u32(h), p));
        return p;
    }

    std::unique_ptr<solve::LevelSession> session_;
};

// Far from the start every cell lies beyond the first 10000 of its layer: the
// tiles drawn there come from the layers' later buffers.
TEST_F(LargestLevel, ScrollsToItsFarCornerAndDrawsItsTilesThere) {
    const std::string file =
        std::string(POLLIMO_TEST_DATA_DIR) + "/maps/test/forestfalls/widest.pemolevel";
    ASSERT_TRUE(session_->start(file, forestLevel)) << session_->getError();
    ASSERT_TRUE(session_->enterPlay()) << session_->getError();
    Game& game = session_->game();
    ASSERT_EQ(game.getLevel()->getWidth(), 255);
    ASSERT_EQ(game.getLevel()->getHeight(), 255);
    ASSERT_EQ(game.getTileLayers().size(), 4u);

    const s32 w = main::getScreenWidth(), h = main::getScreenHeight();
    const float farX = float(255 * 32 - w), farY = float(255 * 32 - h);
    solve::ScriptedInput& in = session_->input();
    in.shown = false;
    in.bits = input::action::scrollModifierDir | input::action::right | input::action::down;
    for (s32 i = 0; i < 3000 && (game.getCamera().getX() < farX - 0.5f ||
                                 game.getCamera().getY() < farY - 0.5f);
         ++i) {
        session_->frame();
    }
    in.bits = 0;
    ASSERT_GE(game.getCamera().getX(), farX - 0.5f);
    ASSERT_GE(game.getCamera().getY(), farY - 0.5f);

    // The frame above the item bar, drawn with and without the tile layers.
    const s32 rows = h - 120;
    session_->renderFrame();
    const std::vector<u32> shown = box(0, 0, w, rows);
    for (gamelayers::TileLayer* layer : game.getTileLayers()) {
        layer->visible = false;
    }
    session_->renderFrame();
    const std::vector<u32> bare = box(0, 0, w, rows);
    for (gamelayers::TileLayer* layer : game.getTileLayers()) {
        layer->visible = true;
    }
    ASSERT_EQ(shown.size(), size_t(w * rows));
    ASSERT_EQ(bare.size(), shown.size());
    size_t changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        changed += (shown[i] & 0xFFFFFF) != (bare[i] & 0xFFFFFF);
    }
    EXPECT_GT(changed, shown.size() * 9 / 10);
}

}  // namespace
}  // namespace pollimo::game
