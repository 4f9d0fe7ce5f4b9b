#include "game/levels/pemo_level.h"

#include <gtest/gtest.h>

#include "core/math/random.h"
#include "game/common/world_names.h"
#include "game/levels/load_level.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/levels/level_fixture.h"

namespace pollimo::levels {
namespace {

using test::levelFile;
using test::sampleLevel;

class PemoLevelTest : public ::testing::Test {
protected:
    bool parse(const std::vector<u8>& bytes) { return level.parse(bytes.data(), bytes.size()); }

    kx::test::MemoryFileSystem files{0};
    PemoLevel level;
};

TEST_F(PemoLevelTest, CompiledLevelReadsBackUnderEveryPacking) {
    files.put("animdata/tiles/anim.xml",
              "<tileanimations><animation tile='6' offset='20' framecount='3' timeout='2'/>"
              "</tileanimations>");
    for (auto packing : {test::lt::Packing::Stored, test::lt::Packing::LZ,
                         test::lt::Packing::RunLength, test::lt::Packing::Huffman}) {
        ASSERT_TRUE(parse(levelFile(sampleLevel(), packing)));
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
        EXPECT_EQ(level.getAttributes()->get(4, 1), 0);
        ASSERT_EQ(level.getTileLayerCount(), 2);
        EXPECT_EQ(level.getTileLayer(1)->getName(), "front/fg.png");
        EXPECT_EQ(level.getTileLayer(1)->get(3, 2), 11);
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
    level2.attributes.resize(5);
    level2.tileAnimations.clear();
    level2.layers.clear();
    ASSERT_TRUE(parse(levelFile(level2)));
    EXPECT_EQ(level.getAttributes()->get(0, 0), 0);
    EXPECT_EQ(level.getTileLayerCount(), 0);
}

TEST_F(PemoLevelTest, RefusesContainersAndSizesItCannotHold) {
    std::vector<u8> hugeClaim = levelFile(sampleLevel());
    // A stored block whose header claims 256 MiB.
    hugeClaim[1] = 0x00, hugeClaim[2] = 0x00, hugeClaim[3] = 0x10;
    std::vector<u8> unknownMethod = levelFile(sampleLevel());
    unknownMethod[0] = (unknownMethod[0] & 0x0F) | 0x50;
    std::vector<u8> cutContainer = levelFile(sampleLevel(), test::lt::Packing::LZ);
    cutContainer.resize(cutContainer.size() / 2);
    auto big = sampleLevel();
    big.width = 101;
    big.height = 100;
    big.attributes.assign(10100, 0);
    big.layers.clear();
    auto justFits = big;
    justFits.width = 100;
    justFits.attributes.assign(10000, 1);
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
        {"more cells than a layer draws", levelFile(big), false},
        {"exactly as many cells as a layer draws", levelFile(justFits), true},
    };
    for (const auto& row : rows) {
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
    accented.secondName = L"caf\x00E9";
    ASSERT_TRUE(parse(levelFile(accented)));
    EXPECT_EQ(level.getSecondName(), "");

    test::lt::LevelSource empty;
    ASSERT_TRUE(parse(levelFile(empty)));
    EXPECT_EQ(level.getWidth(), 0);
    EXPECT_EQ(level.getAttributes()->getCount(), 0);
    EXPECT_EQ(level.getHeroStart(), LevelEntity{});
}

TEST_F(PemoLevelTest, TileAnimationSetsStayInTheAnimationFolder) {
    const std::string set =
        "<tileanimations><animation tile='1' offset='5' framecount='2' timeout='1'/>"
        "</tileanimations>";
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
        source.tileAnimations = row.name;
        ASSERT_TRUE(parse(levelFile(source)));
        EXPECT_EQ(level.getTileAnimations().size(), row.followed ? 1u : 0u) << row.name;
    }
}

TEST_F(PemoLevelTest, TileAnimationEntries) {
    files.put("set.xml",
              "<tileanimations>"
              "<animation tile='1' offset='10' framecount='3' timeout='1'/>"
              "<animation tile='2' offset='20' framecount='1' timeout='1'/>"
              "<animation tile='3' offset='30' framecount='2' timeout='3' start_frame='5'/>"
              "<animation tile='1' offset='99' framecount='2' timeout='1'/>"
              "<animation tile='4' offset='40' framecount='4' timeout='1' "
              "random_start_frame='true' start_frame='1'/>"
              // Skipped: missing, empty or bad numbers, outside the 256-entry table.
              "<animation tile='5' offset='1' framecount='1'/>"
              "<animation tile='6' offset='' framecount='1' timeout='1'/>"
              "<animation tile='7x' offset='1' framecount='1' timeout='1'/>"
              "<animation tile='256' offset='1' framecount='1' timeout='1'/>"
              "<animation tile='-1' offset='1' framecount='1' timeout='1'/>"
              "<animation tile='8' offset='250' framecount='7' timeout='1'/>"
              "<animation tile='9' offset='1' framecount='0' timeout='1'/>"
              "<other tile='10' offset='1' framecount='1' timeout='1'/>"
              "</tileanimations>");
    files.put("wrong_root.xml", "<animations/>");
    EXPECT_FALSE(level.loadTileAnimations("wrong_root.xml"));
    EXPECT_FALSE(level.loadTileAnimations("missing.xml"));
    kx::math::Random::getStatic().setSeed(7);
    ASSERT_TRUE(level.loadTileAnimations("set.xml"));
    const auto& map = level.getTileAnimations();
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map.at(1).offset, 10);  // the first entry of a tile wins
    EXPECT_GE(map.at(4).current, 40);
    EXPECT_LT(map.at(4).current, 44);

    const struct {
        s32 tile;
        std::vector<s32> frames;  // current after each update
    } rows[] = {
        {1, {11, 12, 10, 11}},
        {2, {20, 20, 20}},
        // The start frame beyond the count holds until the first wrap.
        {3, {35, 35, 30, 30, 30, 31}},
    };
    std::map<s32, std::vector<s32>> seen;
    for (int step = 0; step < 6; ++step) {
        level.updateTileAnimations();
        for (const auto& row : rows) {
            seen[row.tile].push_back(map.at(row.tile).current);
        }
    }
    for (const auto& row : rows) {
        const std::vector<s32> head(seen[row.tile].begin(),
                                    seen[row.tile].begin() + std::ptrdiff_t(row.frames.size()));
        EXPECT_EQ(head, row.frames) << row.tile;
    }
}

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
