// A level of the built data folder drawn as the level play draws it, for the
// art tests: its tiles decorated and stepped, its scenery, its sprites and the
// buttons of its item bar, all read from the shipped files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/tile_layer.h"
#include "game/levels/decorate_tiles.h"
#include "game/levels/level_paths.h"
#include "game/levels/pemo_level.h"
#include "game/main/screen.h"
#include "game/shoebox/shoebox.h"
#include "game/sprites/frame_image.h"
#include "game/sprites/item_type.h"
#include "tests/game/support/game_render_test.h"

namespace pollimo::test {

inline const std::filesystem::path dataDir = POLLIMO_TEST_DATA_DIR;

// A file of the built data folder, empty when it cannot be read.
inline std::vector<u8> readData(const std::string& relative) {
    std::ifstream in(dataDir / relative, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct LevelRoom {
    levels::PemoLevel level;
    shoebox::Shoebox box;
    gamelayers::GameLayerList layers;
    sprites::FrameImage hero, monster, egg;
    // The item bar's buttons in the level's order, each on its first frame.
    std::vector<std::unique_ptr<sprites::FrameImage>> items;
};

class LevelRoomTest : public GameRenderTest {
protected:
    LevelRoomTest(s32 width, s32 height)
        : GameRenderTest(width, height), width_(width), height_(height) {}

    void SetUp() override {
        GameRenderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        useLevelCamera();
        main::setVisualQuality(main::High);
    }

    // Copies a file of the built data folder into the test's own.
    void copy(const std::string& relative) {
        const std::vector<u8> bytes = readData(relative);
        ASSERT_FALSE(bytes.empty()) << relative;
        files_.writeFile(relative, bytes);
    }

    // Scenery files name their pictures below textures/.
    void copySceneryTextures(const std::string& xml) {
        const std::vector<u8> file = readData(xml);
        const std::string text(file.begin(), file.end());
        for (size_t at = text.find("texture=\""); at != std::string::npos;
             at = text.find("texture=\"", at + 1)) {
            const size_t start = at + 9, end = text.find('"', start);
            ASSERT_NO_FATAL_FAILURE(copy("textures/" + text.substr(start, end - start)));
        }
    }

    // Loads level (its path without the extension) of the world as the first
    // frames of play show it: decorated, its tiles animated a few steps.
    void loadRoom(const std::string& level, s32 world, LevelRoom& room) {
        const std::string name = levels::worldName(world);
        for (const std::string& f :
             {level + ".pemolevel", level + "_shoebox.xml", "textures/tiles/" + name + ".png",
              "animdata/tiles/" + name + ".xml",
              std::string("textures/sprites/pollimo/pollimo_basic.png"),
              "textures/sprites/enemies/enemy_" + name + ".png",
              "textures/sprites/misc/egg_" + name + ".png"}) {
            ASSERT_NO_FATAL_FAILURE(copy(f));
        }
        ASSERT_NO_FATAL_FAILURE(copySceneryTextures(level + "_shoebox.xml"));
        const std::vector<u8> file = readData(level + ".pemolevel");
        ASSERT_TRUE(room.level.parse(file.data(), file.size())) << level;
        ASSERT_EQ(room.level.getTileLayerCount(), 4);
        levels::decorateTiles(&room.level, world);
        ASSERT_TRUE(
            room.box.load(level + "_shoebox.xml", float(width_), float(height_), 4.0f / 3.0f));
        for (s32 n = 0; n < 4; ++n) {
            room.layers.add(gamelayers::TileLayer::create(room.level.getTileLayer(n), world));
        }
        for (int step = 0; step < 12; ++step) {
            room.level.updateTileAnimations();
            room.layers.updateAll();
        }
        ASSERT_TRUE(room.hero.load("sprites/pollimo/pollimo_basic.png", 64, 64));
        ASSERT_TRUE(room.monster.load("sprites/enemies/enemy_" + name + ".png", 64, 64));
        ASSERT_TRUE(room.egg.load("sprites/misc/egg_" + name + ".png", 64, 64));
        room.hero.setFrame(0);
        room.monster.setFrame(1);
        room.egg.setFrame(0);
        for (const auto& item : room.level.getItems()) {
            const std::string sheet =
                "sprites/misc/items/" + sprites::getItemName(item.code, false) + ".png";
            ASSERT_NO_FATAL_FAILURE(copy("textures/" + sheet));
            room.items.push_back(std::make_unique<sprites::FrameImage>());
            ASSERT_TRUE(room.items.back()->load(sheet, 64, 64));
            room.items.back()->setFrame(0);
        }
    }

private:
    s32 width_, height_;
};

}  // namespace pollimo::test
