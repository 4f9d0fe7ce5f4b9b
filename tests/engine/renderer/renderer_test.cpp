/*
 * Runs the renderer on a real software device and checks it in two ways: by reading pixels back
 * after a frame and by asking the device for its states and transforms. Most drawing tests set the
 * clear colour, enter a HUD frame through the fixture, choose vertex format and texture there,
 * draw a rectangle and read pixels once the frame has ended. The fixture creates renderer and
 * device for each test and tears both down. The up-scaler tests are plain arithmetic and need
 * neither.
 */
#include "engine/renderer/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/texture.h"
#include "engine/renderer/up_scaler.h"
#include "engine/scene/camera.h"
#include "tests/engine/renderer/renderer_fixture.h"

namespace kx::engine::renderer {
namespace {

using test::RendererTest;

// Compares red, green and blue one by one and ignores alpha. Taken on the whole number, one step
// of red would weigh 65536; by channel, the tolerance covers rounding in the blend.
void expectNear(u32 got, u32 want, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - b), tolerance) << std::hex << "got " << got << " want " << want;
    }
}

TEST_F(RendererTest, DeviceCreationSizesTheScreenCamerasAndLayout) {
    Renderer& r = renderer();
    EXPECT_EQ(r.getScreenWidth(), 64);
    EXPECT_EQ(r.getScreenHeight(), 48);
    ASSERT_EQ(Renderer::viewports().size(), 1u);
    EXPECT_EQ(Renderer::viewports()[0].rect.width, 64u);
    EXPECT_EQ(Renderer::viewports()[0].rect.height, 48u);
    ASSERT_NE(r.getCurrentCamera(), nullptr);
    EXPECT_EQ(r.getViewportCamera(0), r.getCurrentCamera());
    EXPECT_EQ(r.getViewportCamera(1), nullptr);
    ASSERT_NE(r.getHudCamera(), nullptr);
    EXPECT_EQ(r.getHudCamera()->projectionType, 0);
    // The port reports conditional non-power-of-two support and pixel shader 2.0.
    EXPECT_FALSE(nonPowerOfTwoTextures);
    EXPECT_NE(r.getEffectPool(), nullptr);
    EXPECT_TRUE(r.getPostProcessor() != nullptr);
}

TEST_F(RendererTest, FramesClearToTheClearColourAndTheHudDrawsInPixels) {
    Renderer& r = renderer();
    r.setClearColor({255, 0, 0});
    EXPECT_EQ(r.getClearValue(), 0xFFFF0000u);
    hudFrame([&] {
        EXPECT_TRUE(r.isInHud());
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(nullptr);
        draw(rect(16, 8, 32, 24, 0xFF00FF00));
    });
    EXPECT_FALSE(r.isInFrame());
    EXPECT_EQ(r.getViewportsDrawn(), 1);
    // Edges run through pixel centres; the points are taken off them.
    EXPECT_EQ(rgb(20, 12), 0x00FF00u);
    EXPECT_EQ(rgb(17, 9), 0x00FF00u);
    EXPECT_EQ(rgb(30, 22), 0x00FF00u);
    // Just beyond the right, lower and upper left edges of the rectangle from (16, 8) to (32, 24)
    // the clear colour must remain.
    EXPECT_EQ(rgb(33, 12), 0xFF0000u);
    EXPECT_EQ(rgb(20, 25), 0xFF0000u);
    EXPECT_EQ(rgb(15, 7), 0xFF0000u);
    EXPECT_EQ(rgb(2, 40), 0xFF0000u);
}

// colour is ARGB; expected is RGB as read back from the target.
struct BlendCase {
    s32 mode;
    math::ColorRGB clear;
    u32 colour;
    u32 expected;
};

class BlendModeTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendModeTest, BlendsOverTheClearColour) {
    const BlendCase& c = GetParam();
    Renderer& r = renderer();
    r.setClearColor(c.clear);
    r.setBlendMode(c.mode);
    EXPECT_EQ(r.getBlendMode(), c.mode);
    hudFrame([&] {
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(nullptr);
        draw(rect(0, 0, 64, 48, c.colour));
    });
    expectNear(rgb(10, 10), c.expected);
}

