/*
 * Draws small shapes through the Direct3D 9 style device on top of GL and reads pixels back to
 * check rasterising, depth, blending, texturing, lighting and fog. The set-up of DeviceTest gives
 * a 32 by 32 black picture in which vertex x and y are pixel positions; quad builds four vertices,
 * draw sends them as a strip, and rgb or pixel reads the result. State set on the device stays
 * until changed, so a test must set states, vertex format and textures before the draw they are
 * meant for. The parameterised tests run one drawing with several modes and a worked-out colour
 * for each.
 */
#include "port/d3d9/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/dxut/dxut.h"
#include "tests/support/gl/gl_test.h"

namespace kx::d3d9 {
namespace {

// The fields must follow the layout kFvf describes: position, colour, then one pair of
// coordinates. sizeof(Vertex), 24 bytes, is passed as the stride.
struct Vertex {
    float x, y, z;
    u32 color;
    float u, v;
};
constexpr u32 kFvf = FvfXyz | FvfDiffuse | FvfTex1;

// Colours are written as 0xAARRGGBB. rgb() is compared without the alpha byte, pixel() with it.
constexpr u32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class DeviceTest : public test::GlTest {
protected:
    DeviceTest() : GlTest(32, 32) {}

    void SetUp() override {
        GlTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before the device is used.
        if (HasFatalFailure()) {
            return;
        }
        Device& d = device();
        // Lighting is on by default and would compute a colour instead of using the one in the
        // vertex.
        d.setRenderState(RenderState::Lighting, 0);
        d.setRenderState(RenderState::ZEnable, 0);
        pixelSpace(32, 32);
        d.setFvf(kFvf);
        d.clear(ClearTarget | ClearZBuffer, 0xFF000000, 1.0f, 0);
    }

    // Projection from pixels (y down) to the viewport, depth z kept.
    void pixelSpace(float w, float h) {
        Matrix p;
        // x maps to 2x/w - 1 and y to 1 - 2y/h. With w and h at 32, (0, 0) goes to (-1, 1), the
        // top left, and (32, 32) to (1, -1). Vectors are rows, so the offsets sit in the fourth
        // row. The entries not set here must come from Matrix as identity for z to pass through.
        p.at(0, 0) = 2.0f / w;
        p.at(1, 1) = -2.0f / h;
        p.at(3, 0) = -1.0f;
        p.at(3, 1) = 1.0f;
        device().setTransform(TransformProjection, p);
    }

    // Top left, top right, bottom left, bottom right: clockwise on screen.
    static std::vector<Vertex> quad(float x0, float y0, float x1, float y1, u32 color, float u0 = 0,
                                    float v0 = 0, float u1 = 1, float v1 = 1, float z = 0.5f) {
        return {{x0, y0, z, color, u0, v0},
                {x1, y0, z, color, u1, v0},
                {x0, y1, z, color, u0, v1},
                {x1, y1, z, color, u1, v1}};
    }

    void draw(const std::vector<Vertex>& v) {
        // A strip of n vertices makes n - 2 triangles, 2 for a quad. The subtraction is unsigned,
        // so v must hold at least two vertices.
        ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, u32(v.size() - 2), v.data(),
                                             sizeof(Vertex)));
    }

    // Makes a texture with one level and fills it from argb, which holds w * h texels row by row
    // from the top. An empty argb leaves the texels unset.
    std::shared_ptr<Texture> makeTexture(u32 w, u32 h, const std::vector<u32>& argb, u32 usage = 0,
                                         Pool pool = Pool::Managed) {
        auto t = device().createTexture(w, h, 1, usage, Format::A8R8G8B8, pool);
        EXPECT_NE(t, nullptr);
        if (!t || argb.empty()) {
            return t;
        }
        LockedRect r;
        EXPECT_TRUE(t->lockRect(0, r, 0));
        for (u32 y = 0; y < h; ++y) {
            // Rows are copied one at a time because the pitch, in bytes, may be larger than w * 4.
            std::memcpy(static_cast<u8*>(r.bits) + y * u32(r.pitch), &argb[y * w], w * 4);
        }
        EXPECT_TRUE(t->unlockRect(0));
        return t;
    }

    // Stage 0 gets a bare pointer, so the caller must keep the texture alive until its draws are
    // done.
    void useTexture(BaseTexture* t, u32 op = OpModulate) {
        device().setTexture(0, t);
        device().setTextureStageState(0, StageState::ColorOp, op);
        device().setTextureStageState(0, StageState::AlphaOp, OpModulate);
    }
};

TEST_F(DeviceTest, ClearCoversTheViewportOnly) {
    device().clear(ClearTarget, kRed, 1.0f, 0);
    EXPECT_EQ(rgb(0, 0), 0xFF0000u);
    // The viewport spans x 8 to 15 and y 4 to 11. The checks below take its two opposite corners
    // and then pixels just past the right, bottom and left edges.
    device().setViewport({8, 4, 8, 8, 0, 1});
    device().clear(ClearTarget, kBlue, 1.0f, 0);
    EXPECT_EQ(rgb(8, 4), 0x0000FFu);
    EXPECT_EQ(rgb(15, 11), 0x0000FFu);
    EXPECT_EQ(rgb(16, 11), 0xFF0000u);
    EXPECT_EQ(rgb(8, 12), 0xFF0000u);
    EXPECT_EQ(rgb(7, 4), 0xFF0000u);
}

