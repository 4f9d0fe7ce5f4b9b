#include "game/levels/decorate_tiles.h"

#include <gtest/gtest.h>

#include "core/math/random.h"
#include "game/levels/pemo_level.h"
#include "game/levels/reseed_source.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/game/levels/level_fixture.h"

namespace pollimo::levels {
namespace {

using Grid = std::vector<std::vector<u8>>;  // rows of one layer

class DecorateTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setReseedSource([] { return 4242u; });
    }
    void TearDown() override { setReseedSource({}); }

    // A level whose layers are the given grids (all of one size).
    std::shared_ptr<PemoLevel> level(const std::vector<Grid>& layers) {
        test::lt::LevelSource source;
        source.height = s32(layers[0].size());
        source.width = s32(layers[0][0].size());
        source.attributes.assign(size_t(source.width * source.height), 0);
        for (const Grid& g : layers) {
            test::lt::Layer layer{L"t.png", {}};
            for (const auto& row : g) {
                layer.tiles.insert(layer.tiles.end(), row.begin(), row.end());
            }
            source.layers.push_back(layer);
        }
        auto out = std::make_shared<PemoLevel>();
        const auto bytes = test::levelFile(source);
        EXPECT_TRUE(out->parse(bytes.data(), bytes.size()));
        return out;
    }
    static Grid grid(const PemoLevel& l, s32 layer) {
        const TileLayerData* d = l.getTileLayer(layer);
        Grid g(size_t(d->getHeight()), std::vector<u8>(size_t(d->getWidth())));
        for (s32 y = 0; y < d->getHeight(); ++y) {
            for (s32 x = 0; x < d->getWidth(); ++x) {
                g[size_t(y)][size_t(x)] = d->get(x, y);
            }
        }
        return g;
    }
    static Grid blank(s32 w, s32 h) { return Grid(size_t(h), std::vector<u8>(size_t(w), 0)); }
    Grid decorated(const std::vector<Grid>& layers, s32 world, s32 layer) {
        auto l = level(layers);
        decorateTiles(l.get(), world);
        return grid(*l, layer);
    }

    kx::test::MemoryFileSystem files{0};
};

TEST_F(DecorateTilesTest, SameLevelTwiceGivesTheSameTilesAndTheGeneratorIsReseeded) {
    const std::vector<Grid> layers = {{{2, 3, 8, 8, 10, 5}, {86, 4, 4, 12, 19, 22}},
                                      {{4, 2, 3, 205, 205, 4}, {11, 13, 86, 4, 36, 37}}};
    for (s32 world = 1; world <= 4; ++world) {
        EXPECT_EQ(decorated(layers, world, 0), decorated(layers, world, 0)) << world;
        EXPECT_EQ(decorated(layers, world, 1), decorated(layers, world, 1)) << world;
    }
    kx::math::Random expected(0);
    expected.setSeed(4242);
    EXPECT_EQ(kx::math::Random::getStatic().getNext(1000000), expected.getNext(1000000));
    // Other worlds and no level leave everything alone, and still reseed.
    EXPECT_EQ(decorated(layers, 5, 1), layers[1]);
    decorateTiles(nullptr, 1);
}

TEST_F(DecorateTilesTest, GoldenResultsPerWorld) {
    const Grid source = {{2, 3, 5, 8, 8, 8, 9, 10, 11, 12, 13, 19, 22, 4, 36, 86},
                         {4, 5, 6, 10, 11, 36, 37, 12, 14, 2, 3, 205, 205, 205, 33, 42},
                         {0, 0, 7, 9, 6, 5, 6, 7, 29, 30, 0, 0, 59, 61, 64, 188}};
    const std::vector<Grid> layers = {source, blank(16, 3), source};
    // Results of the rules at the fixed seed, checked by hand against the rule
    // tables; any change to rule order or to the draws shows here.
    const Grid golden[4] = {
        {{115, 116, 32, 197, 198, 199, 232, 211, 241, 207, 239, 204, 233, 4, 36, 86},
         {4, 5, 6, 211, 244, 36, 37, 205, 14, 115, 116, 205, 205, 205, 33, 42},
         {0, 0, 7, 231, 6, 32, 6, 7, 29, 30, 0, 0, 59, 61, 64, 188}},
        {{2, 3, 5, 8, 8, 8, 9, 10, 11, 12, 13, 19, 22, 4, 36, 86},
         {4, 5, 6, 10, 11, 36, 37, 12, 14, 2, 3, 205, 205, 205, 33, 42},
         {0, 0, 7, 9, 6, 5, 199, 200, 29, 30, 0, 0, 59, 61, 64, 188}},
        {{2, 3, 5, 8, 8, 8, 9, 37, 11, 12, 13, 19, 22, 4, 11, 86},
         {4, 5, 6, 37, 10, 10, 37, 69, 15, 2, 3, 205, 205, 205, 33, 42},
         {0, 0, 7, 9, 6, 5, 6, 7, 29, 30, 0, 0, 123, 125, 128, 191}},
        {{2, 3, 5, 8, 8, 8, 9, 10, 11, 12, 172, 178, 179, 180, 177, 231},
         {195, 5, 6, 10, 11, 100, 101, 12, 14, 2, 204, 210, 211, 212, 209, 106},
         {0, 0, 7, 9, 6, 5, 6, 7, 29, 30, 236, 242, 243, 244, 241, 188}},
    };
    for (s32 world = 1; world <= 4; ++world) {
        EXPECT_EQ(decorated(layers, world, 2), golden[world - 1]) << world;
    }
}