// Mode 0 mixes by alpha: 0x80 is about half, so red gives 0x80 and the blue behind keeps 0x7F.
// Mode 1 adds the weighted colour to what is there: blue stays 0xFF, and in the third case red 200
// + 128 stops at 255. Mode 2 multiplies source and target: 200 x 1 = 200, 100 x 128 / 255 = 50,
// 255 x 0 = 0; its alpha of 0 plays no part.
INSTANTIATE_TEST_SUITE_P(Modes, BlendModeTest,
                         ::testing::Values(BlendCase{0, {0, 0, 255}, 0x80FF0000, 0x80007F},
                                           BlendCase{1, {0, 0, 255}, 0x80FF0000, 0x8000FF},
                                           BlendCase{1, {200, 0, 0}, 0xFF808000, 0xFF8000},
                                           BlendCase{2, {200, 100, 255}, 0x00FF8000, 0xC83200}));

TEST_F(RendererTest, AnUnknownBlendModeChangesNothing) {
    Renderer& r = renderer();
    r.setBlendMode(1);
    r.setBlendMode(3);
    EXPECT_EQ(r.getBlendMode(), 1);
    // The device is asked too, since neither the stored mode nor the state may move. Mode 1 is
    // additive, hence a target factor of one.
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::DestBlend), u32(d3d9::BlendOne));
    r.setBlendMode(-1);
    EXPECT_EQ(r.getBlendMode(), 1);
}

TEST_F(RendererTest, AResetKeepsTheBlendModeAndTakesTheNewSize) {
    Renderer& r = renderer();
    r.setBlendMode(1);
    r.setClearColor({0, 0, 255});
    ASSERT_TRUE(dxut::resizeBackBuffer(80, 60));
    EXPECT_EQ(r.getScreenWidth(), 80);
    EXPECT_EQ(r.getScreenHeight(), 60);
    EXPECT_EQ(Renderer::viewports()[0].rect.width, 80u);
    EXPECT_EQ(r.getCurrentCamera()->viewportWidth, 80.0f);
    EXPECT_EQ(r.getHudCamera()->viewportWidth, 80.0f);
    EXPECT_TRUE(r.getZEnable());
    hudFrame([&] {
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(nullptr);
        draw(rect(0, 0, 80, 60, 0x80FF0000));
    });
    expectNear(rgb(10, 10), 0x8000FF);
    // Red added to blue shows that mode 1 is still in force after the reset. This point lies
    // outside the old 64 by 48 area, so it is covered only if the viewport grew.
    expectNear(rgb(70, 50), 0x8000FF);
}

TEST_F(RendererTest, CullingDropsCounterClockwiseQuadsOnlyWhenOn) {
    Renderer& r = renderer();
    r.setClearColor({0, 0, 0});
    for (const bool cull : {true, false}) {
        r.setCulling(cull);
        EXPECT_EQ(r.getCulling(), cull);
        hudFrame([&] {
            r.setVertexFormat(RendererTest::kHudFlags);
            r.setTexture(nullptr);
            auto v = rect(0, 0, 64, 48, 0xFFFFFFFF);
            // Swapping the second and third corners reverses the winding of the strip without
            // changing the area it covers.
            std::swap(v[1], v[2]);  // counter-clockwise on screen
            draw(v);
        });
        EXPECT_EQ(rgb(30, 20), cull ? 0x000000u : 0xFFFFFFu) << cull;
    }
}

