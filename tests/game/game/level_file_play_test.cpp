// Level files in the running game: the largest the file holds (255 x 255 cells,
// four layers, as the data build makes it from its map) loads, plays and draws,
// and a file written by hand from the field table plays with its tiles animated.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/compression/compression.h"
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

class LevelFileInPlay : public ::testing::Test {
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
TEST_F(LevelFileInPlay, TheLargestScrollsToItsFarCornerAndDrawsItsTilesThere) {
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

// A level written byte by byte from the file's table (UTF-16 names with byte
// lengths), played in the game: its water tiles run through their frames.
TEST_F(LevelFileInPlay, AFileWrittenFromTheTablePlaysWithItsTilesAnimated) {
    std::vector<u8> payload(20, 0);  // header, not read
    auto text = [&payload](const std::string& s) {
        payload.push_back(0);
        payload.push_back(u8(s.size() * 2));
        for (char c : s) {
            payload.push_back(0);
            payload.push_back(u8(c));
        }
    };
    text("Hand");
    text("hand");
    const std::vector<u8> head = {8, 4,                  // 8 x 4 cells
                                  2, 1, 1,  1, 5, 1, 0,  // hero, egg
                                  1, 0, 255};            // look, unlimited
    payload.insert(payload.end(), head.begin(), head.end());
    const char* rows[] = {"########", "#......#", "#......#", "########"};
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            payload.push_back(*c == '#' ? 1 : 0);
        }
    }
    text("tiles/forestfalls.xml");
    payload.push_back(1);
    text("forestfalls.png");
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            payload.push_back(*c == '#' ? 5 : 33);  // ground; water (tile 32 animates)
        }
    }
    std::vector<u8> file(kx::compression::getRawBlockSize(u32(payload.size())));
    ASSERT_EQ(
        kx::compression::encodeRaw(payload.data(), u32(payload.size()), file.data(), file.size()),
        file.size());
    const std::string path = ::testing::TempDir() + "hand_written.pemolevel";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    ASSERT_TRUE(session_->start(path, forestLevel)) << session_->getError();
    ASSERT_TRUE(session_->enterPlay()) << session_->getError();
    Game& game = session_->game();
    ASSERT_EQ(game.getTileLayers().size(), 1u);
    EXPECT_EQ(game.getTileLayers()[0]->getAnimatedQuadCount(), 12u);
    const auto& water = game.getLevel()->getTileAnimations().at(32);
    std::set<s32> frames;
    for (int i = 0; i < 64; ++i) {
        session_->frame();
        frames.insert(water.current);
    }
    EXPECT_EQ(frames, (std::set<s32>{33, 34, 35, 36}));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pollimo::game
