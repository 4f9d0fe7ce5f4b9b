// Each world's art room drawn as the level play draws a level: its scenery
// behind, the dressed tile layers from the world's atlas with the hero, the
// eggs and a monster between them, the scenery in front. The frame must show a
// picture (many colours, none covering most of it) and every tile the ground
// layer holds must be visible. With KX_TEST_FRAMES set the frames are saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/tile_layer.h"
#include "game/levels/decorate_tiles.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/main/screen.h"
#include "game/shoebox/shoebox.h"
#include "game/sprites/frame_image.h"
#include "game/sprites/item_type.h"
#include "tests/game/support/game_render_test.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;

const fs::path data = POLLIMO_TEST_DATA_DIR;
constexpr s32 kW = 1280, kH = 704;  // the art rooms are 40 by 22 cells

std::vector<u8> readData(const std::string& relative) {
    std::ifstream in(data / relative, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ArtRoomTest : public test::GameRenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    ArtRoomTest() : GameRenderTest(kW, kH) {}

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
};

TEST_P(ArtRoomTest, ALevelFrameShowsAPictureWithEveryGroundTile) {
    const std::string world = GetParam();
    const s32 id = world == "forestfalls"    ? 1
                   : world == "creepycastle" ? 2
                   : world == "slimysewer"   ? 3
                                             : 4;
    const std::string level = "maps/test/art_" + world;
    for (const std::string& f :
         {level + ".pemolevel", level + "_shoebox.xml", "textures/tiles/" + world + ".png",
          "animdata/tiles/" + world + ".xml",
          std::string("textures/sprites/pollimo/pollimo_basic.png"),
          "textures/sprites/enemies/enemy_" + world + ".png",
          "textures/sprites/misc/egg_" + world + ".png"}) {
        ASSERT_NO_FATAL_FAILURE(copy(f));
    }
    const std::vector<u8> file = readData(level + ".pemolevel");
    levels::PemoLevel room;
    ASSERT_TRUE(room.parse(file.data(), file.size()));
    ASSERT_EQ(room.getTileLayerCount(), 4);
    ASSERT_FALSE(room.getTileAnimations().empty()) << "the tile-animation set did not load";
    levels::decorateTiles(&room, id);

    // Scenery files name their pictures below textures/.
    const std::vector<u8> sceneryFile = readData(level + "_shoebox.xml");
    const std::string scenery(sceneryFile.begin(), sceneryFile.end());
    for (size_t at = scenery.find("texture=\""); at != std::string::npos;
         at = scenery.find("texture=\"", at + 1)) {
        const size_t start = at + 9, end = scenery.find('"', start);
        ASSERT_NO_FATAL_FAILURE(copy("textures/" + scenery.substr(start, end - start)));
    }
    shoebox::Shoebox box;
    ASSERT_TRUE(box.load(level + "_shoebox.xml", float(kW), float(kH), 4.0f / 3.0f));

    gamelayers::GameLayerList layers;
    for (s32 n = 0; n < 4; ++n) {
        layers.add(gamelayers::TileLayer::create(room.getTileLayer(n), id));
    }
    ASSERT_EQ(layers.count(), 4);
    // A few animation steps, as the first frames of play make them.
    for (int step = 0; step < 12; ++step) {
        room.updateTileAnimations();
        layers.updateAll();
    }
    sprites::FrameImage hero, monster, egg;
    ASSERT_TRUE(hero.load("sprites/pollimo/pollimo_basic.png", 64, 64));
    ASSERT_TRUE(monster.load("sprites/enemies/enemy_" + world + ".png", 64, 64));
    ASSERT_TRUE(egg.load("sprites/misc/egg_" + world + ".png", 64, 64));
    // The item bar as the level screen lays it out, the first button chosen.
    std::vector<std::unique_ptr<sprites::FrameImage>> items;
    for (const auto& item : room.getItems()) {
        const std::string sheet =
            "sprites/misc/items/" + sprites::getItemName(item.code, false) + ".png";
        ASSERT_NO_FATAL_FAILURE(copy("textures/" + sheet));
        items.push_back(std::make_unique<sprites::FrameImage>());
        ASSERT_TRUE(items.back()->load(sheet, 64, 64));
        items.back()->setFrame(0);
    }
    ASSERT_NO_FATAL_FAILURE(copy("textures/hud/item_selection.png"));
    sprites::FrameImage selection;
    ASSERT_TRUE(selection.load("hud/item_selection.png", 96, 96));
    selection.setFrame(0);
    hero.setFrame(0);
    monster.setFrame(1);
    egg.setFrame(0);

    auto drawLevel = [&](bool withTiles) {
        box.update(0.0f);
        sceneFrame([&] {
            box.renderBackground();
            if (!withTiles) {
                return;
            }
            layers.at(0)->render();
            layers.at(1)->render();
            const auto& start = room.getHeroStart();
            hero.draw(255, start.x * 32, start.y * 32);
            for (const auto& e : room.getEggs()) {
                egg.draw(255, e.x * 32, e.y * 32);
            }
            for (const auto& m : room.getMonsters()) {
                monster.draw(255, m.x * 32, m.y * 32);
            }
            layers.at(2)->render();
            layers.at(3)->render();
            box.renderForeground();
            const s32 n = s32(items.size());
            for (s32 i = 0; i < n; ++i) {
                const s32 x = kW / 2 - (72 * n - 32) / 2 + 72 * i, y = kH - 80;
                if (i == 0) {
                    selection.draw(255, x - 16, y - 16);
                }
                items[size_t(i)]->draw(255, x, y);
            }
        });
    };
    drawLevel(false);
    const std::vector<u32> scenery_only = grab();
    drawLevel(true);
    const std::vector<u32> frame = grab("art_room_" + world);

    std::map<u32, size_t> colours;
    for (const u32 c : frame) {
        ++colours[c & 0xFFFFFF];
    }
    size_t most = 0;
    for (const auto& [c, n] : colours) {
        most = std::max(most, n);
    }
    EXPECT_GT(colours.size(), 200u) << "too few colours for a drawn level";
    EXPECT_LT(double(most) / double(frame.size()), 0.5) << "one colour covers most of the frame";

    // Every ground cell changes what the scenery alone shows there.
    const levels::TileLayerData& ground = *room.getTileLayer(2);
    std::vector<std::pair<s32, s32>> unseen;
    for (s32 y = 0; y < ground.getHeight(); ++y) {
        for (s32 x = 0; x < ground.getWidth(); ++x) {
            if (ground.get(x, y) != 0 &&
                meanDifference(frame, scenery_only, x * 32, y * 32, x * 32 + 32, y * 32 + 32) < 4) {
                unseen.push_back({x, y});
            }
        }
    }
    EXPECT_EQ(unseen, (std::vector<std::pair<s32, s32>>{}));
    // The scenery itself is a picture, not a flat fill.
    EXPECT_GT(meanDifference(scenery_only, std::vector<u32>(scenery_only.size(), scenery_only[0])),
              3.0);
}

class ParticleArtTest : public test::GameRenderTest {
protected:
    ParticleArtTest() : GameRenderTest(320, 240) {}
};

// Every shipped effect loads through the engine and shows particles a moment
// after it starts.
TEST_F(ParticleArtTest, EveryEffectLoadsAndDraws) {
    useLevelCamera();
    for (const auto& entry : fs::recursive_directory_iterator(data / "textures/particles")) {
        const std::string relative = fs::relative(entry.path(), data).generic_string();
        files_.writeFile(relative, readData(relative));
    }
    std::vector<std::string> effects;
    for (const auto& entry : fs::recursive_directory_iterator(data / "fx/particles")) {
        if (entry.path().extension() == ".xml") {
            effects.push_back(fs::relative(entry.path(), data).generic_string());
            files_.writeFile(effects.back(), readData(effects.back()));
        }
    }
    ASSERT_GT(effects.size(), 50u);
    using kx::engine::particles::ParticleEffectManager;
    kx::engine::particles::ParticleEmitter::useTextureFiles = true;
    ParticleEffectManager::createInstance(true);
    ParticleEffectManager& manager = *ParticleEffectManager::instance;
    // A dull ground that light and dark particles both stand out on.
    auto ground = [] { test::drawRect(0, 0, 320, 240, kx::math::ColorRGBA(70, 80, 100, 255)); };
    sceneFrame(ground);
    const std::vector<u32> empty = grab();
    for (const std::string& path : effects) {
        SCOPED_TRACE(path);
        kx::engine::particles::ParticleEffect* effect =
            manager.createEffect(path, nullptr, 1.0f, ~0u);
        ASSERT_NE(effect, nullptr);
        effect->setPosition(160, -120, 0);
        effect->setState(0);
        for (int step = 0; step < 12; ++step) {
            manager.update(1.0f / 60.0f, ~0u);
        }
        sceneFrame([&] {
            ground();
            manager.render(-1);
        });
        const std::vector<u32> frame = grab();
        size_t changed = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            changed += frame[i] != empty[i];
        }
        EXPECT_GT(changed, 8u) << "no particle shows";
        manager.destroyEffect(effect);
    }
    ParticleEffectManager::destroyInstance();
}

INSTANTIATE_TEST_SUITE_P(Worlds, ArtRoomTest,
                         ::testing::Values("forestfalls", "creepycastle", "slimysewer",
                                           "bubblebarrage"));

}  // namespace
}  // namespace pollimo