TEST_F(RendererTest, SetTextureModulatesAndDisablesTheOtherStages) {
    Renderer& r = renderer();
    auto t = Texture::create(2, 2);
    ASSERT_NE(t->getDeviceTexture(), nullptr);
    {
        TextureLock lock = t->lock();
        for (s32 y = 0; y < 2; ++y) {
            for (s32 x = 0; x < 2; ++x) {
                ASSERT_TRUE(lock.setPixel(x, y, {255, 255, 0, 255}));
            }
        }
    }
    // Switched on by hand so that the loop below can tell whether the later stages really end up
    // disabled.
    device().setTextureStageState(3, d3d9::StageState::ColorOp, d3d9::OpModulate);
    r.setClearColor({0, 0, 0});
    hudFrame([&] {
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(t);
        draw(rect(0, 0, 32, 48, 0xFF00FFFF));
        r.setTexture(nullptr);
        draw(rect(32, 0, 64, 48, 0xFF00FFFF));
    });
    EXPECT_EQ(rgb(10, 10), 0x00FF00u);  // yellow texel x cyan vertex
    EXPECT_EQ(rgb(50, 10), 0x00FFFFu);
    for (u32 stage = 1; stage < 8; ++stage) {
        EXPECT_EQ(device().getTextureStageState(stage, d3d9::StageState::ColorOp),
                  u32(d3d9::OpDisable));
    }
    EXPECT_EQ(device().getTextureStageState(0, d3d9::StageState::TexCoordIndex), 0u);
}

TEST_F(RendererTest, TwoHalvesDrawEachWithItsOwnCamera) {
    Renderer& r = renderer();
    r.buildViewports(2);
    ASSERT_TRUE(dxut::resizeBackBuffer(64, 48));
    auto& list = Renderer::viewports();
    ASSERT_EQ(list.size(), 2u);
    // Each half is 64 / 2 = 32 wide, and the camera carries the same x offset as its rectangle.
    EXPECT_EQ(list[1].rect.x, 32u);
    EXPECT_EQ(list[1].rect.width, 32u);
    EXPECT_EQ(list[1].camera->viewportX, 32.0f);
    EXPECT_NE(list[0].camera, list[1].camera);
    r.setClearColor({0, 0, 0});
    const u32 colours[2] = {0xFFFF0000, 0xFF00FF00};
    r.beginFrame();
    for (size_t i = 0; i < 2; ++i) {
        r.beginViewport(list[i], i == 1);
        EXPECT_EQ(r.getActiveCamera(), list[i].camera);
        // Applying the viewport's camera resets the world matrix on the stack but does not send
        // it, so it is sent here before the draw.
        MatrixStack::getInstance()->applyWorld();
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(nullptr);
        // A big quad around the origin, which the camera at (0, 0, 1) faces.
        const std::vector<test::HudVertex> v = {{-5, 5, 0, colours[i], 0, 0},
                                                {5, 5, 0, colours[i], 0, 0},
                                                {-5, -5, 0, colours[i], 0, 0},
                                                {5, -5, 0, colours[i], 0, 0}};
        draw(v);
        r.endViewport(list[i]);
    }
    r.endFrame();
    EXPECT_EQ(rgb(5, 24), 0xFF0000u);
    EXPECT_EQ(rgb(60, 24), 0x00FF00u);
}

TEST_F(RendererTest, SetCameraInsideAFrameAppliesIt) {
    Renderer& r = renderer();
    auto camera = std::make_shared<scene::Camera>(math::Vector3(3, 0, 10), math::Vector3(3, 0, 0),
                                                  64.0f, 48.0f, 1.0f, 100.0f);
    // Outside a frame setCamera changes the current camera and viewport 0 but not the active one.
    // It returns the camera it replaced, which the test keeps to put back.
    const auto previous = r.setCamera(camera, true, 0);
    EXPECT_NE(previous, camera);
    EXPECT_EQ(r.getViewportCamera(0), camera);
    EXPECT_FALSE(camera->needsUpdate);
    EXPECT_NE(r.getActiveCamera(), camera);  // outside a frame
    r.beginFrame();
    // Within a frame the new camera is also applied at once, so the device's view transform must
    // match it.
    r.setCamera(previous, false, 0);
    EXPECT_EQ(r.getActiveCamera(), previous);
    const d3d9::Matrix view = device().getTransform(d3d9::TransformView);
    EXPECT_FLOAT_EQ(view.at(3, 2), previous->getViewMatrix().m[3][2]);
    r.endFrame();
    // An index past the viewports changes no viewport and does not crash.
    r.setCamera(camera, false, 7);
    EXPECT_EQ(r.getCurrentCamera(), camera);
    EXPECT_EQ(r.getViewportCamera(0), previous);
}