TEST_F(DeviceTest, PixelCentresSitOnIntegerCoordinates) {
    // Each texel of a 4x4 image lands on one pixel when the quad spans -0.5..3.5,
    // even with linear filtering.
    std::vector<u32> img(16);
    for (u32 i = 0; i < 16; ++i) {
        // Red rises and blue falls by 16 per texel, so no two texels match: texel 1 is 0xFF1000EF.
        // A shift by one texel would therefore exceed the tolerance below.
        img[i] = 0xFF000000 | (i * 16) << 16 | (255 - i * 16);
    }
    auto t = makeTexture(4, 4, img);
    useTexture(t.get());
    device().setSamplerState(0, SamplerState::MinFilter, FilterLinear);
    device().setSamplerState(0, SamplerState::MagFilter, FilterLinear);
    // Direct3D 9 puts pixel centres on whole coordinates. Pixel x reads u = (x + 0.5) / 4, so
    // pixel 0 gets 0.125, the centre of texel 0, where linear filtering mixes in no neighbour.
    draw(quad(-0.5f, -0.5f, 3.5f, 3.5f, kWhite));
    // Within one step of a channel: rows sit a hair (1/256 pixel) short of the
    // half-pixel shift so that edges keep Direct3D's fill rule.
    auto near = [](u32 a, u32 b) {
        for (int s : {0, 8, 16}) {
            if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 1) {
                return false;
            }
        }
        return true;
    };
    for (u32 y = 0; y < 4; ++y) {
        for (u32 x = 0; x < 4; ++x) {
            EXPECT_TRUE(near(rgb(x, y), img[y * 4 + x] & 0xFFFFFF))
                << x << "," << y << ": " << std::hex << rgb(x, y);
        }
    }
    // Pixel 4 is the first one past the quad's edge at 3.5, so it keeps the black of the clear.
    EXPECT_EQ(rgb(4, 0), 0u);
    EXPECT_EQ(rgb(0, 4), 0u);
}

// Edges on pixel centres follow the top-left rule: a quad over the whole
// viewport covers its first row and column and every pixel up to the last.
TEST_F(DeviceTest, AQuadOverTheViewportCoversEveryEdgePixel) {
    draw(quad(0, 0, 32, 32, kGreen));
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(rgb(i, 0), 0x00FF00u) << "top row, x " << i;
        EXPECT_EQ(rgb(0, i), 0x00FF00u) << "left column, y " << i;
        EXPECT_EQ(rgb(i, 31), 0x00FF00u) << "bottom row, x " << i;
        EXPECT_EQ(rgb(31, i), 0x00FF00u) << "right column, y " << i;
    }
    // Two quads meeting on a line of centres share no pixel and leave none out.
    device().clear(ClearTarget, 0xFF000000, 1.0f, 0);
    draw(quad(0, 0, 32, 8, kRed));
    draw(quad(0, 8, 32, 32, kBlue));
    // The shared edge y 8 runs through the centres of row 8. It is the top edge of the lower quad,
    // which therefore owns that row, while the upper quad ends with row 7.
    EXPECT_EQ(rgb(5, 7), 0xFF0000u);
    EXPECT_EQ(rgb(5, 8), 0x0000FFu);
}

TEST_F(DeviceTest, VertexColoursAreBgraAndMissingDiffuseIsWhite) {
    // The three channels differ, so swapping red and blue would read 0x302010.
    draw(quad(0, 0, 8, 8, 0xFF102030));
    EXPECT_EQ(rgb(2, 2), 0x102030u);
    struct Plain {
        float x, y, z;
    } v[4] = {{10, 0, 0.5f}, {18, 0, 0.5f}, {10, 8, 0.5f}, {18, 8, 0.5f}};
    // The format must change together with the 12-byte stride. The quad starts at x 10, clear of
    // the first one, so its white cannot come from there.
    device().setFvf(FvfXyz);
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(Plain)));
    EXPECT_EQ(rgb(12, 2), 0xFFFFFFu);
}

TEST_F(DeviceTest, DepthUsesTheZeroToOneRangeWithLessEqual) {
    device().setRenderState(RenderState::ZEnable, 1);
    draw(quad(0, 0, 16, 16, kRed, 0, 0, 1, 1, 0.25f));
    draw(quad(0, 0, 16, 16, kGreen, 0, 0, 1, 1, 0.75f));  // behind: hidden
    EXPECT_EQ(rgb(4, 4), 0xFF0000u);
    // Same depth as the red quad, so a strict less-than test would leave red in place.
    draw(quad(0, 0, 16, 16, kBlue, 0, 0, 1, 1, 0.25f));  // equal depth passes
    EXPECT_EQ(rgb(4, 4), 0x0000FFu);
    // z near 0 and near 1 are both inside the clip volume.
    draw(quad(20, 0, 24, 4, kWhite, 0, 0, 1, 1, 0.0f));
    draw(quad(24, 0, 28, 4, kWhite, 0, 0, 1, 1, 0.999f));
    EXPECT_EQ(rgb(21, 1), 0xFFFFFFu);
    EXPECT_EQ(rgb(25, 1), 0xFFFFFFu);
}

// The mode names the winding that is dropped: CullCcw keeps the clockwise quad, CullCw keeps the
// other one.
struct CullCase {
    u32 mode;
    bool clockwiseDrawn, counterClockwiseDrawn;
};

class CullTest : public DeviceTest,
                 public ::testing::WithParamInterface<std::tuple<CullCase, bool>> {};

