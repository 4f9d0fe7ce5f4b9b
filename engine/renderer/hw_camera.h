// The projection matrix of a camera, and the sending of projection and view.
#pragma once

#include "core/math/matrix44.h"

namespace kx::engine::renderer {

class HWCamera {
public:
    static HWCamera orthographic(float width, float height, float zn, float zf);
    static HWCamera perspective(float width, float height, float zn, float zf, float fov);

    void setOrthographic(float width, float height, float zn, float zf);
    void setPerspective(float fov, float aspect, float zn, float zf);
    void applyProjection() const;
    // Sends the view and makes the world stack's top the identity (not sent).
    void applyView(const math::Matrix44& view) const;

    math::Matrix44 projection;
};

}  // namespace kx::engine::renderer