TEST_F(RendererTest, VertexFormatFollowsTheFlagsAndMaterialAlpha) {
    Renderer& r = renderer();
    struct Case {
        u32 flags;
        u32 fvf;
    };
    // Position is in every format. Flag 1 adds a normal, 2 a vertex colour, and 4, 8, 16 and 32
    // one set of texture coordinates each, so the last case counts four sets.
    const Case cases[] = {
        {0, d3d9::FvfXyz},
        {1, d3d9::FvfXyz | d3d9::FvfNormal},
        {2 | 4, d3d9::FvfXyz | d3d9::FvfDiffuse | d3d9::FvfTex1},
        {1 | 4 | 8 | 16 | 32, d3d9::FvfXyz | d3d9::FvfNormal | (4u << d3d9::FvfTexCountShift)},
    };
    for (const Case& c : cases) {
        r.setVertexFormat(c.flags);
        EXPECT_EQ(device().getFvf(), c.fvf) << c.flags;
    }
    r.setLightingEnabled(true);
    // With lighting enabled, a format without colour is lit from the material; one with colour
    // turns lighting off and takes the diffuse from the vertex.
    r.setVertexFormat(1);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::Lighting), 1u);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::DiffuseMaterialSource),
              u32(d3d9::SourceMaterial));
    r.setVertexFormat(2);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::Lighting), 0u);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::DiffuseMaterialSource),
              u32(d3d9::SourceColor1));
    r.setLightingEnabled(false);
    // Material alpha overrides both rules: format 4 has no colour flag yet gets a diffuse field,
    // and lighting is on although it was just disabled. Fixed-function drawing uses the material's
    // alpha, here 128 / 255, only when lighting is on.
    r.setMaterialAlpha(128);
    EXPECT_TRUE(materialAlpha.on);
    EXPECT_FLOAT_EQ(materialAlpha.alpha, 128.0f / 255.0f);
    r.setVertexFormat(4);
    EXPECT_EQ(device().getFvf(), d3d9::FvfXyz | d3d9::FvfDiffuse | d3d9::FvfTex1);
    EXPECT_FLOAT_EQ(device().getMaterial().diffuse.a, 128.0f / 255.0f);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::Lighting), 1u);
    r.setMaterialAlpha(255);
    EXPECT_FALSE(materialAlpha.on);
    EXPECT_FLOAT_EQ(materialAlpha.alpha, 1.0f);
}

TEST_F(RendererTest, StatesResetAfterADeviceRecreate) {
    Renderer& r = renderer();
    r.setZEnable(false);
    device().setRenderState(d3d9::RenderState::Ambient, 0);
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    ASSERT_NE(Renderer::device(), nullptr);
    EXPECT_TRUE(r.getZEnable());
    // Direct3D 9 itself starts with an ambient of 0, so this value must have been set by the
    // renderer on the new device.
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::Ambient), 0xFF808080u);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::CullMode), u32(d3d9::CullCcw));
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::ZEnable), 1u);
    EXPECT_EQ(device().getTextureStageState(5, d3d9::StageState::TextureTransformFlags),
              u32(d3d9::TtfCount2));
    r.reacquireDevice(true);
    EXPECT_FALSE(r.getZEnable());
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::ZEnable), 0u);
}

