// The shipped levels: every map under content/levels lies where the game looks
// for a level and comes with its solution, scenery, tile animations and texts;
// the items the levels list agree with the progress keys that open them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/fs/windows_file_system.h"
#include "game/levels/level_paths.h"
#include "game/menu/level_texts.h"
#include "game/sprites/item_type.h"
#include "tools/level/level_writer.h"

namespace pollimo::levels {
namespace {

namespace fs = std::filesystem;
using tools::level::LevelSource;

const fs::path source = POLLIMO_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bonus levels per world, as the progress rules count them.
constexpr s32 bonusCounts[worldCount] = {3, 2, 2, 0};

using namespace sprites;

// Each world's own item on the bar.
constexpr u8 worldItems[worldCount] = {EggFreezeGun, GhostTrap, Sucker, BubbleFreezeGun};

struct Shipped {
    LevelId id;
    std::string path;  // "maps/<folder>/<name>"
    fs::path map;      // its text map
    LevelSource level;
};

std::string describe(const Shipped& s) {
    return s.path;
}

// Every level id of the game whose map has been drawn, in play order per world.
const std::vector<Shipped>& shippedLevels() {
    static const std::vector<Shipped> levels = [] {
        std::vector<Shipped> out;
        auto add = [&out](const LevelId& id) {
            const std::string path = getLevelPath(id);
            const fs::path map = source / "content/levels" / (path.substr(5) + ".txt");
            if (path.rfind("maps/", 0) != 0 || !fs::exists(map)) {
                return;
            }
            Shipped s{id, path, map, {}};
            std::string error;
            EXPECT_TRUE(tools::level::parseLevelText(readText(map), s.level, error))
                << map << error;
            out.push_back(std::move(s));
        };
        for (s32 w = 1; w <= worldCount; ++w) {
            add({w, 0, Cutscene, noProfile});
            for (s32 n = 1; n <= mainLevelCount(w); ++n) {
                add({w, n, Main, noProfile});
            }
            for (s32 n = 1; n <= bonusCounts[w - 1]; ++n) {
                add({w, n, Bonus, noProfile});
            }
        }
        return out;
    }();
    return levels;
}

u8 cell(const LevelSource& l, s32 x, s32 y) {
    if (x < 0 || y < 0 || x >= l.width || y >= l.height) {
        return 0;
    }
    return l.attributes[size_t(x + y * l.width)] & 3;
}

TEST(ShippedLevels, EveryMapBelowTheLevelsFolderIsALevelOfTheGame) {
    std::set<fs::path> known;
    for (const Shipped& s : shippedLevels()) {
        known.insert(s.map);
    }
    ASSERT_FALSE(known.empty());
    for (const auto& entry : fs::recursive_directory_iterator(source / "content/levels")) {
        const fs::path& p = entry.path();
        if (p.extension() != ".txt" || p.parent_path().filename() == "test" ||
            p.parent_path().parent_path().filename() == "test") {
            continue;
        }
        EXPECT_TRUE(known.count(p)) << p << " is at no level path of the game";
    }
}

TEST(ShippedLevels, EveryLevelOfTheGameHasItsMap) {
    s32 levels = 0;
    for (s32 w = 1; w <= worldCount; ++w) {
        std::vector<LevelId> ids = {{w, 0, Cutscene, noProfile}};
        for (s32 n = 1; n <= mainLevelCount(w); ++n) {
            ids.push_back({w, n, Main, noProfile});
        }
        for (s32 n = 1; n <= bonusCounts[w - 1]; ++n) {
            ids.push_back({w, n, Bonus, noProfile});
        }
        for (const LevelId& id : ids) {
            const std::string path = getLevelPath(id);
            EXPECT_TRUE(fs::exists(source / "content/levels" / (path.substr(5) + ".txt")))
                << path << " has no map";
            ++levels;
        }
    }
    EXPECT_EQ(levels, 88);
}

TEST(ShippedLevels, EachComesWithItsSolutionSceneryAndTileAnimations) {
    for (const Shipped& s : shippedLevels()) {
        const fs::path solution = fs::path(s.map).replace_extension(".solution");
        EXPECT_TRUE(fs::exists(solution)) << describe(s);
        // The data build copies the world's scenery beside the level and makes the
        // world's tile-animation set.
        const fs::path data = POLLIMO_TEST_DATA_DIR;
        EXPECT_TRUE(fs::exists(data / (s.path + "_shoebox.xml"))) << describe(s);
        const std::string set = "tiles/" + worldName(s.id.world) + ".xml";
        EXPECT_EQ(s.level.tileAnimations, std::wstring(set.begin(), set.end())) << describe(s);
        EXPECT_TRUE(fs::exists(data / "animdata" / set)) << describe(s);
        // Two layers behind the sprites, the ground and one in front: the game
        // takes the third and fourth as the object and water layers. Each is
        // drawn from the world's atlas.
        ASSERT_EQ(s.level.layers.size(), 4u) << describe(s);
        const std::string world = worldName(s.id.world);
        for (const auto& layer : s.level.layers) {
            EXPECT_EQ(layer.name, std::wstring(world.begin(), world.end()) + L".png")
                << describe(s);
        }
    }
}

TEST(ShippedLevels, HeroEggsAndMonstersStandInOpenCellsOnFloor) {
    for (const Shipped& s : shippedLevels()) {
        const LevelSource& l = s.level;
        s32 heroes = 0, eggs = 0, endTriggers = 0;
        for (const auto& e : l.entities) {
            const s32 list = e.kind & 7;
            if (list == 5 && (e.kind >> 5) == 2) {
                endTriggers += ((e.kind >> 3) & 3) == 0;
                continue;
            }
            if (list != 0 && list != 1 && list != 3) {
                continue;
            }
            heroes += list == 1;
            eggs += list == 0;
            for (s32 dy = 0; dy < 2; ++dy) {
                for (s32 dx = 0; dx < 2; ++dx) {
                    const u8 c = cell(l, e.x + dx, e.y + dy);
                    EXPECT_TRUE(c == 0 || c == 2)
                        << describe(s) << " entity at " << int(e.x) << "," << int(e.y);
                }
            }
            // The hero of a cutscene drops in from above.
            if (list != 1 || s.id.kind != Cutscene) {
                const u8 a = cell(l, e.x, e.y + 2), b = cell(l, e.x + 1, e.y + 2);
                EXPECT_TRUE(a == 1 || a == 2 || b == 1 || b == 2)
                    << describe(s) << " entity at " << int(e.x) << "," << int(e.y) << " floats";
            }
        }
        EXPECT_EQ(heroes, 1) << describe(s);
        if (s.id.kind == Cutscene) {
            EXPECT_GE(endTriggers, 1) << describe(s) << " has no way to end";
        } else {
            EXPECT_GE(eggs, 1) << describe(s);
        }
        // The view is always filled: 1280 by 720 pixels are 40 by 22 cells.
        EXPECT_GE(l.width, 40) << describe(s);
        EXPECT_GE(l.height, 22) << describe(s);
    }
}

// Text ids of the help-text table with the languages each is written in.
std::map<std::string, std::set<std::string>> helpTexts() {
    std::map<std::string, std::set<std::string>> out;
    const std::string xml = readText(source / "content/text/helptext.xml");
    const std::regex text("<text id=\"([^\"]+)\">(.*?)</text>");
    const std::regex language("<([a-z]{2})>[^<]+</\\1>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), text); it != std::sregex_iterator();
         ++it) {
        const std::string body = (*it)[2];
        auto& set = out[(*it)[1]];
        for (auto l = std::sregex_iterator(body.begin(), body.end(), language);
             l != std::sregex_iterator(); ++l) {
            set.insert((*l)[1]);
        }
    }
    return out;
}

TEST(ShippedLevels, EveryLevelHasItsTitleHelpTextInSixLanguagesAndMusic) {
    // Level texts are read through file system 0.
    const auto files = kx::fs::WindowsFileSystem::create(0);
    menu::LevelTexts texts;
    ASSERT_TRUE(texts.load((source / "data/localization/leveltext.xml").string()));
    const auto table = helpTexts();
    const std::set<std::string> six = {"en", "de", "fr", "es", "it", "nl"};
    for (const Shipped& s : shippedLevels()) {
        if (s.id.kind == Cutscene) {
            continue;
        }
        for (const std::string& id : {texts.getTitle(s.id), texts.getText(s.id)}) {
            ASSERT_FALSE(id.empty()) << describe(s);
            ASSERT_TRUE(table.count(id)) << describe(s) << " names " << id;
            EXPECT_EQ(table.at(id), six) << id;
        }
        const std::string music = texts.getMusic(s.id);
        EXPECT_TRUE(fs::exists(source / "content/audio/music" / (music + ".score")))
            << describe(s) << " plays " << music;
    }
}

// The progress keys of the config source: "<type> <key> <value>" lines.
std::map<std::string, std::string> progressKeys() {
    std::map<std::string, std::string> out;
    std::istringstream in(readText(source / "content/config/profile.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string type, key, value;
        if (words >> type >> key >> value && key.rfind("pemo.progress.", 0) == 0) {
            out[key] = value;
        }
    }
    return out;
}

s32 worldByName(const std::string& name) {
    for (s32 w = 1; w <= worldCount; ++w) {
        if (worldName(w) == name) {
            return w;
        }
    }
    return 0;
}

std::set<u8> listedItems(const LevelSource& l) {
    std::set<u8> out;
    for (const auto& item : l.items) {
        out.insert(item.code);
    }
    return out;
}

TEST(ShippedLevels, ItemsAreTaughtWhereTheProgressKeysOpenThemAndUsedOnlyAfter) {
    const auto keys = progressKeys();
    // Where each bar item opens: (world, main level).
    std::map<u8, std::pair<s32, s32>> opens;
    for (u8 code = 0; code < itemTypeCount; ++code) {
        const std::string name = getItemName(code, true);
        const std::string prefix = "pemo.progress.items." + name;
        ASSERT_TRUE(keys.count(prefix + ".world") && keys.count(prefix + ".level")) << name;
        const s32 world = worldByName(keys.at(prefix + ".world"));
        ASSERT_GE(world, 1) << name;
        opens[code] = {world, std::stoi(keys.at(prefix + ".level"))};
    }
    auto openBy = [&](u8 code, s32 world, s32 level) {
        return opens.at(code) <= std::make_pair(world, level);
    };
    for (const Shipped& s : shippedLevels()) {
        const std::set<u8> items = listedItems(s.level);
        const s32 w = s.id.world;
        for (u8 code : items) {
            ASSERT_TRUE(code <= Sucker) << describe(s);
            // The bar holds the four shared items and the world's own one.
            const bool onBar = code == Bubble || code == CrateCreator || code == BrickSwitch ||
                               code == BridgeBuilder || code == Teleport ||
                               code == worldItems[w - 1];
            EXPECT_TRUE(onBar || code == Look) << describe(s) << " lists item " << int(code);
        }
        if (s.id.kind == Main) {
            for (u8 code : items) {
                if (code == Look) {
                    continue;
                }
                // A level uses an item once it is taught, or teaches it itself.
                EXPECT_TRUE(openBy(code, w, s.id.number - 1) ||
                            opens.at(code) == std::make_pair(w, s.id.number))
                    << describe(s) << " uses item " << int(code) << " before it is taught";
            }
            for (const auto& [code, at] : opens) {
                if (code != Look && at == std::make_pair(w, s.id.number)) {
                    EXPECT_TRUE(items.count(code))
                        << describe(s) << " opens item " << int(code) << " without using it";
                    EXPECT_NE(s.path.find("_learn_"), std::string::npos)
                        << describe(s) << " opens an item but is no learning level";
                }
            }
        } else if (s.id.kind == Bonus) {
            const std::string prefix = "pemo.progress.bonus." + worldName(w) + ".available_from";
            ASSERT_TRUE(keys.count(prefix + ".world") && keys.count(prefix + ".level"))
                << describe(s);
            const s32 fromWorld = worldByName(keys.at(prefix + ".world"));
            const s32 fromLevel = std::stoi(keys.at(prefix + ".level"));
            for (u8 code : items) {
                EXPECT_TRUE(openBy(code, fromWorld, fromLevel))
                    << describe(s) << " uses item " << int(code) << " before its bonus levels open";
            }
        }
    }
}

}  // namespace
}  // namespace pollimo::levels
