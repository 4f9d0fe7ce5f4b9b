/*
 * Turns an eye point, a target and a lens into view and projection matrices, and answers
 * visibility and picking queries from them. Callers move position; update copies it to eye,
 * rebuilds the view in worldMatrix and multiplies it with the projection into viewProjection. The
 * lens and viewport setters rebuild the projection at once and combine it with the view of the
 * last update. The inverse is worked out lazily: a change marks it stale and unproject recomputes
 * it. The visibility tests expect points already in view space, where visible things have negative
 * z.
 */
#include "engine/scene/camera.h"

#include <cmath>
#include <cstring>

#include "core/fs/fs.h"
#include "core/math/math_utils.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/instance.h"
#include "engine/scene/scene_tree.h"

namespace kx::engine::scene {

namespace {

constexpr float kTolerance = 0.0005f;
// Degrees to radians: 60 becomes about 1.0472.
constexpr float kDegrees = 0.01745329f;

float screenWidth() {
    const renderer::Renderer* r = renderer::Renderer::getInstance();
    return r != nullptr ? float(r->getScreenWidth()) : 0.0f;
}

float screenHeight() {
    const renderer::Renderer* r = renderer::Renderer::getInstance();
    return r != nullptr ? float(r->getScreenHeight()) : 0.0f;
}

// (x, y, z, w) x m with all four results.
void transform4(const float in[4], const math::Matrix44& m, float out[4]) {
    for (int c = 0; c < 4; ++c) {
        out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
    }
}

// Determinant of the 3 x 3 matrix left when one row and one column are struck out; a holds the
// remaining nine values row by row.
float minor3(const math::Matrix44& m, int row, int col) {
    float a[9];
    int k = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == row) {
            continue;
        }
        for (int c = 0; c < 4; ++c) {
            if (c != col) {
                a[k++] = m.m[r][c];
            }
        }
    }
    return a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
           a[2] * (a[3] * a[7] - a[4] * a[6]);
}

}  // namespace

namespace cameramath {

math::Vector3 cross(const math::Vector3& a, const math::Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const math::Vector3& a, const math::Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void normalize(math::Vector3& v) {
    const float length = math::fastSqrt(dot(v, v));
    if (length > 0.0f && std::fabs(length - 1.0f) >= kTolerance) {
        // The tolerance in the divisor leaves results slightly short of unit length: 2 becomes
        // 0.99975, but a tiny 0.001 becomes only about 0.667.
        const float s = 1.0f / (length + kTolerance);
        v = {v.x * s, v.y * s, v.z * s};
    }
}

// The cofactors and determinant are complete before out is written, so out may be the same matrix
// as m.
bool inverse(const math::Matrix44& m, math::Matrix44& out) {
    float cof[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            cof[r][c] = ((r + c) % 2 == 0 ? 1.0f : -1.0f) * minor3(m, r, c);
        }
    }
    float det = 0.0f;
    for (int c = 0; c < 4; ++c) {
        det += m.m[0][c] * cof[0][c];
    }
    // A singular matrix has no inverse; dividing by its determinant would fill
    // the result with infinities.
    if (det == 0.0f || !std::isfinite(det)) {
        return false;
    }
    const float inv = 1.0f / det;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.m[r][c] = cof[c][r] * inv;
        }
    }
    return true;
}

}  // namespace cameramath

using cameramath::cross;
using cameramath::dot;
using cameramath::normalize;

void Frustum::setFov(float fov, float aspectRatio) {
    tanHalfFov = std::tan(fov * 0.5f);
    aspect = aspectRatio;
}

void Frustum::setDepth(float nearDistance, float farDistance) {
    near = nearDistance;
    far = farDistance;
}

bool Frustum::containsPoint(const math::Vector3& p) const {
    if (p.z < -far || p.z > -near) {
        return false;
    }
    // Half the height of the view volume at this depth. With tanHalfFov 0.5 and z = -10 it is 5,
    // so an aspect of 2 lets x run from -10 to 10.
    const float a = -p.z * tanHalfFov;
    return p.y >= -a && p.y <= a && p.x >= -a * aspect && p.x <= a * aspect;
}

