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
#include "tests/game/art/level_room_test.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;

constexpr s32 kW = 1280, kH = 704;  // the art rooms are 40 by 22 cells

class ArtRoomTest : public test::LevelRoomTest, public ::testing::WithParamInterface<const char*> {
protected:
    ArtRoomTest() : LevelRoomTest(kW, kH) {}
};

TEST_P(ArtRoomTest, ALevelFrameShowsAPictureWithEveryGroundTile) {
    const std::string world = GetParam();
    const s32 id = world == "forestfalls"    ? 1
                   : world == "creepycastle" ? 2
                   : world == "slimysewer"   ? 3
                                             : 4;
    test::LevelRoom loaded;
    ASSERT_NO_FATAL_FAILURE(loadRoom("maps/test/art_" + world, id, loaded));
    const levels::PemoLevel& room = loaded.level;
    ASSERT_FALSE(room.getTileAnimations().empty()) << "the tile-animation set did not load";
    shoebox::Shoebox& box = loaded.box;
    gamelayers::GameLayerList& layers = loaded.layers;
    ASSERT_EQ(layers.count(), 4);
    sprites::FrameImage &hero = loaded.hero, &monster = loaded.monster, &egg = loaded.egg;
    // The item bar as the level screen lays it out, the first button chosen.
    const auto& items = loaded.items;
    ASSERT_NO_FATAL_FAILURE(copy("textures/hud/item_selection.png"));
    sprites::FrameImage selection;
    ASSERT_TRUE(selection.load("hud/item_selection.png", 96, 96));
    selection.setFrame(0);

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
    for (const auto& entry :
         fs::recursive_directory_iterator(test::dataDir / "textures/particles")) {
        const std::string relative = fs::relative(entry.path(), test::dataDir).generic_string();
        files_.writeFile(relative, test::readData(relative));
    }
    std::vector<std::string> effects;
    for (const auto& entry : fs::recursive_directory_iterator(test::dataDir / "fx/particles")) {
        if (entry.path().extension() == ".xml") {
            effects.push_back(fs::relative(entry.path(), test::dataDir).generic_string());
            files_.writeFile(effects.back(), test::readData(effects.back()));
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
