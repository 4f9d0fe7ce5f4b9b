// Keeps the art and the code in step: every tile code a level of a world can
// show (as stored, as dressed by the world's decoration, as animated or as set
// by the level play) has a drawn cell in the world's atlas; every animation
// set's sheets and cells exist and are drawn; every animation the code plays is
// in its set.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/math/random.h"
#include "game/levels/decorate_tiles.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/sprites/sprite_animation_set.h"
#include "port/d3dx9/image.h"
#include "tools/art/tile_codes.h"
#include "tools/level/level_writer.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;
namespace lt = pollimo::tools::level;

const fs::path source = POLLIMO_SOURCE_DIR;
const fs::path data = POLLIMO_TEST_DATA_DIR;
const char* const worlds[4] = {"forestfalls", "creepycastle", "slimysewer", "bubblebarrage"};
const char* const folders[4] = {"ForestFalls", "CreepyCastle", "SlimySewer", "BubbleBarrage"};

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Picture {
    kx::d3dx9::Image image;
    bool ok = false;

    explicit Picture(const fs::path& path) {
        const std::string bytes = readText(path);
        ok = !bytes.empty() &&
             kx::d3dx9::decodeImage(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), image);
    }
    // True when some pixel of the rectangle is not fully transparent.
    bool drawn(u32 x0, u32 y0, u32 w, u32 h) const {
        for (u32 y = y0; y < y0 + h && y < image.height; ++y) {
            for (u32 x = x0; x < x0 + w && x < image.width; ++x) {
                if (image.argb[size_t(y) * image.width + x] >> 24 != 0) {
                    return true;
                }
            }
        }
        return false;
    }
};

// The tile codes of an atlas that hold no picture.
std::vector<int> undrawnCodes(const Picture& atlas, const std::set<int>& codes) {
    std::vector<int> missing;
    const u32 columns = atlas.image.width / 32;
    for (const int c : codes) {
        const u32 t = u32(c - 1);
        if (columns == 0 || t / columns >= atlas.image.height / 32 ||
            !atlas.drawn((t % columns) * 32, (t / columns) * 32, 32, 32)) {
            missing.push_back(c);
        }
    }
    return missing;
}

// Every non-empty code of a level's layers after its world's decoration.
std::set<int> dressedCodes(const std::vector<u8>& file, s32 world) {
    levels::PemoLevel level;
    std::set<int> codes;
    if (!level.parse(file.data(), file.size())) {
        return codes;
    }
    levels::decorateTiles(&level, world);
    for (const auto& layer : level.getTileLayers()) {
        for (s32 y = 0; y < layer->getHeight(); ++y) {
            for (s32 x = 0; x < layer->getWidth(); ++x) {
                if (layer->get(x, y) != 0) {
                    codes.insert(layer->get(x, y));
                }
            }
        }
    }
    return codes;
}

// Levels of four layers in which every stored code of the world stands after
// every other one, on rows of both parities, with room above, and in runs of
// one to four: the decoration then makes every code it can.
std::vector<std::vector<u8>> probeLevels(s32 world) {
    std::vector<int> base;
    for (const auto& [code, spec] : art::tileCodes(world)) {
        if (spec.base) {
            base.push_back(code);
        }
    }
    std::vector<u8> cells;
    for (const int a : base) {
        // Pairs often enough for every random variant of a pair rule to come up.
        for (int again = 0; again < 8; ++again) {
            for (const int b : base) {
                cells.insert(cells.end(), {u8(a), u8(b), 0});
            }
        }
        for (int run = 1; run <= 4; ++run) {
            cells.insert(cells.end(), size_t(run), u8(a));
            cells.push_back(0);
        }
    }
    // 96 cells a row on every third row, so each has an empty row above;
    // a second copy one row on lands every cell on a row of the other parity.
    const s32 width = 96, rowsPerLevel = 99, filledRows = rowsPerLevel / 3;
    const size_t once = cells.size();
    cells.resize(once + size_t(width), 0);
    cells.insert(cells.end(), cells.begin(), cells.begin() + std::ptrdiff_t(once));
    std::vector<std::vector<u8>> files;
    for (size_t start = 0; start < cells.size(); start += size_t(width * filledRows)) {
        lt::LevelSource level;
        level.width = width;
        level.height = rowsPerLevel;
        level.attributes.assign(size_t(width * rowsPerLevel), 0);
        std::vector<u8> tiles(size_t(width * rowsPerLevel), 0);
        for (size_t i = 0; i < size_t(width * filledRows) && start + i < cells.size(); ++i) {
            const size_t row = 3 * (i / size_t(width)) + 1, column = i % size_t(width);
            tiles[row * size_t(width) + column] = cells[start + i];
        }
        for (int n = 0; n < 4; ++n) {
            level.layers.push_back({L"probe.png", tiles});
        }
        EXPECT_EQ(lt::checkLevel(level), "");
        files.push_back(lt::pack(lt::writePayload(level), lt::Packing::Stored));
    }
    return files;
}