bool Frustum::intersectsSphere(const math::Vector3& c, float r) const {
    if (c.z < -(far + r) || c.z > r - near) {
        return false;
    }
    // The half height at the centre's depth, widened by the radius: tanHalfFov 0.5, z = -10 and r
    // = 2 give 7. The x limit multiplies that sum by the aspect, radius included.
    const float a = r - tanHalfFov * c.z;
    return c.y >= -a && c.y <= a && c.x >= -a * aspect && c.x <= a * aspect;
}

// Two equal points leave the direction at zero, since normalize does not touch a zero length.
Ray::Ray(const math::Vector3& from, const math::Vector3& to) : start(from), end(to) {
    direction = to - from;
    normalize(direction);
}

Camera::Camera(const math::Vector3& pos, const math::Vector3& look, float width, float height,
               float near, float far)
    : nearPlane(near),
      farPlane(far),
      viewportWidth(width),
      viewportHeight(height),
      aspect(width / height),
      eye(pos),
      target(look) {
    typeCode = kTypeCode;
    position = pos;
    flags |= TransformStale;
    projection = std::make_shared<renderer::HWCamera>(
        renderer::HWCamera::orthographic(width, height, near, far));
}

// Delegates to the orthographic constructor for the shared fields, then replaces its projection.
// The frustum's braces follow the member order, far before near.
Camera::Camera(const math::Vector3& pos, const math::Vector3& look, float width, float height,
               float near, float far, float fovDegrees)
    : Camera(pos, look, width, height, near, far) {
    projectionType = 1;
    fov = fovDegrees * kDegrees;
    projection = std::make_shared<renderer::HWCamera>(
        renderer::HWCamera::perspective(width, height, near, far, fov));
    frustum = {std::tan(fov / 2.0f), far, near, aspect};
}

Camera::~Camera() = default;

// The renderer has to exist first: without one the screen reads as 0 by 0, and the aspect is the
// quotient of the two.
std::shared_ptr<Camera> Camera::createPerspective(const math::Vector3& position,
                                                  const math::Vector3& target, float near,
                                                  float far, float fovDegrees) {
    return std::make_shared<Camera>(position, target, screenWidth(), screenHeight(), near, far,
                                    fovDegrees);
}

std::shared_ptr<Camera> Camera::createOrthographic(const math::Vector3& position,
                                                   const math::Vector3& target, float near,
                                                   float far) {
    return std::make_shared<Camera>(position, target, screenWidth(), screenHeight(), near, far);
}

void Camera::update(const std::shared_ptr<animation::Animation>&) {
    // Only a moved position or needsUpdate starts the work. Whoever changes target, targetInstance
    // or upReference while the eye stays put must set needsUpdate as well.
    if (!needsUpdate && position.x == eye.x && position.y == eye.y && position.z == eye.z) {
        return;
    }
    // eye has to be current before the next calls, because the view and the visible rectangle are
    // both computed from it.
    eye = position;
    updateView();
    viewProjection = math::Matrix44::multiply(worldMatrix, projection->projection);
    if (trackVisibleRect) {
        updateVisibleRect();
    }
    inverseStale = true;
    needsUpdate = false;
}

void Camera::updateView() {
    math::Vector3 look = target;
    if (targetInstance) {
        look = targetInstance->getPosition();
    }
    // Points from the target back to the eye, because the view looks along negative z. When the
    // two coincide, (0, 0, 1) stands in for the missing direction.
    math::Vector3 f = eye - look;
    if (math::fastSqrt(dot(f, f)) > 0.0f) {
        normalize(f);
    } else {
        f = {0, 0, 1};
    }
    up = upReference;
    // Looking straight up or down makes f parallel to the default up axis, and their cross product
    // would vanish. An x axis is used instead: looking down, f = (0, 1, 0) gives up = (-1, 0, 0)
    // and r = (0, 0, -1).
    if (std::fabs(f.x) < kTolerance && std::fabs(f.z) < kTolerance) {
        up = {-f.y, 0, 0};
    }
    math::Vector3 r = cross(up, f);
    normalize(r);
    up = cross(f, r);
    // The axes stand in the columns and the last row moves the eye to the origin. An eye at (0, 0,
    // 1) looking at the origin gets the translation (0, 0, -1), so the origin lands at z = -1.
    worldMatrix = math::Matrix44(r.x, up.x, f.x, 0, r.y, up.y, f.y, 0, r.z, up.z, f.z, 0,
                                 -dot(r, eye), -dot(up, eye), -dot(f, eye), 1);
}

