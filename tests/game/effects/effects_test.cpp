/*
 * Draws one fixed level with and without each screen effect and compares the pixels of the two
 * frames. A frame runs an optional mask pass over the layers, then the level, then the effect on
 * top, and is read back for the tests to measure. Most limits are averages over small rectangles
 * chosen from the level's known geometry, while exact equality is used where an effect must leave
 * no trace. Effects take their screen-dependent scales when they are enabled, so tests that resize
 * the screen enable them again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/math/vector.h"
#include "engine/particles/world_object.h"
#include "engine/renderer/texture.h"
#include "engine/shaders/shader.h"
#include "game/effects/blur_effect.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/castle_effect.h"
#include "game/effects/forest_effect.h"
#include "game/effects/rewind_effect.h"
#include "game/effects/sewer_effect.h"
#include "game/gamelayers/game_layer_list.h"
#include "tests/game/support/game_render_test.h"

namespace pollimo::effects {
namespace {

using kx::math::ColorRGBA;
using test::drawRect;
using test::GameRenderTest;

// The sample rectangles and pixel positions in the tests are written for this size; a change here
// means going through them all.
constexpr s32 kW = 320, kH = 200;

// A layer whose overlay is one white rectangle, counting its overlay draws and
// noting its x in the order they come.
class OverlayLayer : public gamelayers::GameLayer {
public:
    // The counter is required, while order may be null. Both belong to the test and must outlive
    // the drawing.
    OverlayLayer(float x, float y, float w, float h, int* draws,
                 std::vector<float>* order = nullptr)
        : x_(x), y_(y), w_(w), h_(h), draws_(draws), order_(order) {}
    // Draws nothing, so whatever the layer adds to a frame comes from its overlay.
    void render() override {}
    void renderOverlay() override {
        ++*draws_;
        if (order_ != nullptr) {
            // x_ doubles as the layer's identity in the order list, so layers that share a list
            // need different x values.
            order_->push_back(x_);
        }
        test::drawRect(x_, y_, w_, h_, ColorRGBA(255, 255, 255, 255));
    }

private:
    float x_, y_, w_, h_;
    int* draws_;
    std::vector<float>* order_;
};

// A hero whose position a test can change between frames. World y has the opposite sign to screen
// y: a centre of (144, -56) is pixel (144, 56).
class Hero : public kx::engine::particles::WorldObject {
public:
    kx::math::Vector3 getPosition() const override { return centre; }
    kx::math::Vector3 centre{0, 0, 0};
};

class EffectsTest : public GameRenderTest {
protected:
    EffectsTest() : GameRenderTest(kW, kH) {}

    // Sky, a band of ground tiles, a ladder of stripes and the hero's block.
    static void drawLevel() {
        drawRect(0, 0, kW, kH, ColorRGBA(96, 150, 220, 255));
        for (int i = 0; i < kW / 16; ++i) {
            const bool even = i % 2 == 0;
            drawRect(float(i * 16), 140, 16, 60,
                     even ? ColorRGBA(120, 80, 40, 255) : ColorRGBA(60, 160, 60, 255));
        }
        // Stripes 4 pixels high with 8 pixels of sky between them, from y 8 to 72, give the level
        // fine detail.
        for (int i = 0; i < 6; ++i) {
            drawRect(24, float(8 + i * 12), 24, 4, ColorRGBA(240, 240, 240, 255));
        }
        // Covers x 128 to 159 and y 40 to 71, so its centre is pixel (144, 56), which several
        // tests read.
        drawRect(128, 40, 32, 32, ColorRGBA(250, 210, 40, 255));
    }
    // The level drawn with the effect applied over it, after an optional mask pass.
    std::vector<u32> frameWith(kx::engine::renderer::pp::Effect* effect, const char* name = "",
                               WorldEffect* masked = nullptr) {
        // The mask pass goes first, and the sky then covers the whole frame, so no overlay shows
        // through directly. The effect goes last because it works on the finished level.
        sceneFrame([&] {
            if (masked != nullptr) {
                masked->renderMask(layers);
            }
            drawLevel();
            if (effect != nullptr) {
                effect->apply();
            }
        });
        return grab(name);
    }

    gamelayers::GameLayerList layers;
};

// Holds a factory and not an effect, because the table is built before any test runs, while an
// effect has to be made inside a running one.
struct WorldCase {
    const char* name;
    std::function<std::unique_ptr<WorldEffect>(const Hero*)> make;
};

const WorldCase kWorlds[] = {
    {"forest", [](const Hero*) { return std::make_unique<ForestEffect>(); }},
    {"castle", [](const Hero*) { return std::make_unique<CastleEffect>(); }},
    {"sewer", [](const Hero* h) { return std::make_unique<SewerEffect>(h); }},
    {"bubble", [](const Hero*) { return std::make_unique<BubbleEffect>(); }},
};

TEST_F(EffectsTest, EachWorldChangesTheFrameButKeepsThePlayInSight) {
    enablePostProcessing();
    const std::vector<u32> plain = frameWith(nullptr, "plain");
    Hero hero;
    hero.centre = kx::math::Vector3(144, -56, 0);
    int draws = 0;
    // The overlay fills the left half, x 0 to 159, so the hero's block lies under the mask and is
    // tested with it.
    layers.add(new OverlayLayer(0, 0, kW / 2, kH, &draws));
    for (const WorldCase& c : kWorlds) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WorldEffect> effect = c.make(&hero);
        ASSERT_NE(effect->filter, nullptr);
        ASSERT_NE(effect->noiseTexture, nullptr);
        effect->setEnabled(true);
        const std::vector<u32> seen = frameWith(effect.get(), c.name, effect.get());
        const double change = meanDifference(plain, seen);
        EXPECT_GT(change, 1.0);
        // Shapes and colours stay readable: small changes on average...
        EXPECT_LT(change, 40.0);
        // ...and the hero's block stays yellow.
        const u32 hero = seen[size_t(56) * kW + 144];
        // The second argument is a bit shift: 16 for red, 8 for green, 0 for blue. The block is
        // drawn as (250, 210, 40), so these limits allow dimming but still demand strong red and
        // green over weak blue.
        EXPECT_GT(channel(hero, 16), 140);
        EXPECT_GT(channel(hero, 8), 110);
        EXPECT_LT(channel(hero, 0), 110);
    }
}

TEST_F(EffectsTest, WithoutPostProcessingNoEffectTouchesTheFrame) {
    // Low and medium quality: the chain is off.
    const std::vector<u32> plain = frameWith(nullptr);
    Hero hero;
    for (const WorldCase& c : kWorlds) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<WorldEffect> effect = c.make(&hero);
        effect->setEnabled(true);
        EXPECT_EQ(frameWith(effect.get(), "", effect.get()), plain);
    }
    RewindEffect rewind;
    // At rest the rewind changes nothing even with post-processing on, so it needs a speed for
    // this test to prove anything.
    rewind.speed = 1.0f;
    rewind.setEnabled(true);
    BlurEffect blur;
    blur.setEnabled(true);
    EXPECT_EQ(frameWith(&rewind), plain);
    EXPECT_EQ(frameWith(&blur), plain);
}

TEST_F(EffectsTest, TheForestRipplesOnlyWhereTheLastLayerHasOverlay) {
    enablePostProcessing();
    ForestEffect forest;
    forest.setEnabled(true);
    // No layers: an empty mask, so only the light shafts remain.
    const std::vector<u32> unmasked = frameWith(&forest, "", &forest);
    int firstDraws = 0, lastDraws = 0;
    // This overlay fills the whole frame, so if it were used by mistake the ripples would reach
    // the right side as well.
    layers.add(new OverlayLayer(0, 0, kW, kH, &firstDraws));
    layers.add(new OverlayLayer(0, 0, 64, kH, &lastDraws));
    const std::vector<u32> masked = frameWith(&forest, "forest_masked", &forest);
    EXPECT_EQ(firstDraws, 0);
    EXPECT_EQ(lastDraws, 1);
    // The mask ends at x 64. Stopping at 60 and starting again at 68 keeps four pixels on either
    // side of that edge out of both measurements.
    EXPECT_GT(meanDifference(unmasked, masked, 0, 0, 60, kH), 1.0);
    // Both frames contain the light shafts, so these cancel out and the unmasked part must match
    // exactly.
    EXPECT_EQ(meanDifference(unmasked, masked, 68, 0, kW, kH), 0.0);
}

TEST_F(EffectsTest, TheCastleDarkensItsEdgesAndGlowsWhereItsTwoLastLayersHaveLights) {
    enablePostProcessing();
    const std::vector<u32> plain = frameWith(nullptr);
    CastleEffect castle;
    castle.setEnabled(true);
    int draws[3] = {0, 0, 0};
    std::vector<float> order;
    // One layer is all the mask pass needs.
    layers.add(new OverlayLayer(0, 0, 32, 32, &draws[0], &order));
    frameWith(&castle, "", &castle);
    EXPECT_EQ(draws[0], 1);
    layers.add(new OverlayLayer(160, 0, 32, 32, &draws[1], &order));
    // Starts at x 1 and not 0, so that the order list can tell this layer from the first one.
    layers.add(new OverlayLayer(1, 96, 32, 32, &draws[2], &order));
    // The single-layer frame has already put its 0 into the list.
    order.clear();
    const std::vector<u32> seen = frameWith(&castle, "castle_lights", &castle);
    // Still 1 from the earlier frame: with three layers the first is no longer drawn into the
    // mask.
    EXPECT_EQ(draws[0], 1);
    EXPECT_EQ(draws[1], 1);
    EXPECT_EQ(draws[2], 1);
    // The last layer's overlay first, then the one before it.
    EXPECT_EQ(order, (std::vector<float>{1, 160}));
    // The middle keeps most of its brightness; the unlit top-left corner darkens.
    auto brightness = [&](const std::vector<u32>& f, s32 x0, s32 y0, s32 x1, s32 y1) {
        return meanChannel(f, 16, x0, y0, x1, y1) + meanChannel(f, 8, x0, y0, x1, y1) +
               meanChannel(f, 0, x0, y0, x1, y1);
    };
    EXPECT_GT(brightness(seen, 144, 84, 176, 116), 0.7 * brightness(plain, 144, 84, 176, 116));
    // Left, top, right and bottom of a patch at the upper edge, outside the lit square that begins
    // at x 160.
    const s32 corner[4] = {40, 0, 56, 10};
    EXPECT_LT(brightness(seen, corner[0], corner[1], corner[2], corner[3]),
              0.6 * brightness(plain, corner[0], corner[1], corner[2], corner[3]));
    // The lit square at the top is warmer than the unlit sky beside it.
    EXPECT_GT(meanChannel(seen, 16, 164, 4, 188, 28) - meanChannel(plain, 16, 164, 4, 188, 28),
              meanChannel(seen, 16, 136, 4, 156, 28) - meanChannel(plain, 16, 136, 4, 156, 28));
}

TEST_F(EffectsTest, TheCastleGrainFollowsTheScreenSizeAtEachEnabling) {
    CastleEffect castle;
    // The constructor takes the starting size: 320 / 200 = 1.6.
    EXPECT_FLOAT_EQ(castle.noiseScale[0], kW / 200.0f);
    ASSERT_TRUE(kx::dxut::resizeBackBuffer(1280, 720));
    // Resizing alone leaves the scale as it was; the next enabling works it out again, as 1280 /
    // 200 = 6.4 and 720 / 200 = 3.6.
    EXPECT_FLOAT_EQ(castle.noiseScale[0], kW / 200.0f);
    castle.setEnabled(true);
    EXPECT_FLOAT_EQ(castle.noiseScale[0], 6.4f);
    EXPECT_FLOAT_EQ(castle.noiseScale[1], 3.6f);
}

TEST_F(EffectsTest, TheSewerKeepsTheHerosSurroundingsClearAndTintsTheRestGreen) {
    enablePostProcessing();
    const std::vector<u32> plain = frameWith(nullptr);
    Hero hero;
    // The hero's block at (112, 24) on the screen: its centre is 32 pixels on.
    hero.centre = kx::math::Vector3(144, -56, 0);
    SewerEffect sewer(&hero);
    ASSERT_NE(sewer.maskImage, nullptr);
    sewer.setEnabled(true);
    const std::vector<u32> seen = frameWith(&sewer, "sewer");
    // The 16 by 16 pixels around the hero's centre at (144, 56).
    EXPECT_LT(meanDifference(plain, seen, 136, 48, 152, 64), 1.0);
    // How much green has gained on red compared with the plain frame. Subtracting the plain values
    // removes the colours of the level itself.
    auto greenShift = [&](s32 x0, s32 y0, s32 x1, s32 y1) {
        return (meanChannel(seen, 8, x0, y0, x1, y1) - meanChannel(seen, 16, x0, y0, x1, y1)) -
               (meanChannel(plain, 8, x0, y0, x1, y1) - meanChannel(plain, 16, x0, y0, x1, y1));
    };
    EXPECT_GT(greenShift(0, 0, 24, kH), 5.0);

    // The clear patch moves with the hero: now the left edge is clear.
    hero.centre = kx::math::Vector3(12, -64, 0);
    // The effect is not enabled again, so it must take the hero's position for each frame. The
    // centre is now pixel (12, 64), inside the patch measured next.
    const std::vector<u32> moved = frameWith(&sewer);
    EXPECT_LT(meanDifference(plain, moved, 0, 56, 20, 72), 1.0);
}

TEST_F(EffectsTest, TheSewerMaskScaleFollowsTheScreenAndAMissingMaskIsHarmless) {
    enablePostProcessing();
    Hero hero;
    SewerEffect sewer(&hero);
    sewer.setEnabled(true);
    // Reads the value back from the shader parameter, so the checks cover what the effect really
    // handed over.
    auto maskScale = [&] {
        float v[2] = {0, 0};
        EXPECT_TRUE(sewer.filter->getShader()->effect->getFloatArray(
            sewer.filter->getShader()->effect->getParameterByName("maskScale"), v, 2));
        return std::pair<float, float>(v[0], v[1]);
    };
    // 320 / 128 * 0.5 = 1.25.
    EXPECT_FLOAT_EQ(maskScale().first, kW / 128.0f * 0.5f);

    // Without the image: no clear patch, but the level is still drawn.
    auto image = std::move(sewer.maskImage);
    // Off and on again, because the mask scale is set on enabling.
    sewer.setEnabled(false);
    sewer.setEnabled(true);
    EXPECT_FLOAT_EQ(maskScale().first, 0.0f);
    const std::vector<u32> seen = frameWith(&sewer);
    // The slime now covers the hero too, tinted but in sight.
    EXPECT_LT(channel(seen[size_t(56) * kW + 144], 16), 240);
    // The block's own red is 250: below 240 shows the tint has reached it, above 150 that it can
    // still be seen.
    EXPECT_GT(channel(seen[size_t(56) * kW + 144], 16), 150);

    sewer.maskImage = std::move(image);
    // The resize must come before the next enabling to count. The width then gives 256 / 128 * 0.5
    // = 1 and the height 160 / 128 * 0.5 = 0.625.
    ASSERT_TRUE(kx::dxut::resizeBackBuffer(256, 160));
    sewer.setEnabled(false);
    sewer.setEnabled(true);
    EXPECT_FLOAT_EQ(maskScale().first, 1.0f);
    EXPECT_FLOAT_EQ(maskScale().second, 160.0f / 128.0f * 0.5f);
}

TEST_F(EffectsTest, RewindIsInvisibleAtRestAndTearsTheFrameWhenWinding) {
    enablePostProcessing();
    const std::vector<u32> plain = frameWith(nullptr);
    RewindEffect rewind;
    ASSERT_NE(rewind.noiseImage, nullptr);
    rewind.setEnabled(true);
    // The effect is enabled but its speed is untouched, so the starting speed must leave each
    // pixel alone.
    EXPECT_EQ(frameWith(&rewind), plain);
    rewind.speed = 1.0f;
    const std::vector<u32> winding = frameWith(&rewind, "rewind");
    EXPECT_GT(meanDifference(plain, winding), 10.0);
}

TEST_F(EffectsTest, BlurSoftensEdgesByItsRadiusAndLeavesFlatAreas) {
    enablePostProcessing();
    const std::vector<u32> plain = frameWith(nullptr);
    BlurEffect blur;
    blur.setEnabled(true);
    // A radius of zero must give back the exact frame, even with the blur enabled.
    blur.radius = 0.0f;
    EXPECT_EQ(frameWith(&blur), plain);
    blur.radius = 3.0f;
    const std::vector<u32> soft = frameWith(&blur, "blur");
    // Inside the sky nothing changes; at the yellow block's edge colours mix.
    EXPECT_LT(meanDifference(plain, soft, 70, 10, 110, 30), 1.0);
    // One pixel inside the block's left edge at x 128, within the radius of 3. Unblurred it has
    // red 250 and blue 40; mixing in the sky's 96 and 220 pulls red down and blue up.
    const u32 edge = soft[size_t(56) * kW + 129];
    EXPECT_LT(channel(edge, 16), 240);
    EXPECT_GT(channel(edge, 0), 60);
}

TEST_F(EffectsTest, WithoutTheShaderEffectsHaveNoFilterAndDrawNothing) {
    // Replaces the compiled shader with an empty file. This has to happen before the effects are
    // made, since they look for their filter while being constructed.
    files_.writeFile(kx::tools::etx::AssetSet::assetPath("postprocess", "fx.shaders", ".fxo"), {});
    Hero hero;
    for (const WorldCase& c : kWorlds) {
        std::unique_ptr<WorldEffect> effect = c.make(&hero);
        EXPECT_EQ(effect->filter, nullptr) << c.name;
        // Nothing is compared here: enabling, masking and applying without a filter only have to
        // come through without a crash.
        effect->setEnabled(true);
        effect->renderMask(layers);
        effect->apply();
    }
    RewindEffect rewind;
    BlurEffect blur;
    EXPECT_EQ(rewind.filter, nullptr);
    EXPECT_EQ(blur.filter, nullptr);
}

}  // namespace
}  // namespace pollimo::effects