TEST_F(RendererTest, ScissorAndFog) {
    Renderer& r = renderer();
    // Start (4, 6) and size 10 by 20 give a right edge of 4 + 10 - 1 = 13 and a bottom edge of 6 +
    // 20 - 1 = 25. The pixels drawn are x 4 to 12 and y 6 to 24.
    r.setScissor(4, 6, 10, 20);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::ScissorTestEnable), 1u);
    r.setClearColor({0, 0, 0});
    hudFrame([&] {
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(nullptr);
        draw(rect(0, 0, 64, 48, 0xFFFFFFFF));
    });
    // The right and bottom edges given to the device are exclusive.
    EXPECT_EQ(rgb(4, 6), 0xFFFFFFu);
    EXPECT_EQ(rgb(12, 24), 0xFFFFFFu);
    EXPECT_EQ(rgb(3, 6), 0x000000u);
    EXPECT_EQ(rgb(13, 24), 0x000000u);
    EXPECT_EQ(rgb(12, 25), 0x000000u);
    r.disableScissor();
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::ScissorTestEnable), 0u);
    // Switched on directly, so that a null fog has something to turn off.
    device().setRenderState(d3d9::RenderState::FogEnable, 1);
    r.setFog(nullptr);
    EXPECT_EQ(device().getRenderState(d3d9::RenderState::FogEnable), 0u);
}

TEST_F(RendererTest, MatrixStackSendsTheWorldAndTextureTops) {
    MatrixStack& s = *MatrixStack::getInstance();
    s.translate({1, 2, 3});
    s.mode = 3;  // the texture stack, which applyWorld ignores
    s.translate({0.25f, 0.5f, 0});
    s.mode = 1;
    s.applyWorld();
    const d3d9::Matrix world = device().getTransform(d3d9::TransformWorld);
    EXPECT_EQ(world.at(3, 0), 1.0f);
    EXPECT_EQ(world.at(3, 2), 3.0f);
    s.applyTexture();
    const d3d9::Matrix tex = device().getTransform(d3d9::textureTransform(0));
    // Direct3D 9 extends a coordinate pair to (u, v, 1), so a texture shift must sit in the third
    // row; the stack keeps its translation in the fourth, and it is moved over on sending.
    EXPECT_EQ(tex.at(2, 0), 0.25f);
    EXPECT_EQ(tex.at(2, 1), 0.5f);
    s.resetTextureMatrix();
    EXPECT_EQ(device().getTransform(d3d9::textureTransform(0)).at(2, 0), 0.0f);
    // Cameras reset the world top when applied (and send nothing for it).
    renderer().getHudCamera()->apply();
    EXPECT_EQ(s.getWorldTop(), math::Matrix44());
    // The stack's world top is now identity while the device still has the x of 1, so the two
    // differ until the next applyWorld.
    EXPECT_EQ(device().getTransform(d3d9::TransformWorld).at(3, 0), 1.0f);
    EXPECT_EQ(device().getTransform(d3d9::TransformProjection).m[0],
              renderer().getHudCamera()->getProjection().m[0][0]);
}

TEST_F(RendererTest, TheTextureTransformShiftsWhatIsSampled) {
    Renderer& r = renderer();
    auto t = Texture::create(2, 1);
    {
        TextureLock lock = t->lock();
        ASSERT_TRUE(lock.setPixel(0, 0, {255, 0, 0, 255}));
        ASSERT_TRUE(lock.setPixel(1, 0, {0, 255, 0, 255}));
    }
    t->setFilter(0, 0, 0);
    MatrixStack& s = *MatrixStack::getInstance();
    s.mode = 3;
    // At screen x 8 the plain u is 8 / 64 = 0.125, shifted to 0.625, the green texel. At x 40 it
    // is 0.625, shifted to 1.125, which wraps to 0.125, the red one.
    s.translate({0.5f, 0, 0});
    s.mode = 1;
    hudFrame([&] {
        r.setVertexFormat(RendererTest::kHudFlags);
        r.setTexture(t);
        s.applyTexture();
        draw(rect(0, 0, 64, 48, 0xFFFFFFFF));
        // Undone after the draw, since the texture transform stays on the device for later draws.
        s.resetTextureMatrix();
    });
    EXPECT_EQ(rgb(8, 20), 0x00FF00u);   // u 0.5 is the second texel
    EXPECT_EQ(rgb(40, 20), 0xFF0000u);  // and 1.0..1.5 wraps to the first
}