bool Camera::load(fs::File& file) {
    if (!loadBaseRecord(*this, file)) {
        return false;
    }
    // Each value is kept as soon as it is read; the first short read stops.
    float value = 0.0f;
    if (file.read(&value, 4) != 4) {
        return false;
    }
    fov = value * kDegrees;
    if (file.read(&value, 4) != 4) {
        return false;
    }
    nearPlane = value;
    if (file.read(&value, 4) != 4) {
        return false;
    }
    farPlane = value;
    // The two trailing bytes are not used but must be present: a record that ends before them
    // returns false with the three values already stored.
    u8 spare[2];
    return file.read(spare, 2) == 2;
}

bool Camera::isBoxVisible(const math::Vector3& c, float r) const {
    if (c.z < -(farPlane + r) || c.z > r - nearPlane) {
        return false;
    }
    // An orthographic volume is equally wide at every depth: a viewport width of 800 and a radius
    // of 10 accept x from -410 to 410.
    return std::fabs(c.y) <= r + viewportHeight * 0.5f &&
           std::fabs(c.x) <= r + viewportWidth * 0.5f;
}

bool Camera::isSphereVisible(const math::Vector3& c, float r) const {
    return projectionType == 1 ? frustum.intersectsSphere(c, r) : isBoxVisible(c, r);
}

bool Camera::isSphereVisible(const BoundingSphere& sphere) const {
    return isSphereVisible(sphere.centre, sphere.radius);
}

bool Camera::isPointVisible(const math::Vector3& p) const {
    return frustum.containsPoint(p);
}

float Camera::getDistanceForViewHeight(float h) const {
    // The distance at which h fills the view from top to bottom: 720 at 90 degrees gives 360. In
    // an orthographic view size does not depend on distance, so the far plane is returned.
    return projectionType == 1 ? (h * 0.5f) / std::tan(0.5f * fov) : farPlane;
}

float Camera::getDistanceForScreenHeight() const {
    return getDistanceForViewHeight(screenHeight());
}

float Camera::getPixelSizeAtUnitDistance() const {
    // World units covered by one pixel at distance 1: 90 degrees on 720 rows gives 1 / 360.
    return projectionType == 1 ? std::tan(0.5f * fov) / (screenHeight() * 0.5f) : 1.0f;
}

math::Vector3 Camera::screenToWorld(float px, float py, float z) const {
    const float w = screenWidth(), h0 = screenHeight();
    // Full height of the view at the plane z. Rotation is ignored, so this fits a perspective
    // camera looking straight along negative z: eye.z = 10 at 90 degrees shows 20 units at z = 0,
    // and pixel row 0 lies 10 above the eye.
    const float h = 2.0f * std::tan(fov * 0.5f) * (eye.z - z);
    return {eye.x + ((px - w * 0.5f) / w) * (aspect * h), eye.y - ((py - h0 * 0.5f) / h0) * h, z};
}

void Camera::project(const math::Vector3& world, int& px, int& py) const {
    const float in[4] = {world.x, world.y, world.z, 1.0f};
    float v[4];
    transform4(in, viewProjection, v);
    const float w = v[3];
    // Maps -w..w to 0..width - 1, so a centred point in a viewport 801 wide gives 400. The row is
    // flipped because pixels count downward. w must not be 0, as it is in the eye's plane of a
    // perspective view.
    px = int((viewportWidth - 1.0f) * (w + v[0]) / (2.0f * w));
    py = int((viewportHeight - 1.0f) - (viewportHeight - 1.0f) * (w + v[1]) / (2.0f * w));
}

