/*
 * Checks the road from packed level bytes to a PemoLevel and its getters, and the edge cases of
 * tile animations and world names. Several cases take a LevelSource from sampleLevel, change it,
 * let levelFile write and pack it, and hand the bytes to parse. One spells the payload out by
 * hand, which pins the layout independently of the writer. Level files and animation sets lie in
 * an in-memory file system that the level code reaches without being handed it, so a file must be
 * put there before the parse or load that looks for it.
 */
#include "game/levels/pemo_level.h"

#include <gtest/gtest.h>

#include "core/compression/compression.h"
#include "core/math/random.h"
#include "game/common/world_names.h"
#include "game/levels/load_level.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/levels/level_fixture.h"

namespace pollimo::levels {
namespace {

using test::levelFile;
using test::sampleLevel;

// Each test gets a fresh pair of members. The order of declaration matters: the file system is
// constructed before the level and destroyed after it, so it is there for the level's whole life.
class PemoLevelTest : public ::testing::Test {
protected:
    bool parse(const std::vector<u8>& bytes) { return level.parse(bytes.data(), bytes.size()); }

    kx::test::MemoryFileSystem files{0};
    PemoLevel level;
};

TEST_F(PemoLevelTest, CompiledLevelReadsBackUnderEveryPacking) {
    // The set has to exist before parse runs, because parse follows the name in the level and
    // fills the animation map itself. The count of tile 6 at the end of the loop depends on it.
    files.put("animdata/tiles/anim.xml",
              "<tileanimations><animation tile='6' offset='20' framecount='3' timeout='2'/>"
              "</tileanimations>");
    // The same level object is parsed again for each packing, so the exact list comparisons also
    // show that a parse replaces the previous eggs, monsters and items and does not append to
    // them.
    for (auto packing : {test::lt::Packing::Stored, test::lt::Packing::LZ,
                         test::lt::Packing::RunLength, test::lt::Packing::Huffman}) {
        ASSERT_TRUE(parse(levelFile(sampleLevel(), packing)));
        // A hex escape takes as many hex digits as follow it. The space after 00E9 ends it here; a
        // letter from a to f in that place would become part of the character.
        EXPECT_EQ(level.getName(), L"Fern \x00E9 Hollow");
        EXPECT_EQ(level.getSecondName(), "fern_hollow");
        EXPECT_EQ(level.getWidth(), 4);
        EXPECT_EQ(level.getHeight(), 3);
        EXPECT_EQ(level.getEggs(), (std::vector<LevelEntity>{{0, 0, 0}}));
        // The second hero record (kind 9 & 7 = 1) wins.
        EXPECT_EQ(level.getHeroStart(), (LevelEntity{1, 1, 0x09}));
        EXPECT_EQ(level.getMonsters(), (std::vector<LevelEntity>{{2, 1, 3}}));
        EXPECT_EQ(level.getObjects(), (std::vector<LevelEntity>{{3, 2, 0x45}}));
        EXPECT_EQ(level.getItems(), (std::vector<LevelItem>{{4, 3}, {0, 255}}));
        EXPECT_EQ(level.getAttributes()->get(1, 1), 2);
        EXPECT_EQ(level.getAttributes()->get(3, 1), 3);
        // Column 4 is just outside a level 4 cells wide. With rows stored one after another, 4 + 1
        // * 4 = 8 would land on cell (0, 2), so the zero shows that x is checked by itself and not
        // only the final index.
        EXPECT_EQ(level.getAttributes()->get(4, 1), 0);
        ASSERT_EQ(level.getTileLayerCount(), 2);
        EXPECT_EQ(level.getTileLayer(1)->getName(), "front/fg.png");
        EXPECT_EQ(level.getTileLayer(1)->get(3, 2), 11);
        // Compares addresses, not contents: the layer points at the level's own map, so a step of
        // updateTileAnimations reaches the layers without copying. The pointer is only good while
        // the level lives.
        EXPECT_EQ(level.getTileLayer(0)->getAnimations(), &level.getTileAnimations());
        EXPECT_EQ(level.getTileLayer(2), nullptr);
        EXPECT_EQ(level.getItem(-1), nullptr);
        ASSERT_EQ(level.getTileAnimations().count(6), 1u);
    }
}

TEST_F(PemoLevelTest, LoadsByPathAndById) {
    files.put("maps/level.pemolevel", levelFile(sampleLevel()));
    EXPECT_TRUE(level.load("maps/level.pemolevel"));
    EXPECT_FALSE(level.load("maps/missing.pemolevel"));
    // Neither id has a file yet, so both loads fail. Once the map is put at the path that world 1,
    // level 1 leads to, the same id loads, which ties the id to that exact folder and file name.
    EXPECT_FALSE(loadLevel({1, 0, Main, noProfile}));
    EXPECT_FALSE(loadLevel({1, 1, Main, noProfile}));
    files.put("maps/ForestFalls/01_ForestFalls.pemolevel", levelFile(sampleLevel()));
    const auto loaded = loadLevel({1, 1, Main, noProfile});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getWidth(), 4);
}

TEST_F(PemoLevelTest, ShortPayloadsZeroFillWhatIsMissing) {
    const std::vector<u8> payload = test::lt::writePayload(sampleLevel());
    // Cut at every byte: each prefix parses, and what it holds is kept.
    for (size_t cut = 0; cut <= payload.size(); ++cut) {
        const std::vector<u8> part(payload.begin(), payload.begin() + std::ptrdiff_t(cut));
        ASSERT_TRUE(parse(test::lt::pack(part, test::lt::Packing::Stored))) << cut;
        EXPECT_EQ(level.getAttributes()->getCount(), level.getWidth() * level.getHeight());
        for (const auto& layer : level.getTileLayers()) {
            EXPECT_EQ(layer->getCount(), level.getWidth() * level.getHeight());
        }
    }
    // A grid that is not all there is zeros, and the reader does not move.
    auto level2 = sampleLevel();
    // The sample has 4 x 3 = 12 cells, so 5 bytes leave 7 missing. The set name and the layers are
    // cleared as well, because their bytes come right after the attributes and would otherwise be
    // taken for the missing cells.
    level2.attributes.resize(5);
    level2.tileAnimations.clear();
    level2.layers.clear();
    ASSERT_TRUE(parse(levelFile(level2)));
    EXPECT_EQ(level.getAttributes()->get(0, 0), 0);
    EXPECT_EQ(level.getTileLayerCount(), 0);
}

TEST_F(PemoLevelTest, RefusesContainersThatDoNotDecodeOrHoldMoreThanAnyLevel) {
    std::vector<u8> hugeClaim = levelFile(sampleLevel());
    // A stored block whose header claims 256 MiB.
    hugeClaim[1] = 0x00, hugeClaim[2] = 0x00, hugeClaim[3] = 0x10;
    std::vector<u8> unknownMethod = levelFile(sampleLevel());
    // Keeps the low four bits of the first byte and sets the high four, which select the method,
    // to 5.
    unknownMethod[0] = (unknownMethod[0] & 0x0F) | 0x50;
    std::vector<u8> cutContainer = levelFile(sampleLevel(), test::lt::Packing::LZ);
    cutContainer.resize(cutContainer.size() / 2);
    // A block whose long header claims one byte more than any level holds.
    const std::vector<u8> stored = levelFile(sampleLevel());
    // Zeros in the three size bytes of the short header announce a 32-bit size in the next four
    // bytes. The loop appends that size lowest byte first, and the block's own data follows from
    // offset 4, just past the short header.
    std::vector<u8> overCap = {stored[0], 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        overCap.push_back(u8((maxLevelFileBytes + 1) >> (8 * i)));
    }
    overCap.insert(overCap.end(), stored.begin() + 4, stored.end());
    const struct {
        const char* what;
        std::vector<u8> bytes;
        bool loads;
    } rows[] = {
        {"empty file", {}, false},
        {"three bytes", {0x00, 0x01, 0x00}, false},
        {"size above the cap", hugeClaim, false},
        {"unknown method", unknownMethod, false},
        {"container cut short", cutContainer, false},
        {"one byte above the largest level", overCap, false},
    };
    for (const auto& row : rows) {
        // A good level is loaded before each row, so the zero width and empty lists below prove
        // that a refused parse clears the old level and does not leave it half in place.
        ASSERT_TRUE(parse(levelFile(sampleLevel())));
        EXPECT_EQ(parse(row.bytes), row.loads) << row.what;
        if (!row.loads) {
            EXPECT_EQ(level.getWidth(), 0) << row.what;
            EXPECT_EQ(level.getTileLayerCount(), 0) << row.what;
            EXPECT_TRUE(level.getEggs().empty()) << row.what;
        }
    }
}

TEST_F(PemoLevelTest, NamesAndEmptyLevels) {
    auto accented = sampleLevel();
    // The second name is kept as a narrow string. The last character is 0xE9 = 233, above 127, so
    // the whole name becomes empty instead of losing one letter, and the parse still succeeds.
    accented.secondName = L"caf\x00E9";
    ASSERT_TRUE(parse(levelFile(accented)));
    EXPECT_EQ(level.getSecondName(), "");

    // A default source has no cells, entities or layers. The attribute grid must still exist, as
    // it is used without a null check, and a level without a hero record reports a default
    // LevelEntity.
    test::lt::LevelSource empty;
    ASSERT_TRUE(parse(levelFile(empty)));
    EXPECT_EQ(level.getWidth(), 0);
    EXPECT_EQ(level.getAttributes()->getCount(), 0);
    EXPECT_EQ(level.getHeroStart(), LevelEntity{});
}

// A level written byte by byte from the file's table, packed in a stored block.
TEST_F(PemoLevelTest, AFileWrittenFromTheTableLoadsAndAnimatesItsTiles) {
    // Numbers wider than a byte are stored high byte first, and string lengths count bytes, not
    // characters: 0, 6 stands for three 16-bit units. Entities are x, y, kind, and items are code,
    // count. Cells run row by row, so attribute (1, 1) of the 3 x 2 grid is index 1 + 1 * 3 = 4,
    // which holds 2.
    const std::vector<u8> payload = {
        0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5,  // header, not read
        0, 6, 0x00, 0xD6, 0x4E, 0x2D, 0x00, 0x21,                    // name "\u00D6\u4E2D!"
        0, 4, 0x00, 'o', 0x00, 'k',                                  // second name "ok"
        3, 2,                                                        // 3 x 2 cells
        2, 0, 0, 1, 2, 1, 0,                                         // hero, egg
        1, 4, 2,                                                     // two bridges
        1, 1, 1, 0, 2, 0,                                            // attributes
        0, 14, 0, 't', 0, '/', 0, 'a', 0, '.', 0, 'x', 0, 'm', 0, 'l',  // "t/a.xml"
        2,                                                           // layers
        0, 10, 0, 'g', 0, '.', 0, 'p', 0, 'n', 0, 'g', 1, 2, 3, 4, 5, 6,
        0, 3, 0, 'x', 0, 9, 9, 9, 9, 9, 9,  // an odd byte length: no name, bytes skipped
    };
    // The buffer gets exactly the size of a stored block for this payload, and encodeRaw must
    // report that same size, so no unused bytes trail the container.
    std::vector<u8> file(kx::compression::getRawBlockSize(u32(payload.size())));
    ASSERT_EQ(kx::compression::encodeRaw(payload.data(), u32(payload.size()), file.data(),
                                         file.size()),
              file.size());
    files.put("animdata/t/a.xml",
              "<tileanimations><animation tile='1' offset='10' framecount='3' timeout='2'/>"
              "</tileanimations>");
    ASSERT_TRUE(parse(file));
    EXPECT_EQ(level.getName(), L"\x00D6\x4E2D!");
    EXPECT_EQ(level.getSecondName(), "ok");
    EXPECT_EQ(level.getHeroStart(), (LevelEntity{0, 0, 1}));
    EXPECT_EQ(level.getEggs(), (std::vector<LevelEntity>{{2, 1, 0}}));
    EXPECT_EQ(level.getItems(), (std::vector<LevelItem>{{4, 2}}));
    EXPECT_EQ(level.getAttributes()->get(1, 1), 2);
    EXPECT_EQ(level.getTileAnimationSetName(), "t/a.xml");
    ASSERT_EQ(level.getTileLayerCount(), 2);
    EXPECT_EQ(level.getTileLayer(0)->getName(), "g.png");
    EXPECT_EQ(level.getTileLayer(0)->get(2, 1), 6);
    EXPECT_EQ(level.getTileLayer(1)->getName(), "");
    EXPECT_EQ(level.getTileLayer(1)->get(0, 0), 9);
    ASSERT_EQ(level.getTileAnimations().count(1), 1u);
    std::vector<s32> frames;
    // With a timeout of 2 the frame moves on every second update: 10, then 11 twice, 12 twice, and
    // at the sixth update 13 = offset + count wraps to 10. Six updates are just enough to see the
    // wrap.
    for (int i = 0; i < 6; ++i) {
        level.updateTileAnimations();
        frames.push_back(level.getTileAnimations().at(1).current);
    }
    EXPECT_EQ(frames, (std::vector<s32>{10, 11, 11, 12, 12, 10}));
}

TEST_F(PemoLevelTest, NamesAboveOneHundredTwentySevenRoundTripOrNarrowToEmpty) {
    files.put("animdata/tiles/anim.xml",
              "<tileanimations><animation tile='6' offset='20' framecount='3' timeout='2'/>"
              "</tileanimations>");
    const struct {
        const char* what;
        // The wide strings go into the level; the narrow ones and the animation count are what
        // must come out. The first row also shows that a backslash in a set name is read as a
        // slash.
        std::wstring name, set, layer;
        std::string narrowSet, narrowLayer;
        size_t animations;
    } rows[] = {
        {"plain names", L"Fern", L"tiles\\anim.xml", L"back.png", "tiles/anim.xml", "back.png", 1},
        {"a title beyond one byte", L"\x4E2D\x00FF\xFFFF", L"tiles/anim.xml", L"b.png",
         "tiles/anim.xml", "b.png", 1},
        // Narrowed like the second name: a character above 127 empties them.
        {"a set name above 127", L"x", L"tiles/\x00E9.xml", L"b.png", "", "b.png", 0},
        {"a layer name above 127", L"x", L"tiles/anim.xml", L"\x0100.png", "tiles/anim.xml", "",
         1},
    };
    for (const auto& row : rows) {
        auto source = sampleLevel();
        source.name = row.name;
        source.tileAnimations = row.set;
        source.layers[0].name = row.layer;
        ASSERT_TRUE(parse(levelFile(source, test::lt::Packing::LZ))) << row.what;
        EXPECT_EQ(level.getName(), row.name) << row.what;
        EXPECT_EQ(level.getTileAnimationSetName(), row.narrowSet) << row.what;
        EXPECT_EQ(level.getTileLayer(0)->getName(), row.narrowLayer) << row.what;
        // The second layer keeps its name in each row. This shows that emptying a name does not
        // shift the reader: the bytes of the bad string are still consumed.
        EXPECT_EQ(level.getTileLayer(1)->getName(), "front/fg.png") << row.what;
        EXPECT_EQ(level.getTileAnimations().size(), row.animations) << row.what;
    }
}

TEST_F(PemoLevelTest, EverySizeTheFileStoresLoads) {
    // Width and height take one byte each, so 255 is the largest side. The narrow sizes would
    // expose swapped axes, and 0 x 0 has no cells at all.
    const std::pair<s32, s32> sizes[] = {{0, 0}, {1, 255}, {255, 1}, {101, 100}, {255, 255}};
    for (const auto& [w, h] : sizes) {
        test::lt::LevelSource source;
        source.width = w;
        source.height = h;
        const size_t cells = size_t(w * h);
        source.attributes.assign(cells, 1);
        source.layers.assign(4, {L"a.png", std::vector<u8>(cells, 3)});
        // Calling back() on an empty vector is undefined, so the 0 x 0 size skips the marks.
        // Elsewhere the last cell differs from its neighbours, and a grid read one byte off would
        // miss it.
        if (cells > 0) {
            source.attributes.back() = 2;
            source.layers[3].tiles.back() = 7;
        }
        ASSERT_EQ(test::lt::checkLevel(source), "") << w << "x" << h;
        ASSERT_TRUE(parse(levelFile(source, test::lt::Packing::LZ))) << w << "x" << h;
        EXPECT_EQ(level.getWidth(), w);
        EXPECT_EQ(level.getHeight(), h);
        ASSERT_EQ(level.getTileLayerCount(), 4) << w << "x" << h;
        if (cells > 0) {
            EXPECT_EQ(level.getAttributes()->get(w - 1, h - 1), 2) << w << "x" << h;
            EXPECT_EQ(level.getTileLayer(3)->get(w - 1, h - 1), 7) << w << "x" << h;
            // The left neighbour of the last cell still has the fill value 3. In a level one cell
            // wide, w - 2 is -1, which lies outside and reads as 0.
            EXPECT_EQ(level.getTileLayer(3)->get(w - 2, h - 1), w > 1 ? 3 : 0) << w << "x" << h;
        }
    }
    // The largest level the writer makes: every list full, every string at its
    // longest, 255 layers of 255 x 255 cells.
    test::lt::LevelSource most;
    most.width = most.height = 255;
    most.name = most.secondName = std::wstring(test::lt::maxStringUnits, L'n');
    most.tileAnimations = std::wstring(test::lt::maxStringUnits, L't');
    // Kind 3 & 7 = 3 puts the 255 records in the monster list, the count checked below.
    most.entities.assign(255, {254, 254, 3});
    most.items.assign(255, {1, 2});
    most.attributes.assign(255 * 255, 1);
    most.layers.assign(255, {std::wstring(test::lt::maxStringUnits, L'l'),
                             std::vector<u8>(255 * 255, 5)});
    most.layers.back().tiles.back() = 6;
    ASSERT_EQ(test::lt::checkLevel(most), "");
    const std::vector<u8> payload = test::lt::writePayload(most);
    // Guards the size cap from the other side: maxLevelFileBytes must not be lowered below what
    // the writer can produce. The tiles alone take 255 * 65025 = 16581375 bytes.
    ASSERT_LE(payload.size(), size_t(maxLevelFileBytes));
    ASSERT_TRUE(parse(test::lt::pack(payload, test::lt::Packing::Stored)));
    EXPECT_EQ(level.getMonsters().size(), 255u);
    ASSERT_EQ(level.getTileLayerCount(), 255);
    EXPECT_EQ(level.getTileLayer(254)->get(254, 254), 6);
}

TEST_F(PemoLevelTest, TileAnimationSetsStayInTheAnimationFolder) {
    const std::string set =
        "<tileanimations><animation tile='1' offset='5' framecount='2' timeout='1'/>"
        "</tileanimations>";
    // The same valid set lies inside and outside animdata, so an empty map comes from the name and
    // not from bad content. A refused name does not fail the level: parse still succeeds, just
    // without animations.
    files.put("animdata/ok.xml", set);
    files.put("secret.xml", set);
    const struct {
        const char* name;
        bool followed;
    } rows[] = {
        {"ok.xml", true},
        {"../secret.xml", false},
        {"a/../../secret.xml", false},
        {"..\\secret.xml", false},
        {"/secret.xml", false},
        {"c:secret.xml", false},
        {"", false},
    };
    for (const auto& row : rows) {
        auto source = sampleLevel();
        const std::string name = row.name;
        source.tileAnimations = std::wstring(name.begin(), name.end());
        ASSERT_TRUE(parse(levelFile(source)));
        EXPECT_EQ(level.getTileAnimations().size(), row.followed ? 1u : 0u) << row.name;
    }
}

TEST_F(PemoLevelTest, TileAnimationEntries) {
    // No animdata/ prefix here: loadTileAnimations takes the path as it is, while parse puts the
    // folder in front of the name stored in a level.
    files.put("set.xml",
              "<tileanimations>"
              "<animation tile='1' offset='10' framecount='3' timeout='1'/>"
              "<animation tile='2' offset='20' framecount='1' timeout='1'/>"
              "<animation tile='3' offset='30' framecount='2' timeout='3' start_frame='5'/>"
              "<animation tile='1' offset='99' framecount='2' timeout='1'/>"
              "<animation tile='4' offset='40' framecount='4' timeout='1' "
              "random_start_frame='true' start_frame='1'/>"
              // Skipped: missing, empty or bad numbers, other elements.
              "<animation tile='5' offset='1' framecount='1'/>"
              "<animation tile='6' offset='' framecount='1' timeout='1'/>"
              "<animation tile='7x' offset='1' framecount='1' timeout='1'/>"
              "<other tile='10' offset='1' framecount='1' timeout='1'/>"
              // Kept as they are, whatever a layer can draw of them.
              "<animation tile='256' offset='1' framecount='1' timeout='1'/>"
              "<animation tile='-1' offset='1' framecount='1' timeout='1'/>"
              "<animation tile='8' offset='254' framecount='3' timeout='1'/>"
              "<animation tile='9' offset='4' framecount='0' timeout='1'/>"
              "<animation tile='11' offset='2147483646' framecount='5' timeout='0'/>"
              "<animation tile='12' offset='-3' framecount='-2' timeout='-5'/>"
              "</tileanimations>");
    files.put("wrong_root.xml", "<animations/>");
    EXPECT_FALSE(level.loadTileAnimations("wrong_root.xml"));
    EXPECT_FALSE(level.loadTileAnimations("missing.xml"));
    // Tile 4 starts on a random frame. The seed makes runs repeatable, but the checks only ask for
    // the range 40 to 43, offset up to offset + framecount - 1, so they do not depend on the
    // generator's sequence.
    kx::math::Random::getStatic().setSeed(7);
    ASSERT_TRUE(level.loadTileAnimations("set.xml"));
    const auto& map = level.getTileAnimations();
    // Ten tiles remain: 1, 2, 3, 4, 256, -1, 8, 9, 11 and 12. The second entry for tile 1 and the
    // four skipped elements add nothing.
    ASSERT_EQ(map.size(), 10u);
    EXPECT_EQ(map.count(256) + map.count(-1), 2u);
    EXPECT_EQ(map.at(1).offset, 10);  // the first entry of a tile wins
    EXPECT_GE(map.at(4).current, 40);
    EXPECT_LT(map.at(4).current, 44);

    const struct {
        s32 tile;
        // The value before the first update is not listed. Tile 3 starts at 30 + 5 = 35 and holds
        // for two updates; the third would give 36, past the end at 32, so it goes to 30. Tile 8
        // passes through 256, so current must be wider than a byte.
        std::vector<s32> frames;  // current after each update
    } rows[] = {
        {1, {11, 12, 10, 11}},
        {2, {20, 20, 20}},
        // The start frame beyond the count holds until the first wrap.
        {3, {35, 35, 30, 30, 30, 31}},
        {8, {255, 256, 254, 255}},
        // No frames: back to the offset at every step.
        {9, {4, 4, 4}},
        // A timeout below 1 steps every update; frames past the top of the
        // range wrap to the offset without overflowing.
        {11, {2147483647, 2147483646, 2147483647}},
        {12, {-3, -3}},
    };
    std::map<s32, std::vector<s32>> seen;
    // One call steps the whole set, so the frames of the listed tiles are collected in the same
    // six updates, as many as the longest row needs.
    for (int step = 0; step < 6; ++step) {
        level.updateTileAnimations();
        for (const auto& row : rows) {
            seen[row.tile].push_back(map.at(row.tile).current);
        }
    }
    for (const auto& row : rows) {
        // Only as many frames as the row lists are compared. A row must not list more than the six
        // recorded, or the end iterator would run past the vector.
        const std::vector<s32> head(seen[row.tile].begin(),
                                    seen[row.tile].begin() + std::ptrdiff_t(row.frames.size()));
        EXPECT_EQ(head, row.frames) << row.tile;
    }
}

// Ids outside 1 to 4 fall back to the first world. The reverse lookup is case-sensitive and
// answers 1 for an unknown name, so its caller cannot tell a miss from forestfalls.
TEST(WorldNames, ByIdAndByName) {
    const struct {
        s32 id;
        const char* name;
    } rows[] = {{1, "forestfalls"}, {2, "creepycastle"}, {3, "slimysewer"},  {4, "bubblebarrage"},
                {0, "forestfalls"}, {5, "forestfalls"},  {-3, "forestfalls"}};
    for (const auto& row : rows) {
        EXPECT_EQ(getWorldName(row.id), row.name) << row.id;
    }
    EXPECT_EQ(getWorldByName("slimysewer"), 3);
    EXPECT_EQ(getWorldByName("bubblebarrage"), 4);
    EXPECT_EQ(getWorldByName("SlimySewer"), 1);
    EXPECT_EQ(getWorldByName(""), 1);
}

}  // namespace
}  // namespace pollimo::levels
