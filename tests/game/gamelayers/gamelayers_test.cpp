/*
 * Draws tile and sprite layers into a small frame and reads pixels back to see which atlas tile
 * each cell shows. The tests fill a TileLayerData, create a TileLayer from it, and change cells or
 * animation frames between frames to see when the picture follows. Quad counts and uploaded bytes
 * show how much work an update causes. The last two tests need no renderer and check which objects
 * the layer containers keep, own and call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/math/matrix44.h"
#include "engine/renderer/matrix_stack.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/particles_layer.h"
#include "game/gamelayers/sprite_layer.h"
#include "game/gamelayers/tile_layer.h"
#include "game/levels/tile_layer_data.h"
#include "game/main/screen.h"
#include "game/sprites/renderable.h"
#include "tests/game/support/game_render_test.h"

namespace pollimo::gamelayers {
namespace {

using kx::math::ColorRGBA;
using levels::TileAnimation;
using levels::TileAnimationMap;
using levels::TileLayerData;

// Four by three cells of 32 pixels.
constexpr s32 kW = 128, kH = 96;

// Atlas tile t of a test atlas is filled with this colour.
u32 tileColour(s32 t) {
    // The first eight tiles have fixed colours, the others one computed from their index: tile 170
    // gives 0x326A6A.
    const u32 colours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                            0xFF00FF, 0x00FFFF, 0x808080, 0xFF8000};
    if (t < 8) {
        return colours[t];
    }
    return u32((t * 53) & 0xFF) << 16 | u32((t * 97) & 0xFF) << 8 | u32((t * 29 + 40) & 0xFF);
}

std::vector<u8> atlasPng(u32 columns, u32 rows, u32 tileSize = 32) {
    std::vector<u32> p(size_t(columns * tileSize) * rows * tileSize);
    for (u32 y = 0; y < rows * tileSize; ++y) {
        for (u32 x = 0; x < columns * tileSize; ++x) {
            // Tiles are numbered row by row from the top left. In an atlas of 4 columns, pixel
            // (40, 33) belongs to tile 1 * 4 + 1 = 5.
            const u32 t = (y / tileSize) * columns + x / tileSize;
            p[size_t(y) * columns * tileSize + x] = 0xFF000000u | tileColour(s32(t));
        }
    }
    return kx::tools::etx::encodePng(p, columns * tileSize, rows * tileSize, true);
}

// Several recorders write their ids to one shared log, which gives the drawing order across
// objects, while each keeps the alpha values it was given itself.
class Recorder : public sprites::Renderable {
public:
    explicit Recorder(std::vector<int>* log, int id) : log_(log), id_(id) {}
    void render(int alpha) override {
        log_->push_back(id_);
        alphas.push_back(alpha);
    }
    void setSmoothing(bool on) override { smooth = on; }
    std::vector<int> alphas;
    bool smooth = false;

private:
    std::vector<int>* log_;
    int id_;
};

// A sprite that draws itself as a white square at cell (1, 0).
class WhiteSquare : public sprites::Renderable {
public:
    void render(int) override { test::drawRect(32, 0, 32, 32, ColorRGBA(255, 255, 255, 255)); }
    void setSmoothing(bool) override {}
};

class GameLayersTest : public test::GameRenderTest {
protected:
    GameLayersTest() : GameRenderTest(kW, kH) {}

    void SetUp() override {
        GameRenderTest::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so without this check the
        // code below would run on a renderer that was not set up.
        if (HasFatalFailure()) {
            return;
        }
        useLevelCamera();
        // The quality is a global setting and one test changes it, so each test begins by setting
        // it again.
        main::setVisualQuality(main::High);
        files_.writeFile("textures/tiles/atlas.png", atlasPng(4, 2));
    }

    std::unique_ptr<TileLayerData> layerData(std::vector<u8> cells, s32 w, s32 h,
                                             const char* name = "atlas.png") {
        // The data gets a pointer to the fixture's animations, so entries changed after this call
        // still reach the layers.
        auto d = std::make_unique<TileLayerData>(name, w, h, &animations);
        // Cells are given row by row. A list that is too short leaves the remaining cells as they
        // were constructed, and surplus values are ignored.
        for (s32 i = 0; i < w * h && i < s32(cells.size()); ++i) {
            d->set(i % w, i / w, cells[size_t(i)]);
        }
        return d;
    }
    // The layers drawn with no post-processing; cell (x, y)'s centre pixel.
    std::vector<u32> draw(const std::function<void()>& what) {
        sceneFrame([&] {
            // Black goes down first, so a cell in which nothing is drawn reads as 0.
            test::drawRect(0, 0, kW, kH, ColorRGBA(0, 0, 0, 255));
            what();
        });
        return grab();
    }
    static u32 cell(const std::vector<u32>& frame, s32 x, s32 y) {
        // Cell (1, 0) is read at pixel (48, 16), which is index 16 * 128 + 48. The mask drops the
        // alpha byte.
        return frame[size_t(y * 32 + 16) * kW + size_t(x * 32 + 16)] & 0xFFFFFF;
    }

    TileAnimationMap animations;
};

TEST_F(GameLayersTest, TilesShowTheirAtlasCellsAndLayersDrawInOrder) {
    // Codes are tile index + 1; tile 5 is column 1 of the second atlas row.
    auto below = layerData({1, 2, 6, 0, 8, 0, 4, 0}, 4, 2);
    auto above = layerData({0, 3, 0}, 4, 2);
    // Declared after the tile data, so the list and the layers it owns are destroyed before the
    // data they were created from.
    GameLayerList list;
    list.add(TileLayer::create(below.get(), 3));
    list.add(TileLayer::create(above.get(), 3));
    std::vector<int> log;
    WhiteSquare sprite;
    auto* sprites = new SpriteLayer;
    sprites->add(&sprite);
    list.add(sprites);
    list.add(new ParticlesLayer(0));  // no particle manager: draws nothing
    ASSERT_EQ(list.count(), 4);

    const std::vector<u32> frame = draw([&] { list.renderAll(); });
    EXPECT_EQ(cell(frame, 0, 0), tileColour(0));
    // The upper tile layer has code 3 in this cell too, but the sprite layer was added after it
    // and covers it.
    EXPECT_EQ(cell(frame, 1, 0), 0xFFFFFFu);  // the sprite layer is last
    EXPECT_EQ(cell(frame, 2, 0), tileColour(5));
    EXPECT_EQ(cell(frame, 3, 0), 0u);
    EXPECT_EQ(cell(frame, 0, 1), tileColour(7));
    EXPECT_EQ(cell(frame, 2, 1), tileColour(3));
    // Tiles meet the pixel grid exactly: no bleeding at a cell's edge.
    EXPECT_EQ(frame[size_t(16) * kW + 31] & 0xFFFFFF, tileColour(0));
    EXPECT_EQ(frame[size_t(32) * kW + 31] & 0xFFFFFF, tileColour(7));

    // Two things cover code 2 of the lower layer at (1, 0): the white square and the upper tile
    // layer. Both have to go before its colour shows.
    sprites->remove(&sprite);
    list.at(1)->visible = false;
    const std::vector<u32> hidden = draw([&] { list.renderAll(); });
    EXPECT_EQ(cell(hidden, 1, 0), tileColour(1));
}

TEST_F(GameLayersTest, AnimatedTilesStepAndOnlyTheirQuadsAreSent) {
    // Tile index 1 (code 2) cycles through codes 5, 6, 7 (tiles 4, 5, 6).
    animations[1] = TileAnimation{1, 5, 5, 3, 1, 1};
    std::vector<u8> cells(size_t(4 * 3), 1);
    cells[1] = 2;
    cells[6] = 2;
    auto data = layerData(cells, 4, 3);
    std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), 3));
    ASSERT_NE(layer, nullptr);
    // Two of the twelve cells hold code 2, which has an animation; the other ten are static.
    EXPECT_EQ(layer->getStaticQuadCount(), 10u);
    EXPECT_EQ(layer->getAnimatedQuadCount(), 2u);

    auto frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 1, 0), tileColour(4));
    EXPECT_EQ(cell(frame, 2, 1), tileColour(4));
    EXPECT_EQ(cell(frame, 0, 0), tileColour(0));

    // Reset here so that the counter holds only what the following updates send.
    device().resetCounters();
    layer->update();  // the frame has not moved on: nothing to send
    EXPECT_EQ(device().counters().bytesUploaded, 0u);
    animations[1].step();
    layer->update();
    // Exactly the two animated quads are sent, not all twelve.
    EXPECT_EQ(device().counters().bytesUploaded, 2u * sizeof(kx::engine::renderer::BatchQuad));
    frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 1, 0), tileColour(5));
    EXPECT_EQ(cell(frame, 0, 0), tileColour(0));
    // The first step led from code 5 to 6; these two go to 7 and back to 5, which is tile 4.
    animations[1].step();
    animations[1].step();
    layer->update();
    frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 2, 1), tileColour(4));  // wrapped to its first frame
}

TEST_F(GameLayersTest, AFrameOfZeroDrawsNothingUntilTheLayerIsRebuilt) {
    // The animation's current frame is 0, so no quad is made for cell (0, 0) when the layer is
    // created.
    animations[0] = TileAnimation{0, 3, 0, 2, 1, 1};
    auto data = layerData({1, 2}, 2, 1);
    std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), 3));
    EXPECT_EQ(layer->getAnimatedQuadCount(), 0u);
    auto frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 0, 0), 0u);
    EXPECT_EQ(cell(frame, 1, 0), tileColour(1));

    animations[0].current = 4;
    // A plain update only changes quads that exist, so the new frame does not appear yet. After
    // markDirty() the next update builds the quads anew.
    layer->update();
    EXPECT_EQ(layer->getAnimatedQuadCount(), 0u);
    layer->markDirty();
    layer->update();
    frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 0, 0), tileColour(3));
}

// A level keeps every entry of its set; the layer draws only what lies in its
// frame table and its atlas (4 x 2 tiles here).
TEST_F(GameLayersTest, EntriesOutsideTheTableOrTheAtlasDrawNothingOfTheirOwn) {
    // Cell codes are bytes and a tile index is the code minus one, so no cell can name tile -1 or
    // tile 256.
    animations[-1] = TileAnimation{-1, 1, 1, 1, 1, 1};
    animations[256] = TileAnimation{256, 1, 1, 1, 1, 1};
    animations[0] = TileAnimation{0, 8, 8, 2, 1, 1};     // codes 8 and 9: tile 7, then none
    animations[1] = TileAnimation{1, -5, -5, 3, 1, 1};   // frames below 1
    animations[2] = TileAnimation{2, 300, 300, 1, 1, 1};  // far beyond the atlas
    auto data = layerData({1, 2, 3, 4}, 4, 1);
    std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), 3));
    ASSERT_NE(layer, nullptr);
    // Only code 4 has no animation, which makes one static quad. Of the three animated cells only
    // the first starts on a frame the atlas has.
    EXPECT_EQ(layer->getStaticQuadCount(), 1u);
    EXPECT_EQ(layer->getAnimatedQuadCount(), 1u);
    // The first cell goes through codes 8, 9 and 8 again. The second stays below 1 throughout,
    // with frames -5, -4 and -3.
    for (int step = 0; step < 3; ++step) {
        const auto frame = draw([&] { layer->render(); });
        // Code 9 has no tile: the cell keeps the last frame it could show.
        EXPECT_EQ(cell(frame, 0, 0), tileColour(7)) << step;
        EXPECT_EQ(cell(frame, 1, 0), 0u) << step;
        EXPECT_EQ(cell(frame, 2, 0), 0u) << step;
        EXPECT_EQ(cell(frame, 3, 0), tileColour(3)) << step;
        for (auto& [tile, animation] : animations) {
            animation.step();
        }
        layer->update();
    }
}

TEST_F(GameLayersTest, ChangedCellsShowAfterBuildStatic) {
    animations[2] = TileAnimation{2, 1, 1, 2, 5, 5};
    auto data = layerData({1, 0, 0}, 3, 1);
    std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), 3));
    // The layer was created from the old cells. buildStatic() reads the data again and covers all
    // three cases: a cell emptied, a cell filled and a cell that becomes animated.
    data->set(0, 0, 0);
    data->set(1, 0, 2);
    data->set(2, 0, 3);  // animated: shows its frame, code 1
    layer->buildStatic();
    const auto frame = draw([&] { layer->render(); });
    EXPECT_EQ(cell(frame, 0, 0), 0u);
    EXPECT_EQ(cell(frame, 1, 0), tileColour(1));
    EXPECT_EQ(cell(frame, 2, 0), tileColour(0));
}

TEST_F(GameLayersTest, OverlaysExistOnlyAtHighQualityInTheFirstTwoWorlds) {
    files_.writeFile("textures/tiles/big.png", atlasPng(16, 16));
    // Code 249 is tile 248 (last row); code 171 is tile 170: row 5, column 10.
    auto data = layerData({249, 171, 1}, 3, 1, "big.png");
    struct Case {
        s32 world, quality;
        u32 cells[3];  // what the overlay shows in each cell
    } cases[] = {
        {1, 3, {tileColour(248), 0, 0}},
        {2, 3, {tileColour(234), tileColour(170), 0}},
        {1, 2, {0, 0, 0}},
        {2, 1, {0, 0, 0}},
        {3, 3, {0, 0, 0}},
        {4, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " quality " << c.quality);
        // Has to come before create(), so that the layer is made under the quality being tested.
        main::setVisualQuality(c.quality);
        std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), c.world));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->hasOverlay(), c.quality == 3 && c.world <= 2);
        // Only the overlay is drawn, so a cell without one stays black even though it has a tile.
        const auto frame = draw([&] { layer->renderOverlay(); });
        for (s32 x = 0; x < 3; ++x) {
            EXPECT_EQ(cell(frame, x, 0), c.cells[x]) << "cell " << x;
        }
    }
}

TEST_F(GameLayersTest, LayersWithoutATileAreRefusedOrDrawNothing) {
    auto missing = layerData({1}, 1, 1, "missing.png");
    EXPECT_EQ(TileLayer::create(missing.get(), 1), nullptr);
    EXPECT_EQ(TileLayer::create(nullptr, 1), nullptr);

    // A 16 pixel image does not hold a single whole tile of 32 pixels. The layer is still created,
    // but it has no quads, and updating and drawing it must do nothing.
    files_.writeFile("textures/tiles/narrow.png", atlasPng(1, 1, 16));
    auto narrow = layerData({1, 2}, 2, 1, "narrow.png");
    animations[1] = TileAnimation{1, 1, 1, 1, 1, 1};
    std::unique_ptr<TileLayer> layer(TileLayer::create(narrow.get(), 1));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getStaticQuadCount(), 0u);
    EXPECT_EQ(layer->getAnimatedQuadCount(), 0u);
    layer->update();
    const auto frame = draw([&] {
        layer->render();
        layer->renderOverlay();
    });
    EXPECT_EQ(cell(frame, 0, 0), 0u);
}

TEST_F(GameLayersTest, ALayerOfMoreCellsThanOneBufferHoldsDrawsThemAll) {
    const s32 w = 120, h = 100;
    // All 12000 cells show tile 3 and only the very last one tile 1, so finding that colour proves
    // that the end of the data was drawn.
    auto data = layerData(std::vector<u8>(size_t(w * h), 4), w, h);
    data->set(w - 1, h - 1, 2);
    std::unique_ptr<TileLayer> layer(TileLayer::create(data.get(), 3));
    EXPECT_EQ(layer->getStaticQuadCount(), size_t(w * h));
    // Bring the last cell to the top-left.
    auto* stack = kx::engine::renderer::MatrixStack::getInstance();
    const auto frame = draw([&] {
        stack->push();
        kx::math::Matrix44 shift;
        // Moves the picture 119 cells to the left and 99 up. World y grows upwards, hence the
        // positive second value.
        shift.makeTranslation(-32.0f * (w - 1), 32.0f * (h - 1), 0);
        stack->multiply(shift);
        layer->render();
        // Undoes the shift so that it does not affect later drawing.
        stack->pop();
    });
    EXPECT_EQ(cell(frame, 0, 0), tileColour(1));
    // This place lies to the right of the layer's last column.
    EXPECT_EQ(cell(frame, 1, 0), 0u);
}

TEST(GameLayerListTest, OwnsItsLayersOnceAndAnswersOutOfRange) {
    // Counts its calls and reports its destruction through a pointer, because the object itself is
    // gone by the time the count is checked.
    struct Probe : GameLayer {
        explicit Probe(int* deaths) : deaths(deaths) {}
        ~Probe() override { ++*deaths; }
        void render() override { ++renders; }
        void update() override { ++updates; }
        int* deaths;
        int renders = 0, updates = 0;
    };
    int deaths = 0;
    GameLayerList list;
    auto* a = new Probe(&deaths);
    list.add(a);
    // Adding the same layer again is ignored, and so is null. A second entry would be updated and
    // drawn twice and deleted twice.
    list.add(a);
    list.add(nullptr);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.contains(a));
    EXPECT_EQ(list.at(0), a);
    EXPECT_EQ(list.at(1), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    list.updateAll();
    list.renderAll();
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(a->renders, 1);
    // Frees the probe, so its counters have to be read before this line.
    list.deleteAll();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.count(), 0);
}

TEST(SpriteLayerTest, KeepsAddingOrderDuplicatesAndRemovesTheFirstOccurrence) {
    std::vector<int> log;
    // These live on the stack: a sprite layer only refers to its sprites and does not delete them.
    Recorder one(&log, 1), two(&log, 2), stranger(&log, 3);
    SpriteLayer layer;
    layer.add(&one);
    layer.add(&two);
    // Unlike the layer list, a sprite layer keeps a second entry, and the sprite is then drawn
    // twice.
    layer.add(&one);
    layer.add(nullptr);
    // Removing a sprite that was never added changes nothing.
    layer.remove(&stranger);
    layer.render();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(one.alphas, (std::vector<int>{255, 255}));
    layer.remove(&one);
    log.clear();
    layer.render();
    // Of the order 1, 2, 1 the first entry is gone and the later one stays in place.
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    layer.setSmoothing(true);
    EXPECT_TRUE(one.smooth && two.smooth && !stranger.smooth);
    layer.visible = false;
    log.clear();
    // The layer checks visible itself, so even a direct call draws nothing.
    layer.render();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace pollimo::gamelayers
