/*
 * Checks textured planes of the 2D world, first by their numbers and then by the pixels they draw.
 * An update turns scroll speeds, offset waves and transform animations into a world matrix, a
 * texture matrix and a depth, by which a scene sorts its planes. The first tests run without the
 * renderer fixture, since a texture with only a size is enough for that arithmetic. The drawing
 * tests update each plane, render it through a camera and read colours back.
 */
#include "engine/scene2d/plane_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/math_utils.h"
#include "engine/anim2d/animation_collection_2d.h"
#include "engine/anim2d/position_animation_2d.h"
#include "engine/quads/quad2d.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/texture.h"
#include "engine/scene/camera.h"
#include "engine/scene2d/world_scene.h"
#include "tests/engine/renderer/renderer_fixture.h"

namespace kx::engine::scene2d {
namespace {

using math::ColorRGBA;
using math::Vector3;

std::shared_ptr<renderer::Texture> sizedTexture(u32 w, u32 h) {
    auto t = std::make_shared<renderer::Texture>(AssetID(1, 2));
    t->imageInfo.width = w;
    t->imageInfo.height = h;
    return t;
}

// The caller owns the plane: it goes into a unique_ptr, or into a scene whose deleteAll deletes
// it. The defaults give a still, unrotated 16 x 8 plane with vertex colours and a 4 x 2 texture.
PlaneScene* plane(float scrollU = 0, float scrollV = 0, float parallax = 0, const Vector3& at = {},
                  s32 priority = 0) {
    return new PlaneScene(16, 8, sizedTexture(4, 2), at, 0, scrollU, scrollV, parallax, priority,
                          true);
}

TEST(PlaneSceneTest, AddressModesClampOnlyWhatStaysStill) {
    // The constructor tolerates tiny speeds; the coordinates' rule is exact.
    std::unique_ptr<PlaneScene> p(plane(0.0004f, 0.5f));
    EXPECT_EQ(p->getAddressModeU(), 0);
    EXPECT_EQ(p->getAddressModeV(), 2);
    p->setTextureCoordinates(0, 0, 1, 0, 1, 1, 0, 1);
    // The coordinates stay within 0..1, so the speed of 0.0004 alone turns U from clamp to wrap.
    EXPECT_EQ(p->getAddressModeU(), 2);

    struct Case {
        float tlU, tlV, trU, trV, brU, brV, blU, blV;
        float parallax;
        s32 u, v;
    };
    // Each axis is judged by itself over the four corners: 1.5 at the top right sets U to 2 and
    // leaves V at 0. A parallax of 0.5 sets both, although the coordinates are 0..1.
    const Case cases[] = {
        {0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0},     {0, 0, 1.5f, 0, 1, 1, 0, 1, 0, 2, 0},
        {0, -0.1f, 1, 0, 1, 1, 0, 1, 0, 0, 2}, {0, 0, 1, 0, 1, 1, -1, 1, 0, 2, 0},
        {0, 0, 1, 0, 1, 2, 0, 1, 0, 0, 2},     {0, 0, 1, 0, 1, 1, 0, 1, 0.5f, 2, 2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PlaneScene> q(plane(0, 0, c.parallax));
        q->setTextureCoordinates(c.tlU, c.tlV, c.trU, c.trV, c.brU, c.brV, c.blU, c.blV);
        EXPECT_EQ(q->getAddressModeU(), c.u) << c.trU << " " << c.blU << " " << c.brU;
        EXPECT_EQ(q->getAddressModeV(), c.v) << c.tlV << " " << c.brV;
    }
    std::unique_ptr<PlaneScene> q(plane());
    q->setTextureCoordinates(0.25f, 0, 0.75f, 0, 0.75f, 1, 0.25f, 1);
    EXPECT_EQ(q->getQuad()->getTexCoord(1), math::Vector2(0.25f, 0));
    EXPECT_EQ(q->getQuad()->getTexCoord(2), math::Vector2(0.75f, 1));
    // The two setters order their last two corners differently: the third coordinate pair (0.75,
    // 1) lands in vertex 2, while the third colour lands in vertex 0 and the fourth in vertex 2.
    q->setCornerColors({1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255});
    EXPECT_EQ(q->getQuad()->getVertexColor(1), 0xFF010000u);
    EXPECT_EQ(q->getQuad()->getVertexColor(3), 0xFF020000u);
    EXPECT_EQ(q->getQuad()->getVertexColor(0), 0xFF030000u);
    EXPECT_EQ(q->getQuad()->getVertexColor(2), 0xFF040000u);
}

TEST(PlaneSceneTest, TheOffsetWaveMovesThePlane) {
    std::unique_ptr<PlaneScene> p(plane(0, 0, 0, {3, 4, 0}));
    // Amplitude 10 and period 2 on x. Half a second is a quarter of the wave, so x peaks at 3 + 10
    // = 13; after a full second the wave crosses zero and x is back at 3.
    p->setOffsetAnimation(10, 2, 0, 0, 0, 0);
    p->update(0.5f);
    EXPECT_NEAR(p->getAnimatedPosition().x, 13, 1e-4);
    EXPECT_FLOAT_EQ(p->getTransformedPosition().x, p->getAnimatedPosition().x);
    p->update(0.5f);
    EXPECT_NEAR(p->getAnimatedPosition().x, 3, 1e-4);
    EXPECT_FLOAT_EQ(p->getAnimatedPosition().y, 4);

    // A period of 0 has no wave to give, rather than a position that is not a number.
    std::unique_ptr<PlaneScene> q(plane(0, 0, 0, {3, 4, 0}));
    q->setOffsetAnimation(10, 0, 0, 5, 0, 1);
    q->update(0.5f);
    EXPECT_FLOAT_EQ(q->getAnimatedPosition().x, 3);
    EXPECT_FLOAT_EQ(q->getAnimatedPosition().y, 4);
    EXPECT_TRUE(std::isfinite(q->getWorldMatrix().m[3][0]));
}

TEST(PlaneSceneTest, RotationTurnsAboutTheOriginBeforeTheMove) {
    PlaneScene p(16, 8, sizedTexture(4, 2), {10, 0, 2}, 90, 0, 0, 0, 0, false);
    p.update(0.1f);
    // The corner (4, 0) turns to (0, 4) and then moves to (10, 4). Moving first would have given
    // (0, 14).
    const Vector3 corner = math::transform({4, 0, 0}, p.getWorldMatrix());
    EXPECT_NEAR(corner.x, 10, 1e-4);
    EXPECT_NEAR(corner.y, 4, 1e-4);
    EXPECT_FLOAT_EQ(p.getDepth(), 2);
    // Half the diagonal, about 8.94, so the circle covers the plane at every angle.
    EXPECT_FLOAT_EQ(p.getBoundingRadius(), std::sqrt(16.0f * 16 + 8 * 8) * 0.5f);
}

TEST(PlaneSceneTest, ScrollingWrapsAtTheTextureSize) {
    std::unique_ptr<PlaneScene> p(plane(1.5f, -1.0f));
    p->update(1.0f);
    EXPECT_FLOAT_EQ(p->getTextureOffset().x, 1.5f);
    // The matrix carries the offset in texture pixels, not divided by the width of 4.
    EXPECT_FLOAT_EQ(p->getTextureMatrix().m[3][0], 1.5f);
    p->update(2.0f);  // 4.5 passes the width of 4 pixels
    EXPECT_FLOAT_EQ(p->getTextureOffset().x, 0.5f);
    EXPECT_FLOAT_EQ(p->getTextureOffset().y, -1.0f);  // -3 passes -2
    EXPECT_FLOAT_EQ(p->getTextureMatrix().m[3][1], -1.0f);
}

TEST(PlaneSceneTest, ThePlaneSortsByItsTransformedDepth) {
    std::vector<std::string> log;
    WorldScene scene;
    PlaneScene* near = plane(0, 0, 0, {0, 0, 1});
    PlaneScene* far = plane(0, 0, 0, {0, 0, -1});
    scene.insert(near);
    scene.insert(far);
    // Before their first update both sort by depth 0, in insertion order.
    EXPECT_EQ(scene.getMembers().front(), near);
    scene.update(0.1f);
    EXPECT_EQ(scene.getMembers().front(), far);
    EXPECT_EQ(scene.getMembers().back(), near);

    // A transform animation that lifts the near plane's depth re-sorts it too.
    auto* lift = new anim2d::TranslationAnimation2D();
    // Equal start and end values make a constant offset: 1 - 5 = -4, which is below the far
    // plane's -1.
    lift->setValues({0, 0, -5}, {0, 0, -5});
    auto* collection = new anim2d::AnimationCollection2D();
    collection->add(lift);
    near->setTransformAnimations(collection);
    scene.update(0.1f);
    EXPECT_FLOAT_EQ(near->getDepth(), -4);
    EXPECT_EQ(scene.getMembers().front(), near);
    // An empty collection is not kept.
    far->setTextureAnimations(new anim2d::AnimationCollection2D());
    EXPECT_EQ(far->getAddressModeU(), 0);
    scene.deleteAll();
}

class PlaneDrawTest : public renderer::test::RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so its failure has
        // to be tested before the renderer is used.
        if (HasFatalFailure()) {
            return;
        }
        renderer().setClearColor(math::ColorRGB(0, 0, 0));
        camera_ = std::make_shared<scene::Camera>(Vector3(0, 0, 10), Vector3(0, 0, 0), 64.0f, 48.0f,
                                                  1.0f, 100.0f);
        camera_->setViewport(0, 0, 64, 48);
    }
    // Red on the left, blue on the right.
    std::shared_ptr<renderer::Texture> halves() {
        auto t = renderer::Texture::create(2, 1);
        {
            renderer::TextureLock l = t->lock();
            l.setPixel(0, 0, ColorRGBA(255, 0, 0, 255));
            l.setPixel(1, 0, ColorRGBA(0, 0, 255, 255));
        }
        t->setFilter(0, 0, 0);
        return t;
    }
    // One frame through the camera: world units are pixels, (0, 0) the centre.
    template <typename Fn>
    void worldFrame(Fn fn) {
        renderer::Renderer& r = renderer();
        r.setCamera(camera_, true, 0);
        r.beginFrame();
        auto& list = renderer::Renderer::viewports();
        ASSERT_FALSE(list.empty());
        r.beginViewport(list[0], true);
        fn();
        r.endViewport(list[0]);
        r.endFrame();
    }
    u64 drawCalls(const std::function<void()>& fn) {
        // The counter keeps running, so only the difference belongs to fn; draws of the
        // surrounding frame stay out.
        const u64 before = device().counters().drawCalls;
        fn();
        return device().counters().drawCalls - before;
    }
    std::shared_ptr<scene::Camera> camera_;
};

TEST_F(PlaneDrawTest, PlanesDrawWhereTheyStandWithClampOrWrap) {
    WorldScene scene;
    // 32 x 16 at the centre: pixels 16..48 by 16..32.
    auto* once = new PlaneScene(32, 16, halves(), {0, 8, 0}, 0, 0, 0, 0, 0, false);
    once->setTextureCoordinates(0, 0, 1, 0, 1, 1, 0, 1);
    // World y points up and the centre is pixel row 24: the plane at y 8 covers rows 8..24, this
    // one at -8 covers rows 24..40. Row 20 therefore samples the first and row 28 the second.
    auto* twice = new PlaneScene(32, 16, halves(), {0, -8, 0}, 0, 0, 0, 0, 0, false);
    // U runs to 2 across 32 pixels, so each colour band is 8 pixels wide, starting at 16.
    twice->setTextureCoordinates(0, 0, 2, 0, 2, 1, 0, 1);
    scene.insert(once);
    scene.insert(twice);
    scene.update(0.0f);
    worldFrame([&] { scene.render(); });
    EXPECT_EQ(rgb(20, 20), 0xFF0000u);
    EXPECT_EQ(rgb(44, 20), 0x0000FFu);
    EXPECT_EQ(rgb(10, 20), 0x000000u);
    // Wrapped: red, blue, red, blue across.
    EXPECT_EQ(rgb(18, 28), 0xFF0000u);
    EXPECT_EQ(rgb(28, 28), 0x0000FFu);
    EXPECT_EQ(rgb(36, 28), 0xFF0000u);
    EXPECT_EQ(rgb(46, 28), 0x0000FFu);
    // The scene leaves the texture matrix at identity.
    renderer::MatrixStack& stack = *renderer::MatrixStack::getInstance();
    stack.mode = 3;
    EXPECT_EQ(stack.getTop(), math::Matrix44());
    // mode selects which matrix stack the calls work on; the object is shared, so the selection is
    // put back.
    stack.mode = 1;
    scene.deleteAll();
}

TEST_F(PlaneDrawTest, CornerColoursNeedTheColouredLayout) {
    // White lets the vertex colour through unchanged, and shows as white where there is none.
    auto white = renderer::Texture::create(1, 1);
    {
        renderer::TextureLock l = white->lock();
        l.setPixel(0, 0, ColorRGBA(255, 255, 255, 255));
    }
    const ColorRGBA green(0, 255, 0, 255);
    PlaneScene coloured(16, 16, white, {-16, 0, 0}, 0, 0, 0, 0, 0, true);
    PlaneScene plain(16, 16, white, {16, 0, 0}, 0, 0, 0, 0, 0, false);
    for (PlaneScene* p : {&coloured, &plain}) {
        p->setCornerColors(green, green, green, green);
        p->update(0.0f);
    }
    worldFrame([&] {
        coloured.render();
        plain.render();
    });
    EXPECT_EQ(rgb(16, 24), 0x00FF00u);
    EXPECT_EQ(rgb(48, 24), 0xFFFFFFu);
}

TEST_F(PlaneDrawTest, PlanesOutsideTheViewAreSkippedWhole) {
    PlaneScene away(16, 16, halves(), {500, 0, 0}, 0, 0, 0, 0, 0, false);
    away.update(0.0f);
    worldFrame([&] {
        // A marker value: drawing a plane sets the mode to 0, so a 1 left afterwards shows that
        // the render returned before changing it.
        renderer().setBlendMode(1);
        EXPECT_EQ(drawCalls([&] { away.render(); }), 0u);
        EXPECT_EQ(renderer().getBlendMode(), 1);  // no state touched
        // What the caller pushed counts: moved back into view, it is drawn.
        renderer::MatrixStack& stack = *renderer::MatrixStack::getInstance();
        stack.push();
        // -500 cancels the plane's own 500, so the visibility check must combine the stack's
        // matrix with the world matrix.
        stack.translate({-500, 0, 0});
        EXPECT_EQ(drawCalls([&] { away.render(); }), 1u);
        stack.pop();
        EXPECT_EQ(renderer().getBlendMode(), 0);
    });
}

TEST_F(PlaneDrawTest, BackdropsFollowTheCamera) {
    // Two units in front of an orthographic camera: scaled by the distance.
    auto* backdrop = new PlaneScene(16, 16, halves(), {0, 0, 8}, 0, 0, 0, 0, 0, false);
    backdrop->setBackdrop(true);
    backdrop->update(0.0f);
    camera_->position = Vector3(300, 0, 10);
    camera_->target = Vector3(300, 0, 0);
    // The fields were written directly, so this flag has to tell the camera that its matrices are
    // stale.
    camera_->needsUpdate = true;
    worldFrame([&] { backdrop->render(); });
    EXPECT_EQ(rgb(20, 24), 0xFF0000u);
    EXPECT_EQ(rgb(44, 24), 0x0000FFu);
    EXPECT_EQ(rgb(12, 24), 0x000000u);
    delete backdrop;

    // Parallax: the camera half a viewport to the right shifts the texture by half.
    PlaneScene parallax(16, 16, halves(), {0, 0, 8}, 0, 0, 0, 1.0f, 0, false);
    parallax.setBackdrop(true);
    parallax.setTextureCoordinates(0, 0, 1, 0, 1, 1, 0, 1);
    // Parallax needs wrapping even for coordinates of 0..1: clamped, the shifted part would repeat
    // the edge colour.
    EXPECT_EQ(parallax.getAddressModeU(), 2);
    parallax.update(0.0f);
    // 32 / 64 of the viewport times the parallax of 1 shifts U by 0.5, which swaps red and blue.
    camera_->position = Vector3(32, 0, 10);
    camera_->target = Vector3(32, 0, 0);
    camera_->needsUpdate = true;
    worldFrame([&] { parallax.render(); });
    EXPECT_EQ(rgb(20, 24), 0x0000FFu);
    EXPECT_EQ(rgb(44, 24), 0xFF0000u);

    // A camera without a viewport size shifts nothing (0 / 0 would be no number).
    camera_->position = Vector3(0, 0, 10);
    camera_->target = Vector3(0, 0, 0);
    camera_->needsUpdate = true;
    camera_->viewportWidth = camera_->viewportHeight = 0;
    worldFrame([&] { parallax.render(); });
    EXPECT_EQ(rgb(20, 24), 0xFF0000u);
    EXPECT_EQ(rgb(44, 24), 0x0000FFu);
}

TEST_F(PlaneDrawTest, WithoutACameraOnlyTheBackdropWaits) {
    ASSERT_EQ(renderer().getActiveCamera(), nullptr);
    PlaneScene plain(16, 16, halves(), {0, 0, 0}, 0, 0, 0, 0, 0, false);
    PlaneScene backdrop(16, 16, halves(), {0, 0, 0}, 0, 0, 0, 0, 0, false);
    backdrop.setBackdrop(true);
    plain.update(0.0f);
    backdrop.update(0.0f);
    // A backdrop is placed relative to the camera, so without one it draws nothing; an ordinary
    // plane still draws.
    EXPECT_EQ(drawCalls([&] { backdrop.render(); }), 0u);
    EXPECT_EQ(drawCalls([&] { plain.render(); }), 1u);
}

}  // namespace
}  // namespace kx::engine::scene2d
