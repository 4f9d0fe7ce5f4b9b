#include <gtest/gtest.h>

#include "engine/cache/shader_cache.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/texture.h"
#include "engine/renderer/up_scaler.h"
#include "engine/scene/camera.h"
#include "engine/shaders/filter.h"
#include "engine/shaders/render_target.h"
#include "engine/shaders/screen_effect.h"
#include "engine/shaders/shader.h"
#include "port/d3dx9/effect.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/effect/effect_writer.h"

namespace kx::engine::renderer {
namespace {

using tools::effect::EffectSource;

// Screen effects of the test: each draws "ScreenBuffer" changed by one formula.
std::vector<u8> screenEffects() {
    EffectSource fx = tools::effect::postprocessEffect();
    auto program = [](const char* name, const char* formula) {
        return tools::effect::Program{
            name, tools::effect::passThroughVertexProgram(),
            std::string(
                "#version 120\nuniform sampler2D screen;\nuniform vec2 inverseScreenSize;\n"
                "void main() {\n"
                "    vec4 c = texture2D(screen, gl_TexCoord[0].xy + 0.5 * inverseScreenSize);\n"
                "    gl_FragColor = vec4(") +
                formula + ", 1.0);\n}\n"};
    };
    fx.programs.push_back(program("invert", "1.0 - c.rgb"));
    fx.programs.push_back(program("rotate", "c.gbr"));
    const auto states = fx.techniques[0].passes[0].states;
    fx.techniques.push_back({"Invert", {{"invert", states}}});
    fx.techniques.push_back({"Rotate", {{"rotate", states}}});
    const std::string text = tools::effect::writeEffect(fx);
    return std::vector<u8>(text.begin(), text.end());
}

class CountingEffect : public pp::Effect {
public:
    explicit CountingEffect(std::shared_ptr<pp::Filter> f) { filter = std::move(f); }
    void getParameterHandles() override { ++handles; }
    void setConstants() override { ++constants; }
    void setFrameParameters() override { ++frames; }
    int handles = 0, constants = 0, frames = 0;
};

class PostProcessTest : public test::AssetRendererTest {
protected:
    PostProcessTest() : AssetRendererTest(64, 48) {}

    void SetUp() override {
        AssetRendererTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        files_.writeAsset("postprocess", "fx.shaders", AssetType::Effect, screenEffects());
        shader_ = ShaderCache::get("postprocess", "fx.shaders", false, 0);
        ASSERT_NE(shader_, nullptr);
        ASSERT_NE(shader_->effect, nullptr);
    }
    void TearDown() override {
        pp().shutdown();
        pp().screenFilter.reset();
        shader_.reset();
        AssetRendererTest::TearDown();
    }
    pp::PostProcessor& pp() { return *renderer().getPostProcessor(); }
    void install() {
        pp().init(pp::Filter::create(shader_, "Normal"));
        pp().active = true;
    }
    std::shared_ptr<CountingEffect> effect(const char* technique) {
        auto e = std::make_shared<CountingEffect>(pp::Filter::create(shader_, technique));
        e->setEnabled(true);
        return e;
    }

    // One frame: in each viewport, scene draws through the HUD camera (and
    // applies its effects), then the HUD pass.
    template <typename Fn>
    void sceneFrame(Fn scene) {
        Renderer& r = renderer();
        r.beginFrame();
        for (const Viewport& v : Renderer::viewports()) {
            r.beginViewport(v, true);
            r.getHudCamera()->apply();
            scene();
            r.beginHud();
            r.endHud();
            r.endViewport(v);
        }
        r.endFrame();
    }
    // One frame of the left half red, the right half blue, then the effects.
    void frame(const std::vector<std::shared_ptr<CountingEffect>>& effects) {
        sceneFrame([&] {
            auto left = QuadSprite::createRect(32, 48, math::ColorRGBA(255, 0, 0, 255));
            left->x = 16;
            left->y = 24;
            auto right = QuadSprite::createRect(32, 48, math::ColorRGBA(0, 0, 255, 255));
            right->x = 48;
            right->y = 24;
            for (auto* s : {left.get(), right.get()}) {
                s->update();
                s->render();
            }
            for (const auto& e : effects) {
                e->apply();
            }
        });
    }

