/*
 * Manages a texture that can be drawn into, together with the surfaces the device needs for that.
 * The surfaces are dropped when the device is lost and rebuilt by onDeviceReset, which the
 * constructor also calls if a device already exists. After that, begin binds and clears them.
 */
#include "engine/shaders/render_target.h"

#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer::pp {

RenderTarget::RenderTarget(s32 width, s32 height, bool screenSized)
    : width(width), height(height), screenSized(screenSized) {
    if (!screenSized) {
        texture = Texture::createRenderTarget(s16(width), s16(height));
    }
    // A screen-sized target has no texture yet; onDeviceReset makes it. hasDepth is still false
    // here, so a depth surface can only come from a later reset.
    registerResource(this);
    if (Renderer::device() != nullptr) {
        onDeviceReset();
    }
}

RenderTarget::~RenderTarget() {
    unregisterResource(this);
}

std::shared_ptr<RenderTarget> RenderTarget::createScreenSized() {
    const Renderer* r = Renderer::getInstance();
    return std::make_shared<RenderTarget>(r != nullptr ? r->getScreenWidth() : 0,
                                          r != nullptr ? r->getScreenHeight() : 0, true);
}

std::shared_ptr<RenderTarget> RenderTarget::create(s32 width, s32 height) {
    return std::make_shared<RenderTarget>(width, height, false);
}

void RenderTarget::begin() {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    if (surface) {
        device->setRenderTarget(0, surface);
    }
    // Without a depth surface of its own, the one already bound stays bound, and its depth is what
    // the clear below resets.
    if (depthSurface) {
        device->setDepthStencilSurface(depthSurface);
    }
    device->clear(d3d9::ClearTarget | d3d9::ClearZBuffer, toArgb(clearColor), 1.0f, 0);
}

// Direct3D 9 cannot reset a device while render-target or depth-stencil surfaces are still held.
void RenderTarget::onDeviceLost() {
    surface.reset();
    depthSurface.reset();
}

void RenderTarget::onDeviceReset() {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    // Only missing surfaces are built, so a repeated call keeps the existing ones. A screen size
    // of 0 leaves the texture and surface null.
    if (!surface) {
        if (screenSized) {
            const Renderer* r = Renderer::getInstance();
            width = r->getScreenWidth();
            height = r->getScreenHeight();
            texture = width > 0 && height > 0 ? Texture::createRenderTarget(s16(width), s16(height))
                                              : nullptr;
        }
        if (texture && texture->getDeviceTexture() != nullptr) {
            surface = texture->getDeviceTexture()->getSurfaceLevel(0);
        }
    }
    if (hasDepth && !depthSurface && width > 0 && height > 0) {
        depthSurface =
            device->createDepthStencilSurface(u32(width), u32(height), d3d9::Format::D24S8);
    }
}

}  // namespace kx::engine::renderer::pp
