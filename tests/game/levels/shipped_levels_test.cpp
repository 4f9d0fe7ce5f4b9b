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
#include "port/d3dx9/image.h"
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
        // The view is always filled: 1280 by 720 pixels are 40 by 22.5 cells.
        EXPECT_GE(l.width, 40) << describe(s);
        EXPECT_GE(l.height, 23) << describe(s);
    }
}

// What the item bar and the front layer may hide. The bar covers the bottom of
// the screen over the level; a needed cell (a hazard, the hole beside a floor's
// edge, an egg, a monster, the hero, a switch brick or a cell the solution points
// at) must be seen whole and clear of the bar at some camera position the level
// play takes, at every screen size a player can have.

struct Size {
    s32 w, h;
};
// The smallest window and the usual desktops.
constexpr Size screenSizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1366, 768}, {1920, 1080}};

struct Rect {
    s32 x0, y0, x1, y1;  // x1 and y1 are past the last pixel
};

// "<type> <key> <value>" lines of a config source.
std::map<std::string, std::string> configValues(const std::string& file) {
    std::map<std::string, std::string> out;
    std::istringstream in(readText(source / "content/config" / file));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string type, key, value;
        if (words >> type >> key >> value && type != "#") {
            out[key] = value;
        }
    }
    return out;
}

// The largest cell of the item buttons' animation sources.
Size itemButtonSize() {
    Size out{0, 0};
    for (const auto& entry : fs::directory_iterator(source / "content/anim/misc/items")) {
        std::istringstream in(readText(entry.path()));
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string word;
            s32 w = 0, h = 0;
            if (words >> word >> w >> h && word == "cell") {
                out = {std::max(out.w, w), std::max(out.h, h)};
            }
        }
    }
    return out;
}

// The bar on a W x H screen: its six buttons as the level play lays them out
// (the first at W / 2 - (72 n - 32) / 2, one every 72 pixels, their tops 80
// above the bottom edge), each with the selection frame centred on it, and a
// clearance so that no needed cell sits flush against a frame.
Rect itemBarRect(const Size& screen) {
    static const Size button = itemButtonSize();
    static const auto sprites = configValues("sprites.txt");
    const s32 frameW = std::stoi(sprites.at("pemo.menu.images.item_selection_state.width"));
    const s32 frameH = std::stoi(sprites.at("pemo.menu.images.item_selection_state.height"));
    constexpr s32 n = 6, step = 72, top = 80, clearance = 16;
    const s32 first = screen.w / 2 - (step * n - 32) / 2;
    const s32 overX = std::max(0, (frameW - button.w) / 2) + clearance;
    const s32 overY = std::max(0, (frameH - button.h) / 2) + clearance;
    return {first - overX, screen.h - top - overY, first + step * (n - 1) + button.w + overX,
            screen.h};
}

// The camera's top-left corner runs from 0 to level - screen on an axis the
// level exceeds the screen by 32 pixels or more, and stays at 0 otherwise.
s32 cameraRange(s32 level, s32 screen) {
    return level - screen >= 32 ? level - screen : 0;
}

// True when some camera position shows the cell (level pixels) whole on the
// screen and clear of the bar.
bool seenClear(const Rect& cell, const Size& level, const Size& screen) {
    const Rect bar = itemBarRect(screen);
    // The positions that keep the cell on the screen.
    const s32 cx0 = std::max(0, cell.x1 - screen.w);
    const s32 cx1 = std::min(cameraRange(level.w, screen.w), cell.x0);
    const s32 cy0 = std::max(0, cell.y1 - screen.h);
    const s32 cy1 = std::min(cameraRange(level.h, screen.h), cell.y0);
    if (cx0 > cx1 || cy0 > cy1) {
        return false;
    }
    const bool above = std::max(cy0, cell.y1 - bar.y0) <= cy1;
    const bool left = std::max(cx0, cell.x1 - bar.x0) <= cx1;
    const bool right = cx0 <= std::min(cx1, cell.x0 - bar.x1);
    return above || left || right;
}

struct Needed {
    s32 x, y, w, h;  // cells
    std::string what;
};

struct Command {
    std::string verb;
    s32 x, y;
};