// The frame codes of a tile-animation set.
std::set<int> animationFrames(const std::string& xml) {
    std::set<int> codes;
    const std::regex animation("offset=\"([0-9]+)\" framecount=\"([0-9]+)\"");
    for (std::sregex_iterator m(xml.begin(), xml.end(), animation), end; m != end; ++m) {
        for (int f = 0; f < std::stoi((*m)[2]); ++f) {
            codes.insert(std::stoi((*m)[1]) + f);
        }
    }
    return codes;
}

TEST(ArtLint, EveryTileCodeAWorldCanShowHasACellInItsAtlas) {
    for (s32 w = 1; w <= 4; ++w) {
        SCOPED_TRACE(worlds[w - 1]);
        const Picture atlas(data / "textures/tiles" / (std::string(worlds[w - 1]) + ".png"));
        ASSERT_TRUE(atlas.ok);
        EXPECT_EQ(atlas.image.width, 1024u);  // 32 columns, as the decoration's patterns expect
        EXPECT_EQ(atlas.image.height, 256u);
        std::set<int> codes = {1};  // the bridge piece
        if (w != 3) {
            codes.insert(96);  // a sprung ghost trap (in the sewer, 96 is a wall pattern)
        }
        for (const auto& file : probeLevels(w)) {
            const std::set<int> dressed = dressedCodes(file, w);
            codes.insert(dressed.begin(), dressed.end());
        }
        const std::string animations =
            readText(data / "animdata/tiles" / (std::string(worlds[w - 1]) + ".xml"));
        ASSERT_NE(animations.find("<tileanimations>"), std::string::npos);
        std::string expected;
        for (const art::TileAnim& a : art::tileAnims(w)) {
            expected += "tile=\"" + std::to_string(a.code - 1) + "\" offset=\"" +
                        std::to_string(a.firstFrame) + "\" framecount=\"" +
                        std::to_string(a.frames) + "\" timeout=\"" + std::to_string(a.timeout) +
                        "\"|";
        }
        std::string found;
        const std::regex entry(
            "tile=\"[0-9]+\" offset=\"[0-9]+\" framecount=\"[0-9]+\" timeout=\"[0-9]+\"");
        for (std::sregex_iterator m(animations.begin(), animations.end(), entry), end; m != end;
             ++m) {
            found += (*m)[0].str() + "|";
        }
        EXPECT_EQ(found, expected) << "the tile-animation set differs from the atlas's table";
        const std::set<int> frames = animationFrames(animations);
        EXPECT_FALSE(frames.empty());
        codes.insert(frames.begin(), frames.end());
        if (w == 2) {
            codes.insert(235);  // the castle's mask shows it over lava
        }
        // The probe reaches every code the art expects from the decoration.
        for (const auto& [code, spec] : art::tileCodes(w)) {
            EXPECT_TRUE(spec.base || codes.count(code)) << code << " never appears";
        }
        EXPECT_EQ(undrawnCodes(atlas, codes), std::vector<int>{});
    }
}