TEST_F(DecorateTilesTest, PiecesGoAboveOnlyFromTheThirdLayerAndStayInside) {
    // World 1: an empty cell over grass in the third layer gets a tuft, not in
    // the last row and not in other layers.
    const Grid grass = {{0, 0, 0}, {5, 0, 7}};
    const Grid tufts = decorated({blank(3, 2), blank(3, 2), grass}, 1, 2);
    EXPECT_GE(tufts[0][0], 117);
    EXPECT_LE(tufts[0][0], 125);
    EXPECT_EQ(tufts[0][1], 0);
    EXPECT_GE(tufts[0][2], 117);
    EXPECT_EQ(decorated({grass, blank(3, 2), blank(3, 2)}, 1, 0)[0][0], 0);

    // World 2: trap pieces above 29 and 30 from the third layer on.
    const Grid traps = {{0, 0, 0}, {29, 30, 29}};
    EXPECT_EQ(decorated({blank(3, 2), blank(3, 2), traps}, 2, 2)[0], (std::vector<u8>{23, 24, 23}));
    EXPECT_EQ(decorated({traps}, 2, 0)[0], (std::vector<u8>{0, 0, 0}));

    // World 3: a full cell above sends the piece to the last layer with room.
    const Grid ledge = {{1, 0}, {4, 7}};
    auto l = level({blank(2, 2), {{1, 1}, {0, 0}}, ledge, {{0, 1}, {0, 0}}});
    decorateTiles(l.get(), 3);
    EXPECT_EQ(grid(*l, 3)[0], (std::vector<u8>{22, 1}));  // the last layer with room
    EXPECT_EQ(grid(*l, 2)[0], (std::vector<u8>{1, 26}));  // room right above
    EXPECT_EQ(grid(*l, 0)[0], (std::vector<u8>{0, 0}));

    // Patterns by row and column.
    const Grid bands = {{59, 62, 160}, {91, 60, 64}, {123, 63, 96}, {155, 93, 128}, {59, 124, 160}};
    const Grid patterned = decorated({bands}, 3, 0);
    for (s32 row = 0; row < 5; ++row) {
        const u8 band = u8(32 * (row % 4));
        EXPECT_EQ(patterned[size_t(row)],
                  (std::vector<u8>{u8(59 + band), u8(61 + band), u8(64 + band)}))
            << row;
    }
}

TEST_F(DecorateTilesTest, PlatformRunsOfEveryLength) {
    const struct {
        std::vector<u8> row;
        Grid expected;
    } rows[] = {
        {{0, 205, 0, 0, 0}, {{172, 173, 174, 0, 0}, {204, 205, 206, 0, 0}, {236, 237, 238, 0, 0}}},
        {{205, 205, 0, 0, 0},
         {{175, 176, 177, 0, 0}, {207, 208, 209, 0, 0}, {239, 240, 241, 0, 0}}},
        {{0, 205, 205, 205, 0},
         {{172, 178, 179, 180, 177}, {204, 210, 211, 212, 209}, {236, 242, 243, 244, 241}}},
        // Four or more: each cell takes its left neighbour as 204 until three remain.
        {{205, 205, 205, 205, 0},
         {{172, 178, 179, 180, 177}, {204, 210, 211, 212, 209}, {236, 242, 243, 244, 241}}},
        // A run at the row's end keeps to the layer.
        {{0, 0, 0, 0, 205}, {{0, 0, 0, 172, 173}, {0, 0, 0, 204, 205}, {0, 0, 0, 236, 237}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(decorated({{std::vector<u8>(5, 0), row.row, std::vector<u8>(5, 0)}}, 4, 0),
                  row.expected);
    }
    // In the top and bottom rows nothing is written outside the layer.
    EXPECT_EQ(decorated({{{0, 205, 205, 0}}}, 4, 0), (Grid{{204, 207, 208, 209}}));

    // Markers above 249 put a platform into the fourth layer, only when there is one.
    const Grid marker = {{0, 250, 0}};
    EXPECT_EQ(decorated({marker, blank(3, 1), blank(3, 1), blank(3, 1)}, 4, 3),
              (Grid{{204, 205, 206}}));
    EXPECT_EQ(decorated({marker, blank(3, 1), blank(3, 1)}, 4, 2), blank(3, 1));
}

}  // namespace
}  // namespace pollimo::levels