// The goto and use commands of a solution source.
std::vector<Command> solutionCells(const fs::path& path) {
    std::vector<Command> out;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        Command c;
        if (words >> c.verb >> c.x >> c.y && (c.verb == "goto" || c.verb == "use")) {
            out.push_back(c);
        }
    }
    return out;
}

bool isHazard(const LevelSource& l, s32 x, s32 y) {
    return x >= 0 && y >= 0 && x < l.width && y < l.height &&
           (l.attributes[size_t(x + y * l.width)] & 3) == 3;
}

// An open cell beside a floor's edge, with room above both: the hole the hero
// would walk into.
bool isGap(const LevelSource& l, s32 x, s32 y) {
    if (cell(l, x, y) != 0 || isHazard(l, x, y) || y == 0 || cell(l, x, y - 1) == 1) {
        return false;
    }
    for (s32 side : {-1, 1}) {
        if (x + side > 0 && x + side < l.width - 1 && cell(l, x + side, y) == 1 &&
            cell(l, x + side, y - 1) != 1) {
            return true;
        }
    }
    return false;
}

std::vector<Needed> neededCells(const Shipped& s) {
    const LevelSource& l = s.level;
    std::vector<Needed> out;
    for (s32 y = 0; y < l.height; ++y) {
        for (s32 x = 0; x < l.width; ++x) {
            if (isHazard(l, x, y)) {
                out.push_back({x, y, 1, 1, "hazard"});
            } else if (isGap(l, x, y)) {
                out.push_back({x, y, 1, 1, "gap"});
            }
        }
    }
    for (const auto& e : l.entities) {
        const s32 list = e.kind & 7;
        if (list == 0 || list == 1 || list == 3) {
            out.push_back({e.x, e.y, 2, 2, list == 0 ? "egg" : list == 1 ? "hero" : "monster"});
        } else if (!(list == 5 && (e.kind >> 5) == 2)) {
            out.push_back({e.x, e.y, 1, 1, "object"});  // trigger cells are not drawn
        }
    }
    for (const Command& c : solutionCells(fs::path(s.map).replace_extension(".solution"))) {
        out.push_back({c.x, c.y, 1, 1, c.verb + " target"});
    }
    return out;
}

// The needed cells a level hides under the bar, one line each.
std::vector<std::string> hiddenUnderBar(const Shipped& s) {
    std::vector<std::string> out;
    const Size level{s.level.width * 32, s.level.height * 32};
    for (const Needed& n : neededCells(s)) {
        const Rect r{n.x * 32, n.y * 32, (n.x + n.w) * 32, (n.y + n.h) * 32};
        for (const Size& screen : screenSizes) {
            if (!seenClear(r, level, screen)) {
                out.push_back(n.what + " at " + std::to_string(n.x) + "," + std::to_string(n.y) +
                              " on a " + std::to_string(screen.w) + "x" +
                              std::to_string(screen.h) + " screen");
                break;
            }
        }
    }
    return out;
}

TEST(ShippedLevels, TheItemBarHidesNoCellAPlayerNeeds) {
    for (const Shipped& s : shippedLevels()) {
        for (const std::string& hidden : hiddenUnderBar(s)) {
            ADD_FAILURE() << describe(s) << ": the item bar hides the " << hidden;
        }
    }
}

// The rule itself, on rooms whose floor has a hole in the middle and one near
// the wall, beside the bar.
TEST(ShippedLevels, TheItemBarRuleFindsAHoleUnderTheBar) {
    auto room = [](s32 height, s32 floorRow) {
        Shipped s;
        s.map = "none.txt";
        LevelSource& l = s.level;
        l.width = 40;
        l.height = height;
        l.attributes.assign(size_t(l.width * l.height), 0);
        for (s32 y = floorRow; y < l.height; ++y) {
            for (s32 x = 0; x < l.width; ++x) {
                l.attributes[size_t(x + y * l.width)] = 1;
            }
        }
        l.attributes[size_t(20 + floorRow * l.width)] = 0;
        l.attributes[size_t(2 + floorRow * l.width)] = 0;
        return s;
    };
    // A 720-pixel screen keeps the rows from 19 on under the bar.
    const auto low = hiddenUnderBar(room(23, 20));
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].rfind("gap at 20,20", 0), 0u) << low[0];
    EXPECT_TRUE(hiddenUnderBar(room(23, 17)).empty());
    // A level taller than every screen scrolls: only its bottom band stays
    // under the bar at every camera position.
    EXPECT_TRUE(hiddenUnderBar(room(44, 39)).empty());
    EXPECT_EQ(hiddenUnderBar(room(44, 41)).size(), 1u);
}

