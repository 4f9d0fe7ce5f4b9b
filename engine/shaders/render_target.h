// An image the post-processing chain draws into: a render-target texture,
// screen-sized (rebuilt at the screen size after every reset) or fixed.
#pragma once

#include <memory>

#include "core/math/color.h"
#include "engine/renderer/d3d_resource.h"

namespace kx::d3d9 {
class Surface;
}

namespace kx::engine::renderer {
class Texture;
}

namespace kx::engine::renderer::pp {

class RenderTarget : public D3DResource {
public:
    RenderTarget(s32 width, s32 height, bool screenSized);
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static std::shared_ptr<RenderTarget> createScreenSized();
    static std::shared_ptr<RenderTarget> create(s32 width, s32 height);

    void onDeviceCreated() override {}
    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceDestroyed() override {}

    std::shared_ptr<Texture> getTexture() const { return texture; }
    // Draws go here from now on; the image is cleared to clearColor.
    void begin();

    math::ColorRGBA clearColor{255, 255, 255, 255};
    s32 width, height;
    bool hasDepth = false;
    bool screenSized;
    std::shared_ptr<d3d9::Surface> surface;
    std::shared_ptr<d3d9::Surface> depthSurface;
    std::shared_ptr<Texture> texture;
};

}  // namespace kx::engine::renderer::pp