// A pixel outside the viewport still fills the points, although the result is false; a failed
// inversion leaves them untouched.
bool Camera::unproject(int px, int py, math::Vector3& nearPoint, math::Vector3* farPoint) {
    if (inverseStale) {
        if (!cameramath::inverse(viewProjection, inverseViewProjection)) {
            return false;
        }
        inverseStale = false;
    }
    const float u = (float(px) - viewportX) / (viewportWidth - 1.0f);
    // Mirrors the horizontal fraction: the top row is 1, the bottom row 0.
    const float v = 1.0f - (float(py) - viewportY) / (viewportHeight - 1.0f);
    const bool inside = u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
    const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
    const float nearIn[4] = {x, y, -1.0f, 1.0f};
    float n[4];
    transform4(nearIn, inverseViewProjection, n);
    nearPoint = {n[0] / n[3], n[1] / n[3], n[2] / n[3]};
    if (farPoint != nullptr) {
        const float farIn[4] = {x, y, 1.0f, 1.0f};
        float f[4];
        transform4(farIn, inverseViewProjection, f);
        if (f[3] != 0.0f) {
            *farPoint = {f[0] / f[3], f[1] / f[3], f[2] / f[3]};
        } else {
            // With w at 0 the result is a direction rather than a point, so it is stretched to a
            // finite length instead of being divided.
            const float s = 2.0f * farPlane;
            *farPoint = {f[0] * s, f[1] * s, f[2] * s};
        }
    }
    return inside;
}

bool Camera::getPickRay(int px, int py, Ray& out) {
    math::Vector3 nearPoint, farPoint;
    const bool inside = unproject(px, py, nearPoint, &farPoint);
    // Written even when the result is false, so callers must check the return value before using
    // the ray.
    out = Ray(nearPoint, farPoint);
    return inside;
}

void Camera::rebuildProjection() {
    if (projectionType == 1) {
        projection->setPerspective(fov, aspect, nearPlane, farPlane);
    } else {
        projection->setOrthographic(viewportWidth, viewportHeight, nearPlane, farPlane);
    }
}

void Camera::setViewport(float x, float y, float width, float height) {
    viewportX = x;
    viewportY = y;
    viewportWidth = width;
    viewportHeight = height;
    if (projectionType == 1) {
        // Has to precede rebuildProjection, which reads aspect for a perspective camera. The
        // height must not be 0.
        aspect = width / height;
        frustum.setFov(fov, aspect);
    }
    rebuildProjection();
    updateViewProjection();
}

void Camera::apply() const {
    // Sends the matrices as they stand; a moved position shows up only after update.
    projection->applyProjection();
    projection->applyView(worldMatrix);
}

void Camera::setFov(float degrees) {
    fov = degrees * kDegrees;
    // Sets a perspective matrix without looking at projectionType, so this is meant for
    // perspective cameras.
    projection->setPerspective(fov, aspect, nearPlane, farPlane);
    updateViewProjection();
    frustum.setFov(fov, aspect);
    if (trackVisibleRect) {
        updateVisibleRect();
    }
}

void Camera::setNear(float near) {
    nearPlane = near;
    rebuildProjection();
    updateViewProjection();
    frustum.setDepth(nearPlane, farPlane);
}

void Camera::setFar(float far) {
    farPlane = far;
    rebuildProjection();
    updateViewProjection();
    frustum.setDepth(nearPlane, farPlane);
}

// Call after the projection has been rebuilt, since the product reads it. Marking the inverse
// stale keeps unproject from using the old one.
void Camera::updateViewProjection() {
    viewProjection = math::Matrix44::multiply(worldMatrix, projection->projection);
    inverseStale = true;
}

void Camera::updateVisibleRect() {
    const renderer::Renderer* r = renderer::Renderer::getInstance();
    const s32 w = r != nullptr ? r->getScreenWidth() : 0;
    const s32 h = r != nullptr ? r->getScreenHeight() : 0;
    if (projectionType == 1) {
        // Measured at the world plane z = 0 and rounded up. With eye.z = 10, 60 degrees and a 1280
        // x 720 screen, the half height is 5.77, raised to 6, and the half width 10.67.
        visibleHalfHeight = std::ceil(std::fabs(eye.z) * std::tan(fov * 0.5f));
        visibleHalfWidth = h != 0 ? float(w) * visibleHalfHeight / float(h) : 0.0f;
    } else {
        visibleHalfWidth = float(w / 2);
        visibleHalfHeight = float(h / 2);
    }
    // Stored as the corner with the smallest x and y, then the full width and height.
    visibleRect[0] = eye.x - visibleHalfWidth;
    visibleRect[1] = eye.y - visibleHalfHeight;
    visibleRect[2] = 2.0f * visibleHalfWidth;
    visibleRect[3] = 2.0f * visibleHalfHeight;
}

}  // namespace kx::engine::scene
