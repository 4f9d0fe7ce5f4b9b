/*
 * Draws a frame into an off-screen target and stretches it over the back buffer with a textured
 * quad. setup picks the render size on device creation and reset, and builds the target, quad and
 * camera when that size differs from the back buffer's; begin and end then bracket the drawing of
 * each frame. The active flag ties them together: while it is false, begin and end return at once
 * and drawing goes to whatever target is already bound.
 */
#include "engine/renderer/up_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/quads/quad_sprite.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/camera.h"
#include "engine/shaders/render_target.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"

namespace kx::engine::renderer {

UpScaler::UpScaler(math::Point2 base) : baseWidth(base.x), baseHeight(base.y) {}

UpScaler::~UpScaler() = default;

math::Point2 UpScaler::fitSize(math::Point2 backBuffer, math::Point2 base) {
    const s32 w = backBuffer.x, h = backBuffer.y, bw = base.x, bh = base.y;
    math::Point2 size(w, h);
    if (h <= 0) {
        return size;
    }
    // The aspect is stored as a float, the divisions are done in double: so
    // 1920 x 1080 renders 719 rows, not 720.
    const double a = double(float(w) / float(h));
    if (bw < w) {
        size = {bw, s32(double(bw) / a)};
        // The width is fitted first; if the rows still exceed the base, the height decides
        // instead. With a base of 1280 x 720, a back buffer of 1600 x 1200 first gives 959 rows,
        // then ends as 960 x 720.
        if (bh < size.y) {
            size = {s32(a * double(bh)), bh};
        }
    } else if (bh < h) {
        size = {s32(double(bh) * a), bh};
        if (bw < size.x) {
            size = {bw, s32(double(bw) / a)};
        }
    }
    return size;
}

math::Point2 UpScaler::growSize(math::Point2 backBuffer, math::Point2 minimum) {
    const s32 w = backBuffer.x, h = backBuffer.y;
    if (w <= 0 || h <= 0 || (w >= minimum.x && h >= minimum.y)) {
        return backBuffer;
    }
    // The larger ratio wins so that both sides reach the minimum: 640 x 480 with a minimum of 800
    // x 700 takes 700 / 480 over 800 / 640 and becomes 933 x 700.
    const double scale = std::max(double(minimum.x) / double(w), double(minimum.y) / double(h));
    return {std::max(minimum.x, s32(std::lround(double(w) * scale))),
            std::max(minimum.y, s32(std::lround(double(h) * scale)))};
}

void UpScaler::setup(math::Point2& size) {
    const dxut::DeviceSettings settings = dxut::getDeviceSettings();
    const s32 w = settings.width, h = settings.height;
    active = false;
    size = fitSize(math::Point2(w, h), math::Point2(baseWidth, baseHeight));
    // Growing is tried only when fitting changed nothing, so a size cut down to the base is not
    // raised again.
    if (size == math::Point2(w, h)) {
        size = growSize(size, math::Point2(minWidth, minHeight));
    }
    if (size == math::Point2(w, h) || w <= 0 || h <= 0) {
        scaleX = w > 0 ? float(size.x) / float(w) : 1.0f;
        scaleY = h > 0 ? float(size.y) / float(h) : 1.0f;
        return;
    }
    target = pp::RenderTarget::create(size.x, size.y);
    sprite = QuadSprite::create(float(w), float(h), QuadTextured);
    if (const std::shared_ptr<Texture> texture = target->getTexture()) {
        sprite->setTexture(texture);
        texture->setAddressMode(0, 0);
        texture->setFilter(2, 2, 0);
    }
    sprite->update();
    camera = std::make_shared<scene::Camera>(math::Vector3(0, 0, 1), math::Vector3(0, 0, 0),
                                             float(w), float(h), 1.0f, 4096.0f);
    // apply sends the view matrix that update builds, so this has to run once before the first
    // end.
    camera->update(nullptr);
    active = true;
    scaleX = float(size.x) / float(w);
    scaleY = float(size.y) / float(h);
}

void UpScaler::begin() {
    d3d9::Device* device = Renderer::device();
    if (!active || !target || device == nullptr) {
        return;
    }
    // Taken before target->begin() so that end can put the same surfaces back. With no render
    // target to return to, scaling stays off until the next setup.
    savedTarget = device->getRenderTarget(0);
    if (!savedTarget) {
        active = false;
        return;
    }
    savedDepth = device->getDepthStencilSurface();
    target->begin();
}

void UpScaler::end() {
    d3d9::Device* device = Renderer::device();
    if (!active || device == nullptr) {
        return;
    }
    if (savedTarget) {
        device->setRenderTarget(0, savedTarget);
    }
    device->setDepthStencilSurface(savedDepth);
    savedTarget.reset();
    savedDepth.reset();
    // The stretched image may let the back buffer show through (its alpha, its
    // edges): what the last frame left there must not.
    device->clear(d3d9::ClearTarget | d3d9::ClearZBuffer, 0xFF000000, 1.0f, 0);
    // The camera goes first because the quad is drawn with the matrices it sets, not with those
    // the frame left behind.
    if (camera) {
        camera->apply();
    }
    if (sprite) {
        sprite->render();
    }
}

}  // namespace kx::engine::renderer