TEST_P(CullTest, WindingFollowsTheScreenInWindowAndTarget) {
    const auto [c, intoTarget] = GetParam();
    std::shared_ptr<Texture> target;
    if (intoTarget) {
        target =
            device().createTexture(32, 32, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
        ASSERT_TRUE(device().setRenderTarget(0, target->getSurfaceLevel(0)));
        // The set-up cleared only the window. The new target needs its own clear, since culled
        // quads are expected to leave black.
        device().clear(ClearTarget, 0xFF000000, 1, 0);
    }
    device().setRenderState(RenderState::CullMode, c.mode);
    draw(quad(0, 0, 8, 8, kRed));  // clockwise on screen
    auto ccw = quad(16, 0, 24, 8, kGreen);
    // Swapping the middle two corners makes the strip start top left, bottom left, top right,
    // which is counter-clockwise on screen. The area covered stays the same.
    std::swap(ccw[1], ccw[2]);
    draw(ccw);
    EXPECT_EQ(rgb(4, 4), c.clockwiseDrawn ? 0xFF0000u : 0u);
    EXPECT_EQ(rgb(20, 4), c.counterClockwiseDrawn ? 0x00FF00u : 0u);
}

// Three modes, each drawn into the window and into a texture, give six runs. Both destinations
// must agree on what clockwise means.
INSTANTIATE_TEST_SUITE_P(Modes, CullTest,
                         ::testing::Combine(::testing::Values(CullCase{CullCcw, true, false},
                                                              CullCase{CullCw, false, true},
                                                              CullCase{CullNone, true, true}),
                                            ::testing::Bool()));

TEST_F(DeviceTest, RenderTargetImageIsAddressedTopDown) {
    auto target =
        device().createTexture(16, 16, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_NE(target, nullptr);
    // Kept so that the window can be made the target again later.
    auto back = device().getRenderTarget(0);
    ASSERT_TRUE(device().setRenderTarget(0, target->getSurfaceLevel(0)));
    // Changing the target also resets the viewport to the new target's size.
    EXPECT_EQ(device().getViewport().width, 16u);
    // The projection does not follow the target, so pixel space is set for 16 by 16 here and for
    // 32 by 32 again on return.
    pixelSpace(16, 16);
    device().clear(ClearTarget | ClearZBuffer, kBlue, 1, 0);
    draw(quad(0, 0, 8, 8, kRed));  // top-left corner
    EXPECT_EQ(pixel(1, 1), kRed);
    EXPECT_EQ(pixel(12, 12), kBlue);
    // Drawn onto the window, the corner stays top left.
    ASSERT_TRUE(device().setRenderTarget(0, back));
    pixelSpace(32, 32);
    useTexture(target.get());
    // The half-pixel offset lands each of the 16 by 16 texels on one window pixel.
    draw(quad(-0.5f, -0.5f, 15.5f, 15.5f, kWhite));
    EXPECT_EQ(rgb(1, 1), 0xFF0000u);
    EXPECT_EQ(rgb(12, 12), 0x0000FFu);
    EXPECT_EQ(rgb(12, 1), 0x0000FFu);
}

TEST_F(DeviceTest, RenderTargetsHaveTheirOwnDepth) {
    auto target =
        device().createTexture(32, 32, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    auto back = device().getRenderTarget(0);
    device().setRenderState(RenderState::ZEnable, 1);
    draw(quad(0, 0, 32, 32, kRed, 0, 0, 1, 1, 0.1f));  // fills the window's depth near
    ASSERT_TRUE(device().setRenderTarget(0, target->getSurfaceLevel(0)));
    // If the target shared the window's depth, this clear would wipe out the 0.1 stored above and
    // the blue quad at the end would show.
    device().clear(ClearTarget | ClearZBuffer, 0xFF000000, 1, 0);
    draw(quad(0, 0, 8, 8, kGreen, 0, 0, 1, 1, 0.5f));
    EXPECT_EQ(pixel(2, 2), kGreen);
    ASSERT_TRUE(device().setRenderTarget(0, back));
    draw(quad(0, 0, 8, 8, kBlue, 0, 0, 1, 1, 0.5f));  // behind the window's red
    EXPECT_EQ(rgb(2, 2), 0xFF0000u);
}

// A target's depth buffer may be made late: what the draws that test depth
// meet must still be the last clear, whole or in part.
TEST_F(DeviceTest, ATargetsDepthIsItsLastClearWhenADrawFirstTestsIt) {
    auto target =
        device().createTexture(32, 32, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(device().setRenderTarget(0, target->getSurfaceLevel(0)));
    device().setRenderState(RenderState::ZEnable, 0);
    device().clear(ClearTarget | ClearZBuffer, 0xFF000000, 0.3f, 0);
    draw(quad(0, 24, 32, 32, kGreen, 0, 0, 1, 1, 0.9f));  // no depth test: drawn
    // Only depth is cleared, so the colour argument has no effect and the green strip stays.
    device().clear(ClearZBuffer, 0, 0.2f, 0);
    device().setRenderState(RenderState::ZEnable, 1);
    draw(quad(0, 0, 8, 8, kBlue, 0, 0, 1, 1, 0.5f));  // behind the cleared 0.2
    // The depth that counts is the last clear, 0.2: 0.1 passes it, while the blue 0.5 above fails.
    draw(quad(8, 0, 16, 8, kRed, 0, 0, 1, 1, 0.1f));
    EXPECT_EQ(pixel(2, 26), kGreen);
    EXPECT_EQ(rgb(2, 2), 0u);
    EXPECT_EQ(pixel(10, 2), kRed);

    // A clear of part of a new target's depth lands on top of a whole one.
    auto other =
        device().createTexture(32, 32, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_TRUE(device().setRenderTarget(0, other->getSurfaceLevel(0)));
    device().clear(ClearTarget | ClearZBuffer, 0xFF000000, 1.0f, 0);
    device().setViewport({0, 0, 16, 32, 0, 1});
    // A clear is limited to the viewport, so depth becomes 0 for x 0 to 15 and stays 1 beyond. The
    // quad at 0.5 then fails on the left and passes on the right.
    device().clear(ClearZBuffer, 0, 0.0f, 0);
    device().setViewport({0, 0, 32, 32, 0, 1});
    draw(quad(0, 0, 32, 32, kBlue, 0, 0, 1, 1, 0.5f));
    EXPECT_EQ(rgb(4, 4), 0u);
    EXPECT_EQ(pixel(20, 4), kBlue);
}

// The window's depth clear may wait for the first draw that tests depth; what
// that draw meets must still be the last clear, and a part clear after a whole
// one lands on top of it.
TEST_F(DeviceTest, TheWindowsDepthIsItsLastClearWhenADrawFirstTestsIt) {
    device().setRenderState(RenderState::ZEnable, 1);
    draw(quad(0, 0, 32, 32, kRed, 0, 0, 1, 1, 0.1f));  // meets the set-up clear to 1
    EXPECT_EQ(rgb(4, 4), 0xFF0000u);
    // Replaces the 0.1 left by the red quad. If this clear got lost while depth testing is off,
    // the blue quad below would be hidden.
    device().clear(ClearTarget | ClearZBuffer, 0xFF000000, 1.0f, 0);
    device().setRenderState(RenderState::ZEnable, 0);
    draw(quad(0, 24, 32, 32, kGreen, 0, 0, 1, 1, 0.9f));  // no depth test: drawn
    device().setRenderState(RenderState::ZEnable, 1);
    draw(quad(0, 0, 8, 8, kBlue, 0, 0, 1, 1, 0.5f));  // not behind the old 0.1
    EXPECT_EQ(rgb(2, 2), 0x0000FFu);
    EXPECT_EQ(rgb(2, 26), 0x00FF00u);
    // The depth kept from the blue quad is 0.5, so 0.7 fails even though it would pass the cleared
    // 1.0.
    draw(quad(0, 0, 8, 8, kRed, 0, 0, 1, 1, 0.7f));  // behind the blue
    EXPECT_EQ(rgb(2, 2), 0x0000FFu);

    device().clear(ClearZBuffer, 0, 1.0f, 0);
    device().setViewport({0, 0, 16, 32, 0, 1});
    device().clear(ClearZBuffer, 0, 0.0f, 0);
    device().setViewport({0, 0, 32, 32, 0, 1});
    draw(quad(0, 0, 32, 32, kGreen, 0, 0, 1, 1, 0.5f));
    // Sampled at row 12 because rows 0 to 7 on this side still hold the blue quad; black shows
    // that the green one was rejected.
    EXPECT_EQ(rgb(4, 12), 0u);  // behind the part cleared to 0
    EXPECT_EQ(rgb(20, 12), 0x00FF00u);
}

struct BlendCase {
    const char* name;
    u32 src, dest;
    u32 expected;  // red at alpha 0x80 over (0x40, 0x40, 0xC0)
};

class BlendTest : public DeviceTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, BlendsOverTheTarget) {
    const BlendCase& c = GetParam();
    device().clear(ClearTarget, 0xFF4040C0, 1, 0);
    device().setRenderState(RenderState::AlphaBlendEnable, 1);
    device().setRenderState(RenderState::SrcBlend, c.src);
    device().setRenderState(RenderState::DestBlend, c.dest);
    // Alpha 0x80 is 128/255, about 0.502.
    draw(quad(0, 0, 8, 8, 0x80FF0000));
    EXPECT_EQ(rgb(3, 3), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendTest,
    ::testing::Values(BlendCase{"alpha", BlendSrcAlpha, BlendInvSrcAlpha, 0xA02060},
                      BlendCase{"additive", BlendSrcAlpha, BlendOne, 0xC040C0},
                      BlendCase{"multiply", BlendZero, BlendSrcColor, 0x400000},
                      BlendCase{"replace", BlendOne, BlendZero, 0xFF0000}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    u32 mode;
    u32 expected[4];  // pixels 2, 6, 10 and 14 of a row
};

class AddressTest : public DeviceTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressTest, CoordinatesBeyondOneFollowTheMode) {
    const AddressCase& c = GetParam();
    // Red | green, drawn with u from 0 to 2 over 16 pixels.
    auto t = makeTexture(2, 1, {kRed, kGreen});
    useTexture(t.get());
    device().setSamplerState(0, SamplerState::AddressU, c.mode);
    // Pixel x reads u = (x + 0.5) / 8, so pixels 2, 6, 10 and 14 get 0.3125, 0.8125, 1.3125 and
    // 1.8125. Below 0.5 is red, above it green.
    draw(quad(-0.5f, -0.5f, 15.5f, 3.5f, kWhite, 0, 0, 2, 1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rgb(2 + 4 * u32(i), 1), c.expected[i]) << c.name << " " << i;
    }
}

// Only the last two pixels lie beyond 1. Wrap turns them into 0.3125 and 0.8125, red then green;
// mirror into 0.6875 and 0.1875, green then red; clamp holds both at the green edge.
INSTANTIATE_TEST_SUITE_P(
    Modes, AddressTest,
    ::testing::Values(AddressCase{"wrap", AddressWrap, {0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00}},
                      AddressCase{
                          "mirror", AddressMirror, {0xFF0000, 0x00FF00, 0x00FF00, 0xFF0000}},
                      AddressCase{"clamp", AddressClamp, {0xFF0000, 0x00FF00, 0x00FF00, 0x00FF00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, TextureTransformOfTwoCoordinatesTakesItsThirdRow) {
    auto t = makeTexture(2, 1, {kRed, kGreen});
    useTexture(t.get());
    Matrix m;
    // Two coordinates are extended to (u, v, 1), so the third row is added to them. Pixel 1 moves
    // from u 0.1875 to 0.6875, green; pixel 6 from 0.8125 to 1.3125, which wraps to 0.3125, red.
    m.at(2, 0) = 0.5f;  // offset of (u, v, 1)
    device().setTransform(textureTransform(0), m);
    device().setTextureStageState(0, StageState::TextureTransformFlags, TtfCount2);
    draw(quad(-0.5f, -0.5f, 7.5f, 3.5f, kWhite));
    EXPECT_EQ(rgb(1, 1), 0x00FF00u);
    EXPECT_EQ(rgb(6, 1), 0xFF0000u);
    // The matrix stays set, but the stage no longer applies it, so pixel 1 is red again.
    device().setTextureStageState(0, StageState::TextureTransformFlags, TtfDisable);
    draw(quad(-0.5f, -0.5f, 7.5f, 3.5f, kWhite));
    EXPECT_EQ(rgb(1, 1), 0xFF0000u);
}

struct StageCase {
    const char* name;
    u32 op;
    u32 expected;  // texel 0xFF604020 (alpha 0x80 where blended), vertex 0xFF808080
};

class StageTest : public DeviceTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageTest, ColourOperations) {
    const StageCase& c = GetParam();
    // One texel of a single colour keeps the coordinates out of the result; only the operation
    // matters.
    auto t = makeTexture(1, 1, {0x80604020});
    useTexture(t.get(), c.op);
    draw(quad(0, 0, 8, 8, 0xFF808080));
    EXPECT_EQ(rgb(3, 3), c.expected) << c.name;
}

// Per channel, red first: modulate gives 96 * 128 / 255 = 48 (0x30), and modulate2x doubles that
// to 0x60. Add gives 0x60 + 0x80 = 0xE0. The blend takes the texel by its alpha of 0.502 and the
// vertex by the rest, 48 + 64 = 112 (0x70). By default the first argument is the texture and the
// second the vertex colour.
INSTANTIATE_TEST_SUITE_P(Ops, StageTest,
                         ::testing::Values(StageCase{"modulate", OpModulate, 0x302010},
                                           StageCase{"modulate2x", OpModulate2x, 0x604020},
                                           StageCase{"add", OpAdd, 0xE0C0A0},
                                           StageCase{"selectTexture", OpSelectArg1, 0x604020},
                                           StageCase{"selectDiffuse", OpSelectArg2, 0x808080},
                                           StageCase{"blendTextureAlpha", OpBlendTextureAlpha,
                                                     0x706050},
                                           StageCase{"disable", OpDisable, 0x808080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceTest, DisabledStageSwitchesOffTheStagesAfterIt) {
    auto red = makeTexture(1, 1, {kRed});
    auto green = makeTexture(1, 1, {0xFF00FF00});
    useTexture(red.get());
    device().setTexture(1, green.get());
    // Stage 0 turns white into red, and stage 1 adds green to that result, which gives yellow.
    device().setTextureStageState(1, StageState::ColorOp, OpAdd);
    device().setTextureStageState(1, StageState::AlphaOp, OpModulate);
    draw(quad(0, 0, 8, 8, kWhite));
    EXPECT_EQ(rgb(3, 3), 0xFFFF00u);
    // Stage 1 keeps its texture and operation. Switching off stage 0 alone ends the chain, and the
    // white vertex colour comes out.
    device().setTextureStageState(0, StageState::ColorOp, OpDisable);
    draw(quad(0, 0, 8, 8, kWhite));
    EXPECT_EQ(rgb(3, 3), 0xFFFFFFu);
}

TEST_F(DeviceTest, TexCoordIndexPicksTheCoordinateSet) {
    struct V2 {
        float x, y, z;
        float u0, v0, u1, v1;
    };
    auto t = makeTexture(2, 1, {kRed, kGreen});
    useTexture(t.get());
    // FvfTex2 announces two coordinate pairs, matching the 28 bytes of V2.
    device().setFvf(FvfXyz | FvfTex2);
    device().setTextureStageState(0, StageState::TexCoordIndex, 1);
    // Set 0 reads red, set 1 green.
    const V2 v[4] = {{0, 0, 0.5f, 0.25f, 0, 0.75f, 0},
                     {8, 0, 0.5f, 0.25f, 0, 0.75f, 0},
                     {0, 8, 0.5f, 0.25f, 0, 0.75f, 0},
                     {8, 8, 0.5f, 0.25f, 0, 0.75f, 0}};
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(V2)));
    EXPECT_EQ(rgb(3, 3), 0x00FF00u);
    // Only the index changes between the two draws; the vertices are identical.
    device().setTextureStageState(0, StageState::TexCoordIndex, 0);
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(V2)));
    EXPECT_EQ(rgb(3, 3), 0xFF0000u);
}

TEST_F(DeviceTest, LinearVertexFogMixesTowardsTheFogColour) {
    device().setRenderState(RenderState::FogEnable, 1);
    device().setRenderState(RenderState::FogVertexMode, FogLinear);
    device().setRenderState(RenderState::FogColor, 0xFF0000FF);
    // Render states are plain 32-bit values, so the floats are passed as their bit patterns.
    device().setRenderState(RenderState::FogStart, floatBits(0.0f));
    device().setRenderState(RenderState::FogEnd, floatBits(1.0f));
    // Eye depth is z here: 0.25 leaves three quarters of the colour.
    draw(quad(0, 0, 8, 8, kRed, 0, 0, 1, 1, 0.25f));
    draw(quad(8, 0, 16, 8, kRed, 0, 0, 1, 1, 0.0f));
    // The fog factor is (1 - 0.25) / (1 - 0) = 0.75: red 255 * 0.75 is 191 (0xBF) and the fog's
    // blue 255 * 0.25 rounds to 64 (0x40). At depth 0 the factor is 1 and the colour is untouched.
    EXPECT_EQ(rgb(3, 3), 0xBF0040u);
    EXPECT_EQ(rgb(11, 3), 0xFF0000u);
    device().setRenderState(RenderState::FogEnable, 0);
    draw(quad(0, 0, 8, 8, kRed, 0, 0, 1, 1, 0.25f));
    EXPECT_EQ(rgb(3, 3), 0xFF0000u);
}

TEST_F(DeviceTest, DirectionalLightAndMaterialLightAQuad) {
    struct NV {
        float x, y, z, nx, ny, nz;
    };
    device().setRenderState(RenderState::Lighting, 1);
    device().setRenderState(RenderState::Ambient, 0xFF202020);
    Material m;
    m.diffuse = {1, 0.5f, 0, 1};
    m.ambient = {1, 1, 1, 1};
    device().setMaterial(m);
    Light l;
    l.type = LightType::Directional;
    l.diffuse = {1, 1, 1, 1};
    l.direction = {0, 0, -1};  // towards the quad, whose normal faces +z
    device().setLight(0, l);
    device().lightEnable(0, true);
    // These vertices carry a normal and no colour, so the result depends on the material and the
    // lights.
    device().setFvf(FvfXyz | FvfNormal);
    const NV v[4] = {
        {0, 0, 0.5f, 0, 0, 1}, {8, 0, 0.5f, 0, 0, 1}, {0, 8, 0.5f, 0, 0, 1}, {8, 8, 0.5f, 0, 0, 1}};
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(NV)));
    // The light meets the normal head on, so diffuse counts in full. Red is 255 + 32, clamped to
    // 255; green 0.5 * 255 + 32 gives 160 (0xA0); blue has only the ambient 32 (0x20).
    EXPECT_EQ(rgb(3, 3), 0xFFA020u);
    device().lightEnable(0, false);
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(NV)));
    EXPECT_EQ(rgb(3, 3), 0x202020u);
}

TEST_F(DeviceTest, ScissorClipsDrawsAndClears) {
    device().setRenderState(RenderState::ScissorTestEnable, 1);
    // The numbers are left, top, right and bottom, with the last two outside: pixels 4 to 7 are
    // drawn, and 8 is not.
    device().setScissorRect({4, 4, 8, 8});
    draw(quad(0, 0, 16, 16, kRed));
    EXPECT_EQ(rgb(4, 4), 0xFF0000u);
    EXPECT_EQ(rgb(7, 7), 0xFF0000u);
    EXPECT_EQ(rgb(8, 8), 0u);
    EXPECT_EQ(rgb(3, 4), 0u);
    // The clear obeys the same rectangle, so (12, 12) keeps its black.
    device().clear(ClearTarget, kBlue, 1, 0);
    EXPECT_EQ(rgb(5, 5), 0x0000FFu);
    EXPECT_EQ(rgb(12, 12), 0u);
}

TEST_F(DeviceTest, IndexedDrawFromBuffersWithABaseVertex) {
    auto vb = device().createVertexBuffer(8 * sizeof(Vertex), UsageDynamic | UsageWriteOnly, kFvf,
                                          Pool::Default);
    auto ib = device().createIndexBuffer(6 * 2, 0, Format::Index16, Pool::Managed);
    ASSERT_TRUE(vb && ib);
    void* p = nullptr;
    ASSERT_TRUE(vb->lock(0, 0, &p, LockDiscard));
    auto a = quad(0, 0, 8, 8, kRed), b = quad(16, 0, 24, 8, kGreen);
    std::memcpy(p, a.data(), 4 * sizeof(Vertex));
    // Vertices 0 to 3 hold the red quad and 4 to 7 the green one, so the colour on screen tells
    // which half a draw has read.
    std::memcpy(static_cast<u8*>(p) + 4 * sizeof(Vertex), b.data(), 4 * sizeof(Vertex));
    ASSERT_TRUE(vb->unlock());
    ASSERT_TRUE(ib->lock(0, 0, &p, 0));
    // The list repeats the strip's two triangles, both clockwise, because the default culling
    // drops the other winding.
    const u16 idx[6] = {0, 1, 2, 1, 3, 2};
    std::memcpy(p, idx, sizeof(idx));
    ASSERT_TRUE(ib->unlock());
    device().setStreamSource(0, vb.get(), 0, sizeof(Vertex));
    device().setIndices(ib.get());
    // The base vertex 4 is added to the indices, so 0 to 3 fetch vertices 4 to 7 and only the
    // green quad appears.
    ASSERT_TRUE(device().drawIndexedPrimitive(Primitive::TriangleList, 4, 0, 4, 0, 2));
    EXPECT_EQ(rgb(3, 3), 0u);
    EXPECT_EQ(rgb(19, 3), 0x00FF00u);
    ASSERT_TRUE(device().drawPrimitive(Primitive::TriangleStrip, 0, 2));
    EXPECT_EQ(rgb(3, 3), 0xFF0000u);
    // Beyond the buffer: refused.
    EXPECT_FALSE(device().drawPrimitive(Primitive::TriangleStrip, 6, 2));
}

// Draws from memory are copied into a buffer the device keeps: they must
// mix with buffer draws and other layouts, see the caller's latest bytes, and
// go on drawing when they pass the end of that buffer, one at a time or in
// one draw larger than it.
TEST_F(DeviceTest, DrawsFromMemoryMixWithBuffersAndPassTheStreamEnd) {
    auto vb = device().createVertexBuffer(4 * sizeof(Vertex), UsageWriteOnly, kFvf, Pool::Managed);
    ASSERT_TRUE(vb);
    void* p = nullptr;
    ASSERT_TRUE(vb->lock(0, 0, &p, 0));
    const auto fromBuffer = quad(8, 0, 16, 8, kGreen);
    std::memcpy(p, fromBuffer.data(), 4 * sizeof(Vertex));
    ASSERT_TRUE(vb->unlock());

    auto fromMemory = quad(0, 0, 8, 8, kRed);
    draw(fromMemory);
    device().setStreamSource(0, vb.get(), 0, sizeof(Vertex));
    ASSERT_TRUE(device().drawPrimitive(Primitive::TriangleStrip, 0, 2));
    struct Plain {
        float x, y, z;
    } plain[4] = {{16, 0, 0.5f}, {24, 0, 0.5f}, {16, 8, 0.5f}, {24, 8, 0.5f}};
    device().setFvf(FvfXyz);
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, plain, sizeof(Plain)));
    // draw sends 24-byte Vertex data, so the format has to return to kFvf first.
    device().setFvf(kFvf);
    // The same memory with new bytes, moved down a row of quads.
    for (Vertex& v : fromMemory) {
        v.y += 8;
        v.color = kBlue;
    }
    draw(fromMemory);
    EXPECT_EQ(rgb(3, 3), 0xFF0000u);
    EXPECT_EQ(rgb(11, 3), 0x00FF00u);
    EXPECT_EQ(rgb(19, 3), 0xFFFFFFu);
    EXPECT_EQ(rgb(3, 11), 0x0000FFu);

    // Megabytes of small draws: each paints the bottom strip its colour, the
    // last one green.
    std::vector<Vertex> strip = quad(0, 24, 32, 32, 0);
    // 50000 draws of 4 * 24 bytes pass 4.8 million bytes through the stream. All but the last use
    // black or a shade of blue, so green can only come from the newest data.
    for (u32 i = 0; i < 50000; ++i) {
        const u32 color = i + 1 == 50000 ? kGreen : 0xFF000000 | (i & 0xFF);
        for (Vertex& v : strip) {
            v.color = color;
        }
        draw(strip);
    }
    EXPECT_EQ(rgb(5, 28), 0x00FF00u);

    // One draw of more bytes than any stream buffer holds: tiny triangles in
    // the top left, then one over pixel (30, 20).
    std::vector<Vertex> big(3 * 100000);
    // Stops before the last three vertices, which are filled separately. Losing the tail of the
    // draw would therefore lose the one triangle that is checked.
    for (size_t i = 0; i + 3 < big.size(); i += 3) {
        big[i] = {0, 0, 0.5f, kRed, 0, 0};
        big[i + 1] = {0.1f, 0, 0.5f, kRed, 0, 0};
        big[i + 2] = {0, 0.1f, 0.5f, kRed, 0, 0};
    }
    const size_t last = big.size() - 3;
    big[last] = {28, 18, 0.5f, kBlue, 0, 0};
    big[last + 1] = {32, 18, 0.5f, kBlue, 0, 0};
    big[last + 2] = {28, 22, 0.5f, kBlue, 0, 0};
    ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleList, u32(big.size() / 3), big.data(),
                                         sizeof(Vertex)));
    EXPECT_EQ(rgb(29, 19), 0x0000FFu);

    // Draws of megabytes each, round both buffers several times: each one's
    // last triangle lands in its own column of row 14.
    const u32 colours[] = {kRed, kGreen, kBlue, kWhite, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    // One draw is 120000 * 24 bytes, 2.88 million, and seven of them about 20 million.
    std::vector<Vertex> many(3 * 40000);
    for (size_t i = 0; i + 3 < many.size(); i += 3) {
        many[i] = {0, 0, 0.5f, kRed, 0, 0};
        many[i + 1] = {0.1f, 0, 0.5f, kRed, 0, 0};
        many[i + 2] = {0, 0.1f, 0.5f, kRed, 0, 0};
    }
    for (u32 d = 0; d < 7; ++d) {
        const float x = 4.0f * float(d);
        many[many.size() - 3] = {x, 12, 0.5f, colours[d], 0, 0};
        // The triangle is 8 pixels wide but columns are 4 apart, so the next draw covers its right
        // part. The pixel at 4 * d + 1 lies left of the next start at 4 * (d + 1) and keeps its
        // own colour.
        many[many.size() - 2] = {x + 8, 12, 0.5f, colours[d], 0, 0};
        many[many.size() - 1] = {x, 20, 0.5f, colours[d], 0, 0};
        ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleList, u32(many.size() / 3),
                                             many.data(), sizeof(Vertex)));
    }
    // Read back only after all seven draws, so a draw whose bytes were overwritten by a later one
    // would show a wrong colour.
    for (u32 d = 0; d < 7; ++d) {
        EXPECT_EQ(pixel(4 * d + 1, 13), colours[d]) << d;
    }
}