    std::shared_ptr<Shader> shader_;
};

TEST_F(PostProcessTest, WithoutTheChainTheSceneGoesStraightThrough) {
    auto invert = effect("Invert");
    frame({invert});
    EXPECT_FALSE(pp().active);
    EXPECT_EQ(invert->frames, 0);
    EXPECT_EQ(rgb(5, 20), 0xFF0000u);
    EXPECT_EQ(rgb(60, 20), 0x0000FFu);

    // A screen filter without a shader switches it off.
    pp().init(pp::Filter::create(nullptr, "Normal"));
    EXPECT_FALSE(pp().active);
    EXPECT_FALSE(pp().initialised);
}

TEST_F(PostProcessTest, TheScreenFilterPresentsTheSceneExactly) {
    frame({});
    std::vector<u32> direct, chained;
    ASSERT_TRUE(device().readPixels(0, 0, 64, 48, direct));
    EXPECT_EQ(rgb(31, 20), 0xFF0000u);
    EXPECT_EQ(rgb(32, 20), 0x0000FFu);
    install();
    frame({});
    EXPECT_TRUE(pp().active);
    ASSERT_TRUE(device().readPixels(0, 0, 64, 48, chained));
    // Not a pixel moved or blurred on the way through the two images.
    for (auto* image : {&direct, &chained}) {
        for (u32& p : *image) {
            p &= 0xFFFFFF;
        }
    }
    EXPECT_EQ(chained, direct);
    EXPECT_EQ(pp().savedTarget, nullptr);
}

TEST_F(PostProcessTest, WithoutADepthSurfaceTheFrameSkipsTheChain) {
    install();
    const auto depth = device().getDepthStencilSurface();
    ASSERT_TRUE(device().setDepthStencilSurface(nullptr));
    frame({});
    // Nothing saved, so nothing presented over the scene.
    EXPECT_EQ(pp().savedTarget, nullptr);
    EXPECT_EQ(rgb(5, 20), 0xFF0000u);
    EXPECT_EQ(rgb(60, 20), 0x0000FFu);
    device().setDepthStencilSurface(depth);
}

TEST_F(PostProcessTest, EffectsChainThroughTheTwoImages) {
    install();
    auto invert = effect("Invert");
    frame({invert});
    EXPECT_FALSE(pp().currentIsA);  // one effect: B is presented
    EXPECT_EQ(rgb(5, 20), 0x00FFFFu);
    EXPECT_EQ(rgb(60, 20), 0xFFFF00u);

    auto rotate = effect("Rotate");
    frame({invert, rotate});
    EXPECT_TRUE(pp().currentIsA);  // A, then B, then A again
    // Red inverted is cyan (0, 1, 1); its g, b, r is (1, 1, 0).
    EXPECT_EQ(rgb(5, 20), 0xFFFF00u);
    EXPECT_EQ(rgb(60, 20), 0xFF00FFu);
    EXPECT_EQ(invert->frames, 2);
}

// Chained frames draw no depth into the window; the frame after them must still
// start from a cleared one, not from the depth of the last frame drawn straight.
TEST_F(PostProcessTest, AFrameAfterChainedOnesStartsFromAClearedDepth) {
    auto sprite = [](float z, const math::ColorRGBA& colour) {
        auto s = QuadSprite::createRect(64, 48, colour);
        s->x = 32;
        s->y = 24;
        s->z = z;
        s->update();
        return s;
    };
    auto nearRed = sprite(100, math::ColorRGBA(255, 0, 0, 255));
    auto farBlue = sprite(0, math::ColorRGBA(0, 0, 255, 255));
    sceneFrame([&] {
        nearRed->render();
        farBlue->render();  // behind
    });
    EXPECT_EQ(rgb(5, 20), 0xFF0000u);
    install();
    auto invert = effect("Invert");
    for (int i = 0; i < 2; ++i) {
        sceneFrame([&] {
            farBlue->render();
            invert->apply();
        });
        EXPECT_EQ(rgb(5, 20), 0xFFFF00u);  // blue inverted: the scene's own depth was cleared
    }
    pp().shutdown();
    sceneFrame([&] { farBlue->render(); });
    EXPECT_EQ(rgb(5, 20), 0x0000FFu);
}

TEST_F(PostProcessTest, HandlesAndConstantsAreFetchedOnEnableAndAfterEachReset) {
    install();
    auto e = effect("Invert");
    e->setEnabled(true);
    EXPECT_EQ(e->handles, 1);
    EXPECT_EQ(e->constants, 1);
    frame({e});  // the first frame after the device came: dirty
    EXPECT_EQ(e->handles, 2);
    frame({e});
    EXPECT_EQ(e->handles, 2);
    ASSERT_TRUE(dxut::resizeBackBuffer(64, 48));
    frame({e});
    frame({e});
    EXPECT_EQ(e->handles, 3);
    EXPECT_EQ(e->constants, 3);
    // The images come back at the screen size and the chain still draws.
    EXPECT_EQ(rgb(5, 20), 0x00FFFFu);
    e->setEnabled(false);
    frame({e});
    EXPECT_EQ(rgb(5, 20), 0xFF0000u);
}

TEST_F(PostProcessTest, TheUpScalerStretchesTheChainsImageOverAClearedBackBuffer) {
    // A base half the window: the frame renders at 30 x 20 and is stretched.
    UpScaler& up = *renderer().getUpScaler();
    up.baseWidth = 30;
    up.baseHeight = 30;
    ASSERT_TRUE(dxut::resizeBackBuffer(60, 40));
    ASSERT_TRUE(up.active);
    EXPECT_EQ(renderer().getScreenWidth(), 30);
    EXPECT_EQ(renderer().getScreenHeight(), 20);
    EXPECT_FLOAT_EQ(up.getScale().x, 0.5f);
    EXPECT_FLOAT_EQ(up.getScale().y, 0.5f);
    install();
    auto invert = effect("Invert");

    // Something stale on the back buffer, and an image whose alpha lets it through.
    device().clear(d3d9::ClearTarget, 0xFF00FF00, 1, 0);
    up.target->clearColor = math::ColorRGBA(0, 0, 0, 0);
    sceneFrame([&] {
        auto left = QuadSprite::createRect(16, 22, math::ColorRGBA(255, 0, 0, 255));
        left->x = 7;
        left->y = 10;
        left->update();
        left->render();
        invert->apply();
    });
    // Inverted red on the left, inverted black on the right, doubled in size.
    EXPECT_EQ(rgb(2, 2), 0x00FFFFu);
    EXPECT_EQ(rgb(27, 37), 0x00FFFFu);
    EXPECT_EQ(rgb(32, 2), 0xFFFFFFu);
    EXPECT_EQ(rgb(57, 37), 0xFFFFFFu);

    // A translucent HUD leaves the image's alpha below 255, so the back buffer
    // shows through the stretched image: cleared black, never last frame's green.
    pp().shutdown();
    device().clear(d3d9::ClearTarget, 0xFF00FF00, 1, 0);
    auto veil = QuadSprite::createRect(64, 64, math::ColorRGBA(255, 0, 0, 128));
    veil->x = 15;
    veil->y = 10;
    hudFrame([&] {
        veil->update();
        veil->render();
    });
    const u32 mixed = rgb(15, 20);
    EXPECT_EQ((mixed >> 8) & 0xFF, mixed & 0xFF) << std::hex << mixed;  // no green tint
    EXPECT_LT(mixed >> 16, 0xF0u);                                      // the black shows a little
}

TEST_F(PostProcessTest, BelowTheMinimumTheFrameRendersLargerAndShrinksToTheWindow) {
    UpScaler& up = *renderer().getUpScaler();
    up.minWidth = 120;
    up.minHeight = 80;
    ASSERT_TRUE(dxut::resizeBackBuffer(60, 40));
    ASSERT_TRUE(up.active);
    EXPECT_EQ(renderer().getScreenWidth(), 120);
    EXPECT_EQ(renderer().getScreenHeight(), 80);
    EXPECT_FLOAT_EQ(up.getScale().x, 2.0f);
    EXPECT_FLOAT_EQ(up.getScale().y, 2.0f);
    // A HUD rectangle on the right half of the larger frame (placed by its
    // centre) covers the right half of the window.
    auto right = QuadSprite::createRect(60, 80, math::ColorRGBA(255, 0, 0, 255));
    right->x = 90;
    right->y = 40;
    hudFrame([&] {
        right->update();
        right->render();
    });
    EXPECT_EQ(rgb(45, 20), 0xFF0000u);
    EXPECT_NE(rgb(15, 20), 0xFF0000u);
    up.minWidth = up.minHeight = 0;
}

}  // namespace
}  // namespace kx::engine::renderer
