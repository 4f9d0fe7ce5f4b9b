// A viewpoint with a projection: right-handed, looking from its eye toward its
// target along its view space's negative z, with row-vector matrices. The view
// matrix lives in the scene object's world matrix.
#pragma once

#include <memory>

#include "core/math/matrix44.h"
#include "core/math/vector.h"
#include "engine/renderer/hw_camera.h"
#include "engine/scene/scene_object.h"

namespace kx::engine::scene {

class Instance;

// The perspective view volume in view space.
struct Frustum {
    float tanHalfFov = 0.0f;
    float far = 0.0f;
    float near = 0.0f;
    float aspect = 0.0f;

    void setFov(float fov, float aspect);
    void setDepth(float near, float far);
    bool containsPoint(const math::Vector3& p) const;
    bool intersectsSphere(const math::Vector3& centre, float radius) const;
    void draw() const {}
};

struct Ray {
    math::Vector3 start, end, direction;
    Ray() = default;
    Ray(const math::Vector3& start, const math::Vector3& end);
};

struct BoundingSphere {
    math::Vector3 centre;
    float radius = 0.0f;
};

class Camera : public SceneObject {
public:
    static constexpr u32 kTypeCode = 2;

    // Orthographic: width and height are also the view volume's.
    Camera(const math::Vector3& position, const math::Vector3& target, float width, float height,
           float near, float far);
    // Perspective, with a vertical field of view in degrees.
    Camera(const math::Vector3& position, const math::Vector3& target, float width, float height,
           float near, float far, float fovDegrees);
    ~Camera() override;

    // Sized to the renderer's screen.
    static std::shared_ptr<Camera> createPerspective(const math::Vector3& position,
                                                     const math::Vector3& target, float near,
                                                     float far, float fovDegrees);
    static std::shared_ptr<Camera> createOrthographic(const math::Vector3& position,
                                                      const math::Vector3& target, float near,
                                                      float far);

    void getWorldPosition(math::Vector3& out) const override { out = eye; }
    void update(const std::shared_ptr<animation::Animation>& animation) override;
    bool load(fs::File& file) override;
    void draw(const RenderContext&) override {}

    // The requested eye point (the base position).
    void getPosition(math::Vector3& out) const { out = position; }
    math::Vector3 getPosition() const { return position; }
    // The point looked at when no target instance is set.
    math::Vector3 getTarget() const { return target; }
    bool isSphereVisible(const math::Vector3& viewCentre, float radius) const;
    bool isSphereVisible(const BoundingSphere& sphere) const;
    bool isBoxVisible(const math::Vector3& viewCentre, float radius) const;
    bool isPointVisible(const math::Vector3& viewPoint) const;
    float getDistanceForViewHeight(float h) const;
    float getDistanceForScreenHeight() const;
    float getPixelSizeAtUnitDistance() const;
    math::Vector3 screenToWorld(float px, float py, float z) const;
    void project(const math::Vector3& world, int& px, int& py) const;
    // False outside the viewport, and when the view-projection cannot be inverted.
    bool unproject(int px, int py, math::Vector3& nearPoint, math::Vector3* farPoint);
    bool getPickRay(int px, int py, Ray& out);

    void setViewport(float x, float y, float width, float height);
    void apply() const;
    void setFov(float degrees);
    void setNear(float near);
    void setFar(float far);
    void updateViewProjection();
    void updateVisibleRect();

    const math::Matrix44& getViewMatrix() const { return worldMatrix; }
    const math::Matrix44& getProjection() const { return projection->projection; }

    float fov = 0.0f;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    float viewportX = 0.0f, viewportY = 0.0f;
    float viewportWidth = 0.0f, viewportHeight = 0.0f;
    float aspect = 1.0f;
    float visibleHalfWidth = 0.0f, visibleHalfHeight = 0.0f;
    float visibleRect[4] = {0, 0, 1, 1};
    math::Vector3 eye;
    math::Vector3 target;
    math::Vector3 up;
    math::Vector3 upReference{0, 1, 0};
    math::Matrix44 viewProjection;
    bool inverseStale = true;
    math::Matrix44 inverseViewProjection;
    s32 projectionType = 0;  // 0 orthographic, 1 perspective
    bool trackVisibleRect = false;
    std::shared_ptr<Instance> targetInstance;
    std::shared_ptr<renderer::HWCamera> projection;
    Frustum frustum;
    bool needsUpdate = true;

private:
    void updateView();
    void rebuildProjection();
};

// Vector helpers with the camera's tolerance (the float 0.0005).
namespace cameramath {
math::Vector3 cross(const math::Vector3& a, const math::Vector3& b);
float dot(const math::Vector3& a, const math::Vector3& b);
// In place: unchanged when the length is 0 or within the tolerance of 1,
// else scaled by 1 / (length + tolerance).
void normalize(math::Vector3& v);
// Through the cofactors; false (out unchanged) when the determinant is 0 or
// not finite.
bool inverse(const math::Matrix44& m, math::Matrix44& out);
}  // namespace cameramath

}  // namespace kx::engine::scene