TEST_F(DeviceTest, VolumeTextureSamplesItsSlices) {
    struct V3 {
        float x, y, z;
        float u, v, w;
    };
    auto vol = device().createVolumeTexture(1, 1, 2, 1, 0, Format::A8R8G8B8, Pool::Managed);
    ASSERT_NE(vol, nullptr);
    LockedBox box;
    ASSERT_TRUE(vol->lockBox(0, box, 0));
    static_cast<u32*>(box.bits)[0] = kRed;
    // slicePitch is in bytes and the pointer steps by 4, hence the division to reach the second
    // slice.
    static_cast<u32*>(box.bits)[box.slicePitch / 4] = kBlue;
    ASSERT_TRUE(vol->unlockBox(0));
    useTexture(vol.get());
    device().setFvf(FvfXyz | FvfTex1 | (1u << 16));  // one set of three coordinates
    for (float w : {0.25f, 0.75f}) {
        const V3 v[4] = {{0, 0, 0.5f, 0.5f, 0.5f, w},
                         {8, 0, 0.5f, 0.5f, 0.5f, w},
                         {0, 8, 0.5f, 0.5f, 0.5f, w},
                         {8, 8, 0.5f, 0.5f, 0.5f, w}};
        ASSERT_TRUE(device().drawPrimitiveUp(Primitive::TriangleStrip, 2, v, sizeof(V3)));
        // With two slices, w 0.25 is the centre of the first and 0.75 the centre of the second.
        EXPECT_EQ(rgb(3, 3), w < 0.5f ? 0xFF0000u : 0x0000FFu);
    }
}