// The world of a shipped level by its folder or, for the art rooms, its name.
s32 levelWorld(const fs::path& relative) {
    const std::string text = relative.generic_string();
    for (s32 w = 1; w <= 4; ++w) {
        if (text.find(std::string("/") + folders[w - 1] + "/") != std::string::npos ||
            text.find(std::string("enter_") + worlds[w - 1]) != std::string::npos ||
            text.find(std::string("art_") + worlds[w - 1]) != std::string::npos) {
            return w;
        }
    }
    return 0;
}

TEST(ArtLint, EveryShippedLevelShowsOnlyDrawnTiles) {
    s32 checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data / "maps")) {
        if (entry.path().extension() != ".pemolevel") {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), data);
        const s32 world = levelWorld(relative);
        if (world == 0) {
            continue;  // the level reader's own test rooms
        }
        SCOPED_TRACE(relative.string());
        const std::string bytes = readText(entry.path());
        const std::vector<u8> file(bytes.begin(), bytes.end());
        levels::PemoLevel level;
        ASSERT_TRUE(level.parse(file.data(), file.size()));
        EXPECT_TRUE(fs::is_regular_file(data / "animdata" / level.getTileAnimationSetName()))
            << level.getTileAnimationSetName();
        std::set<std::string> atlases;
        for (const auto& layer : level.getTileLayers()) {
            atlases.insert(layer->getName());
        }
        const std::set<int> codes = dressedCodes(file, world);
        for (const auto& name : atlases) {
            const Picture atlas(data / "textures/tiles" / name);
            ASSERT_TRUE(atlas.ok) << name;
            EXPECT_EQ(undrawnCodes(atlas, codes), std::vector<int>{}) << name;
        }
        ++checked;
    }
    EXPECT_GE(checked, 4);  // at least the art rooms
}

std::map<std::string, sprites::SpriteAnimationSet> animationSets() {
    std::map<std::string, sprites::SpriteAnimationSet> sets;
    for (const auto& entry : fs::recursive_directory_iterator(data / "animdata")) {
        if (entry.path().extension() != ".anim") {
            continue;
        }
        const std::string bytes = readText(entry.path());
        sprites::SpriteAnimationSet set;
        EXPECT_TRUE(set.parse(reinterpret_cast<const u8*>(bytes.data()), u32(bytes.size())))
            << entry.path();
        sets[fs::relative(entry.path(), data / "animdata").generic_string()] = std::move(set);
    }
    return sets;
}

TEST(ArtLint, EveryAnimationShowsDrawnCellsOfAnExistingSheet) {
    std::map<std::string, Picture> sheets;
    for (const auto& [file, set] : animationSets()) {
        for (const auto& [name, animation] : set.all()) {
            if (animation.sheet.empty()) {
                continue;  // moves a picture chosen elsewhere (menu items)
            }
            SCOPED_TRACE(file + " " + name);
            // The crate creator between uses shows nothing on purpose.
            const bool mayBeEmpty = name == "crate_inactive";
            const fs::path path = data / "textures/sprites" / animation.sheet;
            auto found = sheets.find(animation.sheet);
            if (found == sheets.end()) {
                found = sheets.emplace(animation.sheet, Picture(path)).first;
            }
            const Picture& sheet = found->second;
            ASSERT_TRUE(sheet.ok) << path;
            const u32 cw = u32(animation.cellWidth), ch = u32(animation.cellHeight);
            const u32 columns = sheet.image.width / cw, cells = columns * (sheet.image.height / ch);
            for (const auto& frame : animation.frames) {
                if (frame.cell < 0) {
                    continue;
                }
                ASSERT_LT(u32(frame.cell), cells) << "cell " << frame.cell;
                EXPECT_TRUE(mayBeEmpty || sheet.drawn((u32(frame.cell) % columns) * cw,
                                                      (u32(frame.cell) / columns) * ch, cw, ch))
                    << "cell " << frame.cell << " is empty";
            }
        }
    }
}