class NoPixelShaderTest : public RendererTest {
protected:
    void SetUp() override {
        // The switch must be on before the base SetUp, because the device is created there. It
        // lives outside the fixture, so TearDown clears it for the tests that follow.
        d3d9::setReportNoPixelShader20(true);
        RendererTest::SetUp();
    }
    void TearDown() override {
        RendererTest::TearDown();
        d3d9::setReportNoPixelShader20(false);
    }
};

TEST_F(NoPixelShaderTest, WithoutPixelShader20ThereIsNoEffectPool) {
    EXPECT_EQ(renderer().getEffectPool(), nullptr);
    // The post-processor object still exists without shader 2.0; the flag, not the pointer, tells
    // that it is off.
    EXPECT_FALSE(renderer().getPostProcessor()->active);
}

TEST(UpScalerTest, RenderSizesFitWithinTheBase) {
    struct Case {
        math::Point2 backBuffer, size;
    };
    // Sizes within the base stay as they are; larger ones shrink by the tighter side. 1920 is cut
    // to 1280, and the height comes out as 719, a pixel under the exact 720. For 1280 x 2048 the
    // height decides: 2048 to 1024 halves the width to 640.
    const Case cases[] = {
        {{1280, 1024}, {1280, 1024}}, {{800, 600}, {800, 600}},    {{1920, 1080}, {1280, 719}},
        {{2560, 1600}, {1280, 799}},  {{1280, 2048}, {640, 1024}},
    };
    for (const Case& c : cases) {
        const math::Point2 got = UpScaler::fitSize(c.backBuffer, {1280, 1024});
        EXPECT_EQ(got, c.size) << c.backBuffer.x << "x" << c.backBuffer.y;
    }
}

// A back buffer below the minimum in either direction renders larger, with
// its own aspect, until both sides reach it.
TEST(UpScalerTest, RenderSizesGrowToTheMinimum) {
    struct Case {
        math::Point2 backBuffer, size;
    };
    // The side that is further short sets the factor: 640 x 360 needs 1.5 for the width but 2 for
    // the height, so it becomes 1280 x 720. 900 x 720 is short only in width and grows to 960 x
    // 768. A width of 0 gives no aspect to keep, and the size comes back unchanged.
    const Case cases[] = {
        {{800, 600}, {960, 720}}, {{1024, 768}, {1024, 768}}, {{1280, 720}, {1280, 720}},
        {{900, 720}, {960, 768}}, {{640, 360}, {1280, 720}},  {{0, 600}, {0, 600}},
    };
    for (const Case& c : cases) {
        const math::Point2 got = UpScaler::growSize(c.backBuffer, {960, 720});
        EXPECT_EQ(got, c.size) << c.backBuffer.x << "x" << c.backBuffer.y;
    }
}

class DsRendererTest : public RendererTest {
protected:
    DsRendererTest() : RendererTest(512, 800, true) {}
};

TEST_F(DsRendererTest, TwoScreensOf256By192) {
    Renderer& r = renderer();
    EXPECT_EQ(r.getScreenWidth(), 256);
    EXPECT_EQ(r.getScreenHeight(), 192);
    auto& list = Renderer::viewports();
    ASSERT_EQ(list.size(), 2u);
    // At 512 / 256 = 2 a screen of 192 lines takes 384, and 416 + 384 = 800 sets the lower screen
    // against the bottom edge.
    EXPECT_EQ(list[1].rect.y, 416u);
    EXPECT_EQ(list[0].camera, list[1].camera);  // the top camera is the first current one
    EXPECT_EQ(r.getHudCamera()->viewportWidth, 256.0f);
    r.beginFrame();
    r.beginViewport(list[0], false);
    EXPECT_TRUE(r.isTopScreen());
    r.endViewport(list[0]);
    r.beginViewport(list[1], true);
    EXPECT_FALSE(r.isTopScreen());
    r.beginHud();
    // The HUD keeps the bottom screen's rectangle.
    EXPECT_EQ(device().getViewport().y, 416u);
    r.endHud();
    r.endViewport(list[1]);
    r.endFrame();
}

}  // namespace
}  // namespace kx::engine::renderer