TEST_F(DeviceTest, RedundantStatesCostNoGlCalls) {
    auto t = makeTexture(1, 1, {kRed});
    useTexture(t.get());
    device().setRenderState(RenderState::AlphaBlendEnable, 1);
    draw(quad(0, 0, 8, 8, kWhite));
    // The draw above has already applied the states, so the counters see only repeats.
    device().resetCounters();
    for (int i = 0; i < 3; ++i) {
        useTexture(t.get());
        device().setRenderState(RenderState::AlphaBlendEnable, 1);
        draw(quad(0, 0, 8, 8, kWhite));
    }
    const Counters& c = device().counters();
    EXPECT_EQ(c.drawCalls, 3u);
    EXPECT_EQ(c.textureBinds, 0u);
    // One round makes four state calls, three in useTexture and one for blending, and there are
    // three rounds. They are counted even when nothing changes.
    EXPECT_EQ(c.stateCalls, 12u);
    // Despite its name this is the total for three draws, hence the division by 3 below. It is
    // copied because the counters are about to be reset.
    const u64 perDraw = c.stateChanges;
    device().resetCounters();
    auto other = makeTexture(1, 1, {kBlue});
    useTexture(other.get());
    draw(quad(0, 0, 8, 8, kWhite));
    EXPECT_EQ(device().counters().textureBinds, 1u);
    EXPECT_GT(device().counters().stateChanges, perDraw / 3);
    EXPECT_GT(device().counters().bytesUploaded, 0u);
}