// Animation names written in a source file of the game that match a pattern.
std::set<std::string> namesIn(const std::string& file, const std::string& pattern,
                              const std::string& prefix = "") {
    const std::string text = readText(source / "game" / file);
    EXPECT_FALSE(text.empty()) << file;
    std::set<std::string> names;
    const std::regex re(pattern);
    for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) {
        for (size_t g = 1; g < m->size(); ++g) {
            if ((*m)[g].matched) {
                names.insert(prefix + std::string((*m)[g]));
            }
        }
    }
    return names;
}

TEST(ArtLint, EveryAnimationTheCodePlaysIsInItsSet) {
    const auto sets = animationSets();
    auto expectIn = [&](const std::string& file, const std::set<std::string>& names) {
        const auto set = sets.find(file);
        ASSERT_NE(set, sets.end()) << file;
        for (const auto& name : names) {
            EXPECT_NE(set->second.find(name), nullptr) << file << " lacks " << name;
        }
    };
    // The hero's state table and idle picks name what follows "pemo_".
    std::set<std::string> hero = namesIn(
        "sprites/pemo_sprite.cpp", "\\{\"([a-z0-9_]+)\", (?:nullptr|\"([a-z0-9_]+)\")\\}", "pemo_");
    const std::set<std::string> idles =
        namesIn("sprites/pemo_sprite.cpp", "\\{[0-9]+, \"(idle[0-9]+)\"\\}", "pemo_");
    hero.insert(idles.begin(), idles.end());
    ASSERT_GT(hero.size(), 60u);
    for (const char* costume : {"basic", "basic_goggles", "sucker", "freeze", "freeze_goggles"}) {
        expectIn(std::string("sprites/pollimo/pollimo_") + costume + ".anim", hero);
    }
    expectIn("sprites/pollimo/pollimo_basic.anim",
             {"pemo_teleportghost", "pemo_teleportghost_nocando"});
    const std::set<std::string> monster =
        namesIn("sprites/monster_sprite.cpp", "\"(monster_[a-z]+)\"");
    ASSERT_GT(monster.size(), 15u);
    for (const char* world : worlds) {
        expectIn(std::string("sprites/enemies/enemy_") + world + ".anim", monster);
        expectIn(std::string("misc/egg_") + world + ".anim", {"egg_idle", "egg_wiggle"});
        expectIn(std::string("misc/bridgebuilder_") + world + ".anim", {"bridgebuilder"});
    }
    expectIn("misc/crate.anim",
             {"crate_solid", "crate_build", "crate_fall", "crate_transparent", "crate_inactive"});
    expectIn("misc/switchbrick.anim",
             {"switchbrick_solid", "switchbrick_transparent", "switchbrick_leftright",
              "switchbrick_rightleft", "switchbrick_fall"});
    expectIn("misc/freezeray.anim", {"freezeray_inactive", "freezeray_left", "freezeray_right"});
    expectIn("misc/sucker.anim", {"sucker_inactive", "sucker_left", "sucker_right"});
    expectIn("misc/arrow.anim", {"arrow_up", "arrow_down", "arrow_left", "arrow_right"});
    std::set<std::string> item = {"item_hidden", "item_active", "item_notusable"};
    for (const char* status : {"item_", "item_unavailable_", "item_locked_"}) {
        item.insert(std::string(status) + "idle");
        for (int slot = 1; slot <= 6; ++slot) {
            item.insert(std::string(status) + "movein" + std::to_string(slot));
        }
    }
    for (const char* button : {"look", "bubble", "cratecreator", "brickswitch", "bridgebuilder",
                               "teleport", "freezegun", "ghosttrap", "sucker"}) {
        expectIn(std::string("misc/items/") + button + ".anim", item);
    }
}

