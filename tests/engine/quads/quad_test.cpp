/*
 * Draws sprites and batched quads into a small 64 x 48 target and reads the pixels back, so
 * placement, colour and fades are checked by what reaches the screen. Sprites go through update
 * and then render within a HUD frame; batched quads are set, uploaded and then rendered. Vertex
 * layout and capacity are checked directly on the objects. The quad buffers share one index
 * buffer, whose lifetime depends on how many of them are alive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/materials/material.h"
#include "engine/quads/quad2d.h"
#include "engine/quads/quad_buffer.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/texture.h"
#include "tests/engine/renderer/renderer_fixture.h"

namespace kx::engine::renderer {
namespace {

constexpr u32 kClear = 0xFFFFFF;
const math::ColorRGBA kRed(255, 0, 0, 255);

class QuadTest : public test::RendererTest {
protected:
    QuadTest() : RendererTest(64, 48) {}

    void drawSprite(QuadSprite& s) {
        hudFrame([&] {
            s.update();
            s.render();
        });
    }
    // The pixels of the colour, as a bounding box (x0, y0, x1, y1), exclusive.
    std::array<s32, 4> box(u32 colour) {
        // Starts inside out, so that the first match sets all four sides. If the colour is absent
        // the result stays {64, 48, -1, -1}, which equals no expected box.
        std::array<s32, 4> b{width_, height_, -1, -1};
        std::vector<u32> p;
        device().readPixels(0, 0, u32(width_), u32(height_), p);
        for (s32 y = 0; y < height_; ++y) {
            for (s32 x = 0; x < width_; ++x) {
                if ((p[size_t(y) * width_ + x] & 0xFFFFFF) == colour) {
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1),
                         std::max(b[3], y + 1)};
                }
            }
        }
        return b;
    }
    std::shared_ptr<Texture> halves() {
        auto t = Texture::create(2, 1);
        {
            // The block ends the lock's lifetime before the texture is used further.
            TextureLock l = t->lock();
            l.setPixel(0, 0, math::ColorRGBA(255, 0, 0, 255));
            l.setPixel(1, 0, math::ColorRGBA(0, 0, 255, 255));
        }
        t->setFilter(0, 0, 0);
        return t;
    }
};

TEST_F(QuadTest, SpritesArePlacedByCentrePivotRotationAndScale) {
    struct Case {
        const char* name;
        float x, y, rotation, scale, pivotX;
        std::array<s32, 4> expected;
    };
    // Centres at half pixels, so that no edge meets a pixel centre.
    const Case cases[] = {
        {"placed", 20.5f, 10.5f, 0, 1, 0, {13, 7, 29, 15}},
        {"scaled", 20.5f, 10.5f, 0, 2, 0, {5, 3, 37, 19}},
        {"turned", 20.5f, 20.5f, float(M_PI / 2), 1, 0, {17, 13, 25, 29}},
        // Half a turn about a pivot at the right edge: the rectangle moves right by its width.
        {"turned about its pivot", 20.5f, 10.5f, float(M_PI), 1, 8, {29, 7, 45, 15}},
    };
    for (const Case& c : cases) {
        auto s = QuadSprite::createRect(16, 8, kRed);
        s->x = c.x;
        s->y = c.y;
        s->rotation = c.rotation;
        // The scale works about the centre: 16 x 8 at scale 2 covers x 4.5 to 36.5, so pixels 5 to
        // 36 are filled and the exclusive bound is 37.
        s->scale = c.scale;
        // The pivot is an offset from the centre. With 8 it lies at x 28.5, so half a turn carries
        // 12.5 to 28.5 over to 28.5 to 44.5.
        s->pivot = math::Vector3(c.pivotX, 0, 0);
        drawSprite(*s);
        EXPECT_EQ(box(0xFF0000), c.expected) << c.name;
    }
}

TEST_F(QuadTest, TexturedSpritesTakeTheTextureSizeAndColour) {
    auto big = Texture::create(64, 32);
    auto sized = QuadSprite::createFromTexture(big, kRed);
    // A 64 x 32 texture comes out as 8 x 4 with its proportions kept, while the 2 x 1 texture
    // below keeps its size.
    EXPECT_EQ(sized->width, 8);
    EXPECT_EQ(sized->height, 4);

    auto s = QuadSprite::createFromTexture(halves(), math::ColorRGBA(255, 255, 255, 255));
    s->x = 32.5f;
    s->y = 24.5f;
    s->scale = 16;  // 32 x 16 pixels
    drawSprite(*s);
    EXPECT_EQ(box(0xFF0000), (std::array<s32, 4>{17, 17, 33, 33}));
    EXPECT_EQ(box(0x0000FF), (std::array<s32, 4>{33, 17, 49, 33}));
    // The vertex colour modulates the texture.
    s->setColor(math::ColorRGBA(0, 255, 255, 255));
    // Channels multiply one by one: cyan leaves the blue half at x 40 as it was and turns the red
    // half at x 20 black.
    drawSprite(*s);
    EXPECT_EQ(rgb(40, 20), 0x0000FFu);
    EXPECT_EQ(rgb(20, 20), 0x000000u);
}

TEST_F(QuadTest, FadesRunOnTheRenderersClock) {
    auto s = QuadSprite::createRect(64, 48, kRed);
    s->x = 32;
    s->y = 24;
    // Fades to alpha 200 over 2 seconds. Two half-second frames bring it halfway, to 100, and two
    // more finish it and clear the flag.
    s->fadeIn(2, 200);
    renderer().frameMove(0.5f);
    renderer().frameMove(0.5f);
    EXPECT_TRUE(s->update());
    EXPECT_EQ(s->quad.getVertexColor(0) >> 24, 100u);
    drawSprite(*s);
    // 100 / 255 of red over the white clear colour.
    EXPECT_EQ(rgb(5, 5), 0xFF9B9Bu);
    for (int i = 0; i < 2; ++i) {
        renderer().frameMove(0.5f);
    }
    EXPECT_TRUE(s->update());
    EXPECT_EQ(s->quad.getVertexColor(0) >> 24, 200u);
    EXPECT_EQ(s->flags & QuadSprite::FadingIn, 0u);

    s->fadeOut(0.5f);
    renderer().frameMove(0.5f);
    // Update still reports true here, so the change to hidden is seen once; after that update and
    // render both return false.
    EXPECT_TRUE(s->update());  // the update that ends the fade
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(s->update());
    EXPECT_FALSE(s->render());
    drawSprite(*s);
    EXPECT_EQ(rgb(5, 5), kClear);

    // Alpha 0 draws nothing, whatever the vertices hold.
    auto hidden = QuadSprite::createRect(64, 48, kRed);
    hidden->alpha = 0;
    EXPECT_FALSE(hidden->render());
}

TEST_F(QuadTest, QuadsKeepTheirLayout) {
    Quad2D colourOnly(QuadColor, kRed);
    // Three position floats take 12 bytes, a colour 4 and texture coordinates 8, which gives 16,
    // 20 and 24 for the three layouts.
    EXPECT_EQ(colourOnly.stride, 16);
    // This layout has no texture coordinates, so the write is ignored and reading gives zeros.
    colourOnly.setTexCoord(1, {0.5f, 0.5f});
    EXPECT_EQ(colourOnly.getTexCoord(1), math::Vector2(0, 0));
    colourOnly.setVertexColor(math::ColorRGBA(1, 2, 3, 4), 7);  // any other corner: vertex 0
    EXPECT_EQ(colourOnly.getVertexColor(0), 0x04010203u);
    EXPECT_EQ(colourOnly.getVertexColor(3), 0xFFFF0000u);

    Quad2D textured(QuadTextured, kRed);
    EXPECT_EQ(textured.stride, 20);
    EXPECT_EQ(textured.getTexCoord(1), math::Vector2(0, 0));
    EXPECT_EQ(textured.getTexCoord(2), math::Vector2(1, 1));
    // A 16 x 8 piece of a 64 x 32 texture ends at 16 / 64 and 8 / 32, both 0.25.
    textured.setTexCoordsFromSize(Texture::create(64, 32), 16, 8);
    EXPECT_EQ(textured.getTexCoord(2), math::Vector2(0.25f, 0.25f));
    Quad2D copy(textured);
    EXPECT_TRUE(copy.hasBuffer());
    EXPECT_EQ(copy.getTexCoord(2), math::Vector2(0.25f, 0.25f));
    EXPECT_EQ(Quad2D(QuadColorTextured, kRed).stride, 24);

    u8 c[4] = {1, 2, 3, 4};
    swapRedBlue(c);
    EXPECT_EQ(c[0], 3);
    EXPECT_EQ(c[2], 1);
}

// The corners run lower left, upper left, lower right, upper right. Pixel rows count downwards
// while the quad's y points up, so y is negated.
BatchQuad pixelQuad(float x0, float y0, float x1, float y1, u32 colour) {
    BatchQuad q;
    const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y1, y0, y1, y0};
    for (int i = 0; i < 4; ++i) {
        q.v[i] = {xs[i], -ys[i], 0, colour, 0, 0};
    }
    return q;
}

TEST_F(QuadTest, BatchedQuadsDrawInOneCall) {
    QuadBuffer big(20000, nullptr, 1);
    EXPECT_EQ(big.getCapacity(), 10000u);
    EXPECT_TRUE(big.dynamicFlag);
    // 9998 + 5 passes the capacity of 10000, so the whole call is refused. From 9995 the five just
    // fit, and the count is the end of the range written, not the number of quads set.
    big.setQuads(std::vector<BatchQuad>(5), 9998);
    EXPECT_EQ(big.getQuadCount(), 0u);
    big.setQuads(std::vector<BatchQuad>(5), 9995);
    EXPECT_EQ(big.getQuadCount(), 10000u);

    QuadBuffer buffer(16, nullptr, 0);
    buffer.setQuads({pixelQuad(0, 0, 10, 10, 0xFFFF0000), pixelQuad(20, 0, 30, 10, 0xFF00FF00),
                     pixelQuad(40, 0, 50, 10, 0xFF0000FF)},
                    0);
    buffer.upload();
    u64 calls = 0;
    hudFrame([&] {
        // Counting right around render keeps the frame's own draw calls out of the result.
        const u64 before = device().counters().drawCalls;
        buffer.render();
        calls = device().counters().drawCalls - before;
    });
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(rgb(5, 5), 0xFF0000u);
    EXPECT_EQ(rgb(25, 5), 0x00FF00u);
    EXPECT_EQ(rgb(45, 5), 0x0000FFu);
    EXPECT_EQ(rgb(15, 5), kClear);
}

TEST_F(QuadTest, TheSharedIndexBufferOutlivesAllButTheLastBuffer) {
    // Expects earlier tests to have released their buffers, since the count is shared across the
    // process.
    EXPECT_EQ(QuadBuffer::getLiveCount(), 0u);
    auto first = std::make_unique<QuadBuffer>(4, nullptr, 0);
    auto second = std::make_unique<QuadBuffer>(4, nullptr, 0);
    second->setQuads({pixelQuad(0, 0, 64, 48, 0xFF00FF00)}, 0);
    second->upload();
    first.reset();
    EXPECT_TRUE(QuadBuffer::hasSharedIndexBuffer());
    hudFrame([&] { second->render(); });
    EXPECT_EQ(rgb(30, 30), 0x00FF00u);

    // Across a device re-creation every buffer asks for it; one is made and used.
    auto third = std::make_unique<QuadBuffer>(4, nullptr, 0);
    ASSERT_TRUE(dxut::forceDeviceRecreate());
    EXPECT_TRUE(QuadBuffer::hasSharedIndexBuffer());
    // The quads are set and uploaded again after the device is re-created, before the buffer is
    // drawn.
    second->setQuads({pixelQuad(0, 0, 64, 48, 0xFF0000FF)}, 0);
    second->upload();
    hudFrame([&] { second->render(); });
    EXPECT_EQ(rgb(30, 30), 0x0000FFu);

    // With third still alive the index buffer must stay; releasing the last one frees it.
    second.reset();
    EXPECT_TRUE(QuadBuffer::hasSharedIndexBuffer());
    third.reset();
    EXPECT_FALSE(QuadBuffer::hasSharedIndexBuffer());
    EXPECT_EQ(QuadBuffer::getLiveCount(), 0u);
}

}  // namespace
}  // namespace kx::engine::renderer