TEST_F(DeviceTest, ATextureDyingWhileBoundIsNotDrawnAgain) {
    {
        // The block's end destroys the only owner while the texture is still bound to stage 0.
        auto t = makeTexture(1, 1, {kRed});
        useTexture(t.get());
        draw(quad(0, 0, 8, 8, kWhite));
    }
    EXPECT_EQ(device().getTexture(0), nullptr);
    // A new texture can be given the address or the GL name of the dead one, so a remembered
    // binding could be mistaken for it.
    auto fresh = makeTexture(1, 1, {kGreen});
    useTexture(fresh.get());
    draw(quad(0, 0, 8, 8, kWhite));
    EXPECT_EQ(rgb(3, 3), 0x00FF00u);
}

TEST_F(DeviceTest, TextureLocksKeepPixelsAndRefuseTwice) {
    auto t = makeTexture(3, 2, {1, 2, 3, 4, 5, 6});
    LockedRect r;
    ASSERT_TRUE(t->lockRect(0, r, LockReadOnly));
    // Three texels of 4 bytes make 12. Index 5 is then the last texel of the second row, 1 * 3 +
    // 2.
    EXPECT_EQ(r.pitch, 12);
    EXPECT_EQ(static_cast<u32*>(r.bits)[5], 6u);
    LockedRect again;
    EXPECT_FALSE(t->lockRect(0, again, 0));
    // The refused lock leaves no pointer behind, and the first lock stays in force until its
    // unlock succeeds.
    EXPECT_EQ(again.bits, nullptr);
    EXPECT_TRUE(t->unlockRect(0));
    EXPECT_FALSE(t->unlockRect(0));
    // The texture was made with a single level, so level 1 does not exist.
    EXPECT_FALSE(t->lockRect(1, r, 0));
}

