/*
 * Checks the camera's matrices, culling, picking and loading against numbers worked out by hand. A
 * camera is built from an eye, a look point, a viewport size and its planes; a field of view makes
 * it a perspective one, and without it the camera is orthographic. update() builds the view matrix
 * and the combined matrix, which projection and picking then use, while the inverse is made on
 * demand and marked stale after a rebuild. The renderer instance is there to supply the screen
 * size.
 */
#include "engine/scene/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/math/math_utils.h"
#include "engine/renderer/renderer.h"
#include "port/d3dx9/matrix.h"
#include "tests/engine/data_folder.h"
#include "tools/eso/eso_writer.h"

namespace kx::engine::scene {
namespace {

using math::Vector3;

// The DS layout gives a 256 x 192 screen without a device.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(renderer::Renderer::createInstance(true)); }
    void TearDown() override { renderer::Renderer::destroyInstance(); }
};

// Clip coordinates of a world point, divided by w.
Vector3 ndc(const Camera& c, const Vector3& p) {
    // Points are row vectors, so the translation sits in row 3. The matrix must be current, and p
    // must not lie in a perspective camera's eye plane, where w is 0.
    const math::Matrix44& m = c.viewProjection;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = p.x * m.m[0][i] + p.y * m.m[1][i] + p.z * m.m[2][i] + m.m[3][i];
    }
    return {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
}

void expectVec(const Vector3& got, const Vector3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(CameraTest, PerspectiveProjectsIntoTheUnitSquareWithDepthZeroToOne) {
    Camera c({0, 0, 10}, {0, 0, 0}, 200, 100, 1, 100, 90);
    EXPECT_EQ(c.projectionType, 1);
    EXPECT_FLOAT_EQ(c.fov, 90 * 0.01745329f);
    EXPECT_FLOAT_EQ(c.aspect, 2.0f);
    EXPECT_NEAR(c.frustum.tanHalfFov, 1.0f, 1e-5f);
    c.update(nullptr);
    // tan 45 = 1: at distance 10 the view is 20 high and 40 wide.
    expectVec(ndc(c, {20, 10, 0}), {1, 1, ndc(c, {0, 0, 0}).z});
    // Half the view width at distance 10 is 20, so x -10 gives -0.5. The depth is taken from the
    // centre point: points in one plane across the view axis share it.
    expectVec(ndc(c, {-10, 0, 0}), {-0.5f, 0, ndc(c, {0, 0, 0}).z});
    // The view axis is normalised to 1 / (1 + 0.0005) of its length, so depths
    // sit a little off the planes.
    EXPECT_NEAR(ndc(c, {0, 0, 9}).z, 0.0f, 1e-4f);    // the near plane
    EXPECT_NEAR(ndc(c, {0, 0, -90}).z, 1.0f, 1e-4f);  // the far plane
    const d3d9::Matrix want = d3dx9::matrixPerspectiveFovRH(c.fov, 2.0f, 1, 100);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(c.getProjection().data()[i], want.m[i]) << i;
    }
}

TEST_F(CameraTest, OrthographicMapsItsWidthAndHeight) {
    Camera c({5, 5, 50}, {5, 5, 0}, 100, 50, 1, 200);
    EXPECT_EQ(c.projectionType, 0);
    EXPECT_EQ(c.frustum.tanHalfFov, 0.0f);
    c.update(nullptr);
    // Half the width is 50 and half the height 25, so 5 + 50 and 5 + 25 reach the edges. Depth is
    // linear here: distance 50 between planes 1 and 200 gives 49 / 199.
    expectVec(ndc(c, {55, 30, 0}), {1, 1, (50.0f - 1) / 199});
    expectVec(ndc(c, {30, 5, 49}), {0.5f, 0, 0});
    // A new viewport size keeps the constructor's aspect.
    c.setViewport(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(c.aspect, 2.0f);
    // The projection follows the new size although the aspect does not: half of 10 is 5, so 5 + 5
    // is the edge. No update() is needed after setViewport().
    expectVec(ndc(c, {10, 10, 0}), {1, 1, (50.0f - 1) / 199});
}

TEST_F(CameraTest, UpdateBuildsOnceUntilMovedOrForced) {
    Camera c({0, 0, 5}, {0, 0, 0}, 10, 10, 1, 100, 60);
    EXPECT_EQ(c.viewProjection, math::Matrix44());
    EXPECT_TRUE(c.needsUpdate);
    EXPECT_NE(c.flags & SceneObject::TransformStale, 0u);
    c.update(nullptr);  // position equals eye, but the first build runs
    EXPECT_FALSE(c.needsUpdate);
    const float z = c.getViewMatrix().m[3][2];
    EXPECT_NEAR(z, -5.0f, 1e-3f);
    // update() compares the position, not the target. Whoever changes the target alone must set
    // needsUpdate, or the old view stays. Once forced, the view's z offset goes from -5 to about
    // -4.9, as the axis is now tilted.
    c.target = {1, 0, 0};
    c.update(nullptr);  // not moved, not forced: nothing
    EXPECT_EQ(c.getViewMatrix().m[3][2], z);
    c.needsUpdate = true;
    c.update(nullptr);
    EXPECT_NE(c.getViewMatrix().m[3][2], z);
    c.position = {0, 0, 7};
    c.update(nullptr);
    Vector3 eye;
    c.getWorldPosition(eye);
    EXPECT_EQ(eye, Vector3(0, 0, 7));
    EXPECT_EQ(c.getPosition(), Vector3(0, 0, 7));
    EXPECT_EQ(c.getTarget(), Vector3(1, 0, 0));
    // Rebuilding the matrix leaves the inverse to be computed by the next call that needs it.
    EXPECT_TRUE(c.inverseStale);
}

TEST_F(CameraTest, ViewAxesForDegenerateDirections) {
    struct Case {
        Vector3 eye, look;
        Vector3 f, up;
    };
    const Case cases[] = {
        {{2, 3, 4}, {2, 3, 4}, {0, 0, 1}, {0, 1, 0}},     // eye on the look point
        {{0, 10, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0}},   // straight above
        {{0, -10, 0}, {0, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // straight below
        {{0, 0, 10}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // the usual case
    };
    for (const Case& k : cases) {
        Camera c(k.eye, k.look, 10, 10, 1, 100, 60);
        c.update(nullptr);
        const math::Matrix44& v = c.getViewMatrix();
        // Column 2 of the view matrix is the axis from the look point back to the eye, and column
        // 1 is up. Straight above or below, that axis is parallel to world up, so the up vector
        // has to come from a fallback along x.
        expectVec({v.m[0][2], v.m[1][2], v.m[2][2]}, k.f, 1e-3f);
        expectVec({v.m[0][1], v.m[1][1], v.m[2][1]}, k.up, 1e-3f);
        // The eye maps to the view-space origin.
        expectVec(math::transform(k.eye, v), {0, 0, 0}, 1e-3f);
    }
}

TEST(CameraMathTest, NormalizeLeavesNearUnitVectorsAlone) {
    Vector3 a(1.0004f, 0, 0);
    cameramath::normalize(a);
    EXPECT_EQ(a.x, 1.0004f);
    Vector3 b(2, 0, 0);
    cameramath::normalize(b);
    // 0.0005 is added to the length before dividing, so the result is a little short of 1. That
    // keeps the zero vector at zero instead of dividing by 0.
    EXPECT_NEAR(b.x, 2.0f / 2.0005f, 1e-6f);
    Vector3 z;
    cameramath::normalize(z);
    EXPECT_EQ(z, Vector3());
}

TEST(CameraMathTest, InverseRefusesASingularMatrix) {
    const math::Matrix44 m = math::Matrix44::multiply(math::Matrix44::getTranslation(1, 2, 3),
                                                      math::Matrix44::getRotationZ(0.7f));
    math::Matrix44 inv;
    ASSERT_TRUE(cameramath::inverse(m, inv));
    const math::Matrix44 id = math::Matrix44::multiply(m, inv);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(id.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);
        }
    }
    math::Matrix44 singular;
    singular.makeScale(1, 0, 1);
    // Starts from a recognisable value, so that a write to the output on failure would show.
    math::Matrix44 out = math::Matrix44::getTranslation(9, 9, 9);
    EXPECT_FALSE(cameramath::inverse(singular, out));
    EXPECT_EQ(out, math::Matrix44::getTranslation(9, 9, 9));
}

TEST_F(CameraTest, DistancesAndPixelSizes) {
    Camera p({0, 0, 10}, {0, 0, 0}, 256, 192, 1, 100, 90);
    // At 90 degrees the view is twice as high as it is far away: 20 high at 10, 192 pixels high at
    // 96. At distance 1 it is 2 high, so a pixel is 2 / 192 = 1 / 96.
    EXPECT_NEAR(p.getDistanceForViewHeight(20), 10.0f, 1e-4f);
    EXPECT_NEAR(p.getDistanceForScreenHeight(), 96.0f, 1e-3f);
    EXPECT_NEAR(p.getPixelSizeAtUnitDistance(), 1.0f / 96, 1e-6f);
    Camera o({0, 0, 10}, {0, 0, 0}, 256, 192, 1, 300);
    // An orthographic view has the same height at every distance, so the far plane is returned
    // whatever height is asked for.
    EXPECT_EQ(o.getDistanceForViewHeight(5), 300.0f);
    EXPECT_EQ(o.getDistanceForViewHeight(5000), 300.0f);
    EXPECT_EQ(o.getPixelSizeAtUnitDistance(), 1.0f);
}

TEST_F(CameraTest, FactoriesTakeTheScreenSize) {
    auto p = Camera::createPerspective({0, 0, 1}, {0, 0, 0}, 0.1f, 8192, 45);
    EXPECT_EQ(p->viewportWidth, 256.0f);
    EXPECT_EQ(p->viewportHeight, 192.0f);
    EXPECT_EQ(p->typeCode, 2u);
    auto o = Camera::createOrthographic({0, 0, 1}, {0, 0, 0}, 1, 512);
    EXPECT_EQ(o->viewportWidth, 256.0f);
    EXPECT_EQ(o->farPlane, 512.0f);
}

TEST_F(CameraTest, SpheresAreVisibleWhileTheyTouchTheVolume) {
    Camera p({0, 0, 0}, {0, 0, -1}, 100, 100, 1, 100, 90);  // tan 45 = 1, aspect 1
    // Exactly touching a side plane, with the float tangent the camera holds.
    const float side = 1 - p.frustum.tanHalfFov * -50.0f;
    struct Case {
        Vector3 c;
        float r;
        bool visible;
    };
    const Case perspective[] = {
        {{0, 0, -50}, 1, true},
        {{0, 0, 0}, 1, true},  // centre at depth r - near: touches the near plane
        {{0, 0, 0.01f}, 1, false},
        {{0, 0, -101}, 1, true},  // touches the far plane
        {{0, 0, -101.5f}, 1, false},
        {{side, 0, -50}, 1, true},  // a = r - tan x z
        {{side + 0.01f, 0, -50}, 1, false},
        {{0, -side, -50}, 1, true},
        {{0, 60, -50}, 1, false},
    };
    for (const Case& k : perspective) {
        EXPECT_EQ(p.isSphereVisible(k.c, k.r), k.visible) << k.c.x << " " << k.c.y << " " << k.c.z;
        EXPECT_EQ(p.isSphereVisible(BoundingSphere{k.c, k.r}), k.visible);
    }
    Camera o({0, 0, 0}, {0, 0, -1}, 100, 40, 1, 100);
    // The box is 50 to each side and 20 up and down, so centres at x 51 and y 21 with radius 1
    // just touch it.
    const Case orthographic[] = {
        {{51, 0, -50}, 1, true},     {{51.5f, 0, -50}, 1, false}, {{0, 21, -50}, 1, true},
        {{0, 21.5f, -50}, 1, false}, {{0, 0, 0}, 1, true},        {{0, 0, 0.5f}, 1, false},
    };
    for (const Case& k : orthographic) {
        EXPECT_EQ(o.isSphereVisible(k.c, k.r), k.visible) << k.c.x << " " << k.c.y << " " << k.c.z;
    }
    EXPECT_TRUE(p.isPointVisible({0, 0, -1}));
    EXPECT_TRUE(p.isPointVisible({-9.99f, 9.99f, -10}));
    EXPECT_FALSE(p.isPointVisible({0, 0, -0.5f}));
    EXPECT_FALSE(p.isPointVisible({11, 0, -10}));
}

TEST_F(CameraTest, ScreenToWorldUnderThePixel) {
    Camera c({3, 4, 10}, {3, 4, 0}, 256, 192, 1, 100, 90);
    c.update(nullptr);
    expectVec(c.screenToWorld(128, 96, -2), {3, 4, -2});
    // h = 2 x tan 45 x 10 = 20 at z 0; the right edge is aspect x h / 2 away.
    expectVec(c.screenToWorld(256, 0, 0), {3 + 256.0f / 192 * 10, 14, 0});
    // Pixel rows run downwards: row 192 is the bottom edge, y 4 - 10 = -6, and column 0 is the
    // left edge, x 3 - 13.33.
    expectVec(c.screenToWorld(0, 192, 0), {3 - 256.0f / 192 * 10, -6, 0});
}

TEST_F(CameraTest, ProjectAndUnprojectMeetAtTheCentre) {
    // The odd size gives pixel 50 the same number of pixels on both sides, so it lies on the view
    // axis.
    Camera c({0, 0, 10}, {0, 0, 0}, 101, 101, 1, 100, 90);
    c.update(nullptr);
    int px = -1, py = -1;
    c.project({0, 0, 0}, px, py);
    EXPECT_EQ(px, 50);
    EXPECT_EQ(py, 50);
    Vector3 nearPoint, farPoint;
    EXPECT_TRUE(c.unproject(50, 50, nearPoint, &farPoint));
    EXPECT_NEAR(nearPoint.x, 0.0f, 1e-3f);
    EXPECT_NEAR(nearPoint.y, 0.0f, 1e-3f);
    EXPECT_NEAR(farPoint.x, 0.0f, 1e-2f);
    EXPECT_GT(nearPoint.z, farPoint.z);  // from the eye into the scene
    EXPECT_FALSE(c.unproject(200, 50, nearPoint, nullptr));
    Ray ray;
    EXPECT_TRUE(c.getPickRay(0, 0, ray));
    EXPECT_LT(ray.direction.x, 0.0f);  // the top-left pixel looks left and up
    EXPECT_GT(ray.direction.y, 0.0f);
}

TEST_F(CameraTest, UnprojectRefusesASingularViewProjection) {
    Camera c({0, 0, 10}, {0, 0, 0}, 100, 100, 1, 100, 90);
    c.update(nullptr);
    // Spoils the matrix by hand. The stale flag must be set with it, or unproject() would go on
    // using an inverse made earlier. The refused call leaves both points and the flag as they
    // were.
    c.viewProjection.makeScale(0, 0, 0);
    c.inverseStale = true;
    Vector3 nearPoint(7, 7, 7), farPoint(8, 8, 8);
    EXPECT_FALSE(c.unproject(50, 50, nearPoint, &farPoint));
    EXPECT_EQ(nearPoint, Vector3(7, 7, 7));
    EXPECT_EQ(farPoint, Vector3(8, 8, 8));
    EXPECT_TRUE(c.inverseStale);  // tried again once the matrix is good
    c.updateViewProjection();
    EXPECT_TRUE(c.unproject(50, 50, nearPoint, &farPoint));
    EXPECT_FALSE(c.inverseStale);
    EXPECT_TRUE(std::isfinite(nearPoint.x));
}

TEST_F(CameraTest, SettersRebuildTheProjectionAndTheVisibleRect) {
    Camera c({10, 20, 30}, {10, 20, 0}, 256, 192, 1, 100, 60);
    c.trackVisibleRect = true;
    c.update(nullptr);
    // ceil(30 x tan 30) = 18; the width follows the screen's 256 / 192.
    EXPECT_EQ(c.visibleHalfHeight, 18.0f);
    // 18 x 256 / 192 = 24, worked out from the height already rounded up.
    EXPECT_EQ(c.visibleHalfWidth, 24.0f);
    EXPECT_EQ(c.visibleRect[0], -14.0f);
    // The first two entries are the low corner, 10 - 24 and 20 - 18. The fourth is a size, 2 x 18
    // = 36, and not the upper edge, which would be 38.
    EXPECT_EQ(c.visibleRect[3], 36.0f);
    c.setFov(90);
    // The setter refreshes the rectangle without an update(): 30 x tan 45 = 30.
    EXPECT_EQ(c.visibleHalfHeight, 30.0f);
    EXPECT_NEAR(c.frustum.tanHalfFov, 1.0f, 1e-5f);
    c.setNear(2);
    c.setFar(50);
    EXPECT_EQ(c.frustum.near, 2.0f);
    EXPECT_EQ(c.frustum.far, 50.0f);
    EXPECT_NEAR(ndc(c, {10, 20, 28}).z, 0.0f, 1e-4f);
    EXPECT_NEAR(ndc(c, {10, 20, -20}).z, 1.0f, 1e-4f);
    c.setViewport(0, 0, 100, 50);
    EXPECT_FLOAT_EQ(c.aspect, 2.0f);
    EXPECT_FLOAT_EQ(c.frustum.aspect, 2.0f);
    Camera o({10, 20, 30}, {10, 20, 0}, 256, 192, 1, 100);
    o.trackVisibleRect = true;
    o.update(nullptr);
    EXPECT_EQ(o.visibleHalfWidth, 128.0f);
    EXPECT_EQ(o.visibleRect[1], 20.0f - 96.0f);
}

TEST_F(CameraTest, LoadReadsTheBaseRecordThenItsLensAndStopsAtAShortRead) {
    kx::testing::DataFolder dir;
    ASSERT_TRUE(dir.enter());
    namespace eso = tools::eso;
    eso::Node node;
    node.typeCode = Camera::kTypeCode;
    node.position = {1, 2, 3};
    std::vector<u8> bytes = eso::makeSceneObjectEso(node);
    // The reader starts after the header and the type code.
    bytes.erase(bytes.begin(), bytes.begin() + eso::kHeaderSize + 4);
    eso::appendFloat(bytes, 90);
    eso::appendFloat(bytes, 2);
    // The copy is taken before the far plane is added, so the short file ends right after the near
    // plane.
    std::vector<u8> whole = bytes;
    eso::appendFloat(whole, 50);
    whole.push_back(0);
    whole.push_back(0);
    dir.writeFile("whole.bin", std::string(whole.begin(), whole.end()));
    dir.writeFile("short.bin", std::string(bytes.begin(), bytes.end()));

    Camera c({0, 0, 1}, {0, 0, 0}, 10, 10, 1, 100, 60);
    auto file = fs::open("whole.bin", fs::openmode::read, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(c.load(*file));
    EXPECT_FLOAT_EQ(c.fov, 90 * 0.01745329f);
    EXPECT_EQ(c.nearPlane, 2.0f);
    EXPECT_EQ(c.farPlane, 50.0f);
    EXPECT_EQ(c.getPosition(), Vector3(1, 2, 3));
    EXPECT_NE(c.flags & SceneObject::Loaded, 0u);

    Camera d({0, 0, 1}, {0, 0, 0}, 10, 10, 1, 100, 60);
    file = fs::open("short.bin", fs::openmode::read, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(d.load(*file));
    EXPECT_FLOAT_EQ(d.fov, 90 * 0.01745329f);  // what was read stays
    EXPECT_EQ(d.nearPlane, 2.0f);
    // The far plane was not in the file, so the constructor's value remains.
    EXPECT_EQ(d.farPlane, 100.0f);
}

}  // namespace
}  // namespace kx::engine::scene