// Images the code loads by name (below textures/ unless the path says fx/),
// and the image names the config gives it.
TEST(ArtLint, EveryImageTheCodeLoadsByNameExists) {
    std::set<std::string> images;
    const std::regex literal("\"([A-Za-z0-9_/]+/[A-Za-z0-9_]+\\.png)\"");
    for (const auto& entry : fs::recursive_directory_iterator(source / "game")) {
        if (entry.path().extension() != ".cpp") {
            continue;
        }
        const std::string text = readText(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
            images.insert((*m)[1]);
        }
    }
    const std::regex config("^string +pemo\\.[a-z0-9_.]+ +([A-Za-z0-9_/]+\\.png)");
    for (const auto& entry : fs::directory_iterator(source / "content/config")) {
        std::istringstream lines(readText(entry.path()));
        std::string line;
        std::smatch m;
        while (std::getline(lines, line)) {
            if (std::regex_search(line, m, config)) {
                images.insert(m[1]);
            }
        }
    }
    // The path cursor builds these names.
    for (const char* name : {"pathpreview", "pathpreview_nopath", "pathpreviewfall",
                             "pathpreviewfallhazard", "pathpreviewturn", "pathbubblepreview",
                             "pathbubblepreview_nopath", "gridpreview", "pathcursor"}) {
        images.insert(std::string("sprites/effects/") + name + ".png");
    }
    EXPECT_GT(images.size(), 20u);
    for (const auto& image : images) {
        const fs::path path = image.rfind("fx/", 0) == 0        ? data / image
                              : image.rfind("effects/", 0) == 0 ? data / "textures/sprites" / image
                                                                : data / "textures" / image;
        EXPECT_TRUE(Picture(path).ok) << image;
    }
}

}  // namespace
}  // namespace pollimo

namespace pollimo {
namespace {

// The effect files the level play, the hero, the monsters and the menus load,
// and the name each must give (the code starts and stops effects by name).
std::map<std::string, std::string> effectFiles() {
    std::map<std::string, std::string> files;
    for (const char* world : worlds) {
        const std::string w = world;
        for (const char* name :
             {"bridgebuilder", "freeze_hit_left", "freeze_hit_right", "grab_egg", "brick_switch",
              "trigger_trap", "set_trap", "bubble_fill_5", "bubble_fill_10", "bubble_fill_15",
              "bubble_fill_20", "waterfall_left", "waterfall_right", "bubblecharge",
              "monster_frozen", "monster_splash"}) {
            files["effects/" + w + "/" + name + ".xml"] = name;
        }
        for (const char* name :
             {"run", "waterfall", "land", "bubbledisable", "death_by_lava", "watersplash"}) {
            files["pollimo/" + w + "/" + name + ".xml"] = std::string("pemo_") + name;
        }
        files["pollimo/" + w + "/floor_collapse.xml"] = "floor_collapse";
    }
    files["effects/creepycastle/ghost_trap.xml"] = "ghost_trap";
    for (const char* name : {"level_start", "level_end", "level_end_zoom", "icon_press",
                             "item_cantplace", "trace", "cursor", "world_switch"}) {
        files[std::string("effects/") + name + ".xml"] = name;
    }
    return files;
}

TEST(ArtLint, EveryParticleEffectExistsWithItsNameAndTextures) {
    const std::regex event("<GameEvent name=\"([^\"]*)\""),
        texture("<Texture filename=\"([^\"]*)\"");
    for (const auto& [file, name] : effectFiles()) {
        SCOPED_TRACE(file);
        const std::string xml = readText(data / "fx/particles" / file);
        ASSERT_FALSE(xml.empty());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(xml, m, event));
        EXPECT_EQ(m[1], name);
        size_t textures = 0;
        for (std::sregex_iterator t(xml.begin(), xml.end(), texture), end; t != end;
             ++t, ++textures) {
            EXPECT_TRUE(Picture(data / "textures" / std::string((*t)[1])).ok) << (*t)[1];
        }
        EXPECT_GT(textures, 0u);
    }
    // Every particle of the level play's effects is drawn by one of its
    // particle layers (groups 1 to 4) or the HUD's (5 and 6).
    const std::regex group("<RenderGroup value=\"(-?[0-9]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(data / "fx/particles")) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const std::string xml = readText(entry.path());
        for (std::sregex_iterator g(xml.begin(), xml.end(), group), end; g != end; ++g) {
            const int value = std::stoi((*g)[1]);
            EXPECT_TRUE(value >= 1 && value <= 6) << entry.path() << " draws in group " << value;
        }
    }
}

}  // namespace
}  // namespace pollimo