TEST_F(DeviceTest, CapsAndTheNoPixelShaderSwitch) {
    Caps c = device().getDeviceCaps();
    EXPECT_EQ(c.pixelShaderVersion, shaderVersion(2, 0));
    EXPECT_EQ(c.textureCaps & TexCapsPow2, 0u);
    EXPECT_NE(c.textureCaps & TexCapsNonPow2Conditional, 0u);
    EXPECT_GE(c.maxTextureWidth, 2048u);
    setReportNoPixelShader20(true);
    EXPECT_LT(device().getDeviceCaps().pixelShaderVersion, shaderVersion(2, 0));
    // The switch is not part of the device and has to be turned off again for the tests that
    // follow.
    setReportNoPixelShader20(false);
}

TEST_F(DeviceTest, ResetRestoresDefaultStates) {
    device().setRenderState(RenderState::AlphaBlendEnable, 1);
    device().setTextureStageState(3, StageState::ColorOp, OpAdd);
    device().reset(32, 32);
    EXPECT_EQ(device().getRenderState(RenderState::AlphaBlendEnable), 0u);
    // The set-up had turned lighting off, so reading 1 shows that its changes are undone too.
    EXPECT_EQ(device().getRenderState(RenderState::Lighting), 1u);
    EXPECT_EQ(device().getRenderState(RenderState::CullMode), u32(CullCcw));
    EXPECT_EQ(device().getTextureStageState(3, StageState::ColorOp), u32(OpDisable));
    // Stage 0 is the exception: it starts with modulate, while stage 3 goes back to disabled.
    EXPECT_EQ(device().getTextureStageState(0, StageState::ColorOp), u32(OpModulate));
    EXPECT_EQ(device().getSamplerState(0, SamplerState::MinFilter), u32(FilterPoint));
}

}  // namespace
}  // namespace kx::d3d9
