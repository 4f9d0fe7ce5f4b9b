// Renders the frame at a size that fits within a base size when the back buffer
// is larger, or at a size that holds a minimum size when it is smaller, and
// stretches it over the back buffer at the end of the frame.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "core/math/vector.h"

namespace kx::d3d9 {
class Surface;
}
namespace kx::engine::scene {
class Camera;
}

namespace kx::engine::renderer {

class QuadSprite;
namespace pp {
class RenderTarget;
}

class UpScaler {
public:
    explicit UpScaler(math::Point2 base);
    ~UpScaler();

    // On device creation and reset: the size the frame is rendered at.
    void setup(math::Point2& size);
    void begin();
    void end();
    math::Vector2 getScale() const { return {scaleX, scaleY}; }

    // The render size for a back buffer within a base size (the aspect kept as
    // a 32-bit float, sizes cut toward zero).
    static math::Point2 fitSize(math::Point2 backBuffer, math::Point2 base);
    // The render size for a back buffer smaller than a minimum size in either
    // direction: scaled up, aspect kept, until both reach it (sizes rounded).
    static math::Point2 growSize(math::Point2 backBuffer, math::Point2 minimum);

    bool active = false;
    s32 baseWidth, baseHeight;
    // No minimum while 0: what the game lays out never needs more than this.
    s32 minWidth = 0, minHeight = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    std::shared_ptr<pp::RenderTarget> target;
    std::shared_ptr<QuadSprite> sprite;
    std::shared_ptr<scene::Camera> camera;
    std::shared_ptr<d3d9::Surface> savedTarget, savedDepth;
};

}  // namespace kx::engine::renderer