// Front-layer tiles (waterfalls, liquids) are drawn over the hero and the
// ground. A tile hides what lies behind it when most of its pixels are nearly
// opaque in the world's atlas; a liquid's own tiles may show a hazard.
class Atlas {
public:
    explicit Atlas(s32 world) {
        const std::string bytes = readText(fs::path(POLLIMO_TEST_DATA_DIR) / "textures/tiles" /
                                           (worldName(world) + ".png"));
        ok_ = !bytes.empty() && kx::d3dx9::decodeImage(
                                    reinterpret_cast<const u8*>(bytes.data()), bytes.size(), image_);
    }
    bool ok() const { return ok_; }
    bool hides(u8 code) const {
        if (code == 0 || !ok_) {
            return false;
        }
        const u32 x0 = u32(code - 1) % 32 * 32, y0 = u32(code - 1) / 32 * 32;
        s32 opaque = 0;
        for (u32 y = y0; y < y0 + 32 && y < image_.height; ++y) {
            for (u32 x = x0; x < x0 + 32 && x < image_.width; ++x) {
                opaque += (image_.argb[size_t(y) * image_.width + x] >> 24) >= 192;
            }
        }
        return opaque * 2 > 32 * 32;
    }

private:
    kx::d3dx9::Image image_;
    bool ok_ = false;
};

// The liquid surface and body codes of each world (content/art/README.md).
bool isLiquid(s32 world, u8 code) {
    static const std::set<u8> liquids[worldCount] = {{33, 37}, {248, 252}, {38, 42}, {17, 21}};
    return liquids[world - 1].count(code) > 0;
}

// The hazards, holes and item targets a level draws an opaque front tile over.
std::vector<std::string> hiddenByFrontLayer(const Shipped& s, const Atlas& atlas) {
    std::vector<std::string> out;
    const LevelSource& l = s.level;
    if (l.layers.size() != 4) {
        return out;
    }
    const std::vector<u8>& front = l.layers[3].tiles;
    auto check = [&](s32 x, s32 y, const std::string& what) {
        if (x < 0 || y < 0 || x >= l.width || y >= l.height) {
            return;
        }
        const u8 code = front[size_t(x + y * l.width)];
        if (atlas.hides(code) && !(what == "hazard" && isLiquid(s.id.world, code))) {
            out.push_back(what + " at " + std::to_string(x) + "," + std::to_string(y) +
                          " (tile " + std::to_string(code) + ")");
        }
    };
    for (s32 y = 0; y < l.height; ++y) {
        for (s32 x = 0; x < l.width; ++x) {
            if (isHazard(l, x, y)) {
                check(x, y, "hazard");
            } else if (isGap(l, x, y)) {
                check(x, y, "gap");
            }
        }
    }
    for (const Command& c : solutionCells(fs::path(s.map).replace_extension(".solution"))) {
        if (c.verb == "use") {
            check(c.x, c.y, "use target");
        }
    }
    return out;
}

TEST(ShippedLevels, NoOpaqueFrontTileCoversAHazardAHoleOrAnItemTarget) {
    std::map<s32, Atlas> atlases;
    for (const Shipped& s : shippedLevels()) {
        const Atlas& atlas = atlases.try_emplace(s.id.world, s.id.world).first->second;
        ASSERT_TRUE(atlas.ok()) << worldName(s.id.world);
        for (const std::string& hidden : hiddenByFrontLayer(s, atlas)) {
            ADD_FAILURE() << describe(s) << ": the front layer hides the " << hidden;
        }
    }
    // The forest's waterfall hides what falls behind it.
    EXPECT_TRUE(atlases.at(1).hides(249));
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
