// What a player must see stands out from what is behind it, in every world:
// the hero, the eggs, the monsters, the hazards and the item buttons on each
// world's art room and on its first, middle and last level, and the level
// screen's key tip on the world's menu scenery. Measured on rendered frames: the sprites' pixels
// against the same pixels drawn without them. With KX_TEST_FRAMES set the frames are saved (the
// levels with their item bar) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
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
#include "port/d3dx9/image.h"
#include "tests/game/art/level_room_test.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;

const fs::path source = POLLIMO_SOURCE_DIR;
constexpr s32 kW = 1280, kH = 720;

// Relative luminance of an 8-bit sRGB colour.
double luminance(double r, double g, double b) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double luminance(u32 c) {
    return luminance((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
// The contrast ratio of two luminances: 1 for equal, 21 for black on white.
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A sprite stands out when its pixels differ from the background under them
// (mean colour difference, outline included) this many times as much as the
// background's colours spread around it: a busy wall takes a sprite that
// differs more.
constexpr double minSpriteContrast = 1.6;
// Text must read against what is behind it.
constexpr double minTextContrast = 3.0;

struct Shown {
    std::string what;
    s32 x, y;  // cells
};

struct Measure {
    double visible = 0;     // share of the sprite's own pixels the frame shows
    double difference = 0;  // mean colour difference of the sprite's pixels from the background's
    double clutter = 0;     // the background's own spread of colour around the sprite
    double ratio() const { return difference / (clutter + 1.0); }
};

class ContrastTest : public test::LevelRoomTest {
protected:
    ContrastTest() : LevelRoomTest(kW, kH) {}

    // Draws a level at its top-left as the level play does, with and without
    // its sprites, and measures each sprite.
    void measureLevel(const std::string& level, s32 world, const std::string& frameName) {
        test::LevelRoom loaded;
        ASSERT_NO_FATAL_FAILURE(loadRoom(level, world, loaded));
        const std::vector<u8> file = test::readData(level + ".pemolevel");
        const levels::PemoLevel& room = loaded.level;
        shoebox::Shoebox& box = loaded.box;
        gamelayers::GameLayerList& layers = loaded.layers;
        const auto& items = loaded.items;

        std::vector<Shown> shown;
        const auto& start = room.getHeroStart();
        shown.push_back({"hero", start.x, start.y});
        for (const auto& e : room.getEggs()) {
            shown.push_back({"egg", e.x, e.y});
        }
        for (const auto& m : room.getMonsters()) {
            shown.push_back({"monster", m.x, m.y});
        }
        auto image = [&](const Shown& s) -> sprites::FrameImage& {
            return s.what == "hero" ? loaded.hero : s.what == "egg" ? loaded.egg : loaded.monster;
        };
        // withWorld: the scenery and layers; withSprites: the sprites.
        auto draw = [&](bool withWorld, bool withSprites, bool withBar = false) {
            box.update(0.0f);
            sceneFrame([&] {
                if (!withWorld) {
                    test::drawRect(0, 0, kW, kH, kx::math::ColorRGBA(255, 0, 255, 255));
                } else {
                    box.renderBackground();
                    layers.at(0)->render();
                    layers.at(1)->render();
                }
                if (withSprites) {
                    for (const Shown& s : shown) {
                        image(s).draw(255, s.x * 32, s.y * 32);
                    }
                }
                if (withWorld) {
                    layers.at(2)->render();
                    layers.at(3)->render();
                    box.renderForeground();
                }
                const s32 n = s32(items.size());
                for (s32 i = 0; withBar && i < n; ++i) {
                    items[size_t(i)]->draw(255, kW / 2 - (72 * n - 32) / 2 + 72 * i, kH - 80);
                }
            });
            return grab(withWorld && withSprites && withBar ? frameName : "");
        };
        draw(true, true, true);
        const std::vector<u32> world0 = draw(true, false), world1 = draw(true, true);
        const std::vector<u32> flat0 = draw(false, false), flat1 = draw(false, true);
        // The item bar's buttons over the level.
        const std::vector<u32> withBar = draw(true, false, true);
        const std::vector<u32> flatBar = draw(false, false, true);
        const s32 n = s32(items.size());
        for (s32 i = 0; i < n; ++i) {
            const s32 x = kW / 2 - (72 * n - 32) / 2 + 72 * i;
            const Measure m = measure(world0, withBar, flat0, flatBar, x, kH - 80);
            EXPECT_GE(m.ratio(), minSpriteContrast)
                << level << ": item button " << i << " blends into the level behind it";
        }
        // Hazards: the level drawn with and without the hazard cells' own tiles.
        levels::PemoLevel bare;
        ASSERT_TRUE(bare.parse(file.data(), file.size()));
        levels::decorateTiles(&bare, world);
        std::vector<std::pair<s32, s32>> hazards;
        const auto& attributes = *bare.getAttributes();
        for (s32 y = 0; y < attributes.getHeight(); ++y) {
            for (s32 x = 0; x < attributes.getWidth(); ++x) {
                if ((attributes.get(x, y) & 3) == 3) {
                    hazards.push_back({x, y});
                    // Its spikes (ground layer) and liquid (front layer); the
                    // walls behind stay.
                    bare.getTileLayer(2)->set(x, y, 0);
                    bare.getTileLayer(3)->set(x, y, 0);
                }
            }
        }
        if (!hazards.empty()) {
            gamelayers::GameLayerList bareLayers;
            for (s32 l = 0; l < 4; ++l) {
                bareLayers.add(gamelayers::TileLayer::create(bare.getTileLayer(l), world));
            }
            for (int step = 0; step < 12; ++step) {
                bare.updateTileAnimations();
                bareLayers.updateAll();
            }
            sceneFrame([&] {
                box.renderBackground();
                for (s32 l = 0; l < 4; ++l) {
                    bareLayers.at(l)->render();
                }
                box.renderForeground();
            });
            const std::vector<u32> without = grab();
            for (const auto& [x, y] : hazards) {
                if (x * 32 + 32 > kW || y * 32 + 32 > kH) {
                    continue;
                }
                // What lies behind the cell itself: its neighbours are ground.
                const Measure m = measure(without, world0, without, world0, x * 32, y * 32, 32, 0);
                EXPECT_GE(m.ratio(), minSpriteContrast)
                    << level << ": hazard at " << x << "," << y << " blends into what is behind it"
                    << " (differs by " << m.difference << ", background spread " << m.clutter
                    << ")";
            }
        }
        for (const Shown& s : shown) {
            const Measure m = measure(world0, world1, flat0, flat1, s.x * 32, s.y * 32);
            const std::string where =
                level + ": " + s.what + " at " + std::to_string(s.x) + "," + std::to_string(s.y);
            // On screen at the level's first view; the rest is seen when scrolled.
            if (s.x * 32 + 64 > kW || s.y * 32 + 64 > kH) {
                continue;
            }
            EXPECT_GE(m.visible, 0.5) << where << " is mostly hidden";
            EXPECT_GE(m.ratio(), minSpriteContrast)
                << where << " blends into what is behind it (differs by " << m.difference
                << ", background spread " << m.clutter << ")";
        }
    }

    // The sprite's own pixels are those it changes on the flat colour; the
    // frame shows those it changes on the world too.
    Measure measure(const std::vector<u32>& world0, const std::vector<u32>& world1,
                    const std::vector<u32>& flat0, const std::vector<u32>& flat1, s32 x0, s32 y0,
                    s32 size = 64, s32 margin = 16) const {
        Measure out;
        s32 own = 0, seen = 0;
        for (s32 y = std::max(0, y0); y < std::min(kH, y0 + size); ++y) {
            for (s32 x = std::max(0, x0); x < std::min(kW, x0 + size); ++x) {
                const size_t i = size_t(y) * kW + size_t(x);
                own += flat0[i] != flat1[i];
                seen += flat0[i] != flat1[i] && world0[i] != world1[i];
            }
        }
        if (own == 0 || seen == 0) {
            return out;
        }
        out.visible = double(seen) / own;
        // Colour difference over every shown pixel, the outline too.
        double diff = 0;
        s32 n = 0;
        for (s32 y = std::max(0, y0); y < std::min(kH, y0 + size); ++y) {
            for (s32 x = std::max(0, x0); x < std::min(kW, x0 + size); ++x) {
                const size_t i = size_t(y) * kW + size_t(x);
                if (flat0[i] != flat1[i] && world0[i] != world1[i]) {
                    for (int sh : {0, 8, 16}) {
                        diff += std::abs(channel(world1[i], sh) - channel(world0[i], sh));
                    }
                    ++n;
                }
            }
        }
        out.difference = diff / (3.0 * n);
        // The background's spread: mean distance of its pixels from their mean colour.
        double mean[3] = {0, 0, 0};
        s32 m = 0;
        const s32 ax0 = std::max(0, x0 - margin), ay0 = std::max(0, y0 - margin);
        const s32 ax1 = std::min(kW, x0 + size + margin), ay1 = std::min(kH, y0 + size + margin);
        for (s32 y = ay0; y < ay1; ++y) {
            for (s32 x = ax0; x < ax1; ++x) {
                const u32 c = world0[size_t(y) * kW + size_t(x)];
                mean[0] += channel(c, 16), mean[1] += channel(c, 8), mean[2] += channel(c, 0);
                ++m;
            }
        }
        for (double& c : mean) {
            c /= m;
        }
        double spread = 0;
        for (s32 y = ay0; y < ay1; ++y) {
            for (s32 x = ax0; x < ax1; ++x) {
                const u32 c = world0[size_t(y) * kW + size_t(x)];
                spread += (std::abs(channel(c, 16) - mean[0]) + std::abs(channel(c, 8) - mean[1]) +
                           std::abs(channel(c, 0) - mean[2])) /
                          3.0;
            }
        }
        out.clutter = spread / m;
        return out;
    }
};

// Each world's art room and its first, middle and last main level.
TEST_F(ContrastTest, HeroEggsMonstersHazardsAndItemsStandOutInEveryWorld) {
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        SCOPED_TRACE(levels::worldName(w));
        const std::string name = levels::worldName(w);
        ASSERT_NO_FATAL_FAILURE(measureLevel("maps/test/art_" + name, w, "room_" + name));
        const s32 count = levels::mainLevelCount(w);
        for (const s32 n : {1, (count + 1) / 2, count}) {
            const std::string path = levels::getLevelPath({w, n, levels::Main, levels::noProfile});
            ASSERT_NO_FATAL_FAILURE(
                measureLevel(path, w, "level_" + name + "_" + std::to_string(n)));
        }
    }
}

// "<type> <key> <value>" lines of a config source.
std::map<std::string, s32> configIntegers(const std::string& file) {
    std::map<std::string, s32> out;
    std::ifstream in(source / "content/config" / file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string type, key;
        s32 value = 0;
        if (words >> type >> key >> value && type == "integer") {
            out[key] = value;
        }
    }
    return out;
}

// The level screen's key tip stands below the level panel, on the world's
// menu scenery: its colour must read against every pixel there.
TEST_F(ContrastTest, TheLevelScreensTipReadsOnEveryWorldsScenery) {
    kx::d3dx9::Image panel;
    const std::vector<u8> png = test::readData("textures/menu/level_panel.png");
    ASSERT_TRUE(kx::d3dx9::decodeImage(png.data(), png.size(), panel));
    const auto keys = configIntegers("frontend.txt");
    const float scale = float(kH) / 576.0f;
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        const std::string name = levels::worldName(w);
        SCOPED_TRACE(name);
        const std::string xml = "menu/menu_" + name + ".xml";
        ASSERT_NO_FATAL_FAILURE(copy(xml));
        ASSERT_NO_FATAL_FAILURE(copySceneryTextures(xml));
        shoebox::Shoebox box;
        ASSERT_TRUE(box.load(xml, float(kW), float(kH), scale));
        box.update(0.0f);
        sceneFrame([&] { box.renderBackground(); });
        const std::vector<u32> frame = grab("level_screen_" + name);
        // The tip's line: the panel's width, 10 pixels under it, 40 high.
        const s32 pw = s32(panel.width), ph = s32(panel.height);
        const s32 x0 = (kW - pw) / 2, y0 = (kH + ph) / 2 + 10;
        const std::string key = "pemo.menu.level_menu.tip." + name + ".text_color.";
        ASSERT_TRUE(keys.count(key + "r")) << key;
        const double text = luminance(keys.at(key + "r"), keys.at(key + "g"), keys.at(key + "b"));
        // The text's shadow carries it over a thin outline: all but one in
        // twenty of the pixels behind it must give the contrast.
        std::vector<double> ratios;
        for (s32 y = y0; y < y0 + 40 && y < kH; ++y) {
            for (s32 x = x0; x < x0 + pw; ++x) {
                ratios.push_back(contrast(text, luminance(frame[size_t(y) * kW + x])));
            }
        }
        ASSERT_FALSE(ratios.empty());
        std::sort(ratios.begin(), ratios.end());
        const double worst = ratios[ratios.size() / 20];
        EXPECT_GE(worst, minTextContrast);
    }
}

}  // namespace
}  // namespace pollimo
