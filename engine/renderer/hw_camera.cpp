/*
 * Builds right-handed projections and sends projection and view to the device. The matrix is kept
 * in the engine's own type and converted on sending, so a camera can be set up before a device
 * exists.
 */
#include "engine/renderer/hw_camera.h"

#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "port/d3dx9/matrix.h"

namespace kx::engine::renderer {

HWCamera HWCamera::orthographic(float width, float height, float zn, float zf) {
    HWCamera c;
    c.setOrthographic(width, height, zn, zf);
    return c;
}

// The field of view comes last here but first in setPerspective. The aspect is width / height, so
// height must not be 0; 800 by 600 gives 1.333.
HWCamera HWCamera::perspective(float width, float height, float zn, float zf, float fov) {
    HWCamera c;
    c.setPerspective(fov, width / height, zn, zf);
    return c;
}

void HWCamera::setOrthographic(float width, float height, float zn, float zf) {
    projection = fromDevice(d3dx9::matrixOrthoRH(width, height, zn, zf));
}

void HWCamera::setPerspective(float fov, float aspect, float zn, float zf) {
    projection = fromDevice(d3dx9::matrixPerspectiveFovRH(fov, aspect, zn, zf));
}

void HWCamera::applyProjection() const {
    if (d3d9::Device* d = Renderer::device()) {
        d->setTransform(d3d9::TransformProjection, toDevice(projection));
    }
}

void HWCamera::applyView(const math::Matrix44& view) const {
    if (d3d9::Device* d = Renderer::device()) {
        d->setTransform(d3d9::TransformView, toDevice(view));
    }
    // A new view starts with no object transform left from earlier drawing. Only the top entry
    // changes: the depth and the entries below it stay.
    if (MatrixStack* s = MatrixStack::getInstance()) {
        s->getWorldTop() = math::Matrix44();
    }
}

}  // namespace kx::engine::renderer
