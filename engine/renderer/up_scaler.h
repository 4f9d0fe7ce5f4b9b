// Renders the frame at a size that fits within a base size when the back buffer
// is larger, and stretches it over the back buffer at the end of the frame.
#pragma once

#include "core/code/types.h"
#include "core/math/vector.h"

namespace kx::engine::renderer {

class UpScaler {
public:
    explicit UpScaler(math::Point2 base);

    // On device creation and reset: the size the frame is rendered at.
    void setup(math::Point2& size);
    void begin();
    void end();
    math::Vector2 getScale() const { return {scaleX, scaleY}; }

    // The render size for a back buffer within a base size, sizes cut toward zero.
    static math::Point2 fitSize(math::Point2 backBuffer, math::Point2 base);

    bool active = false;
    s32 baseWidth, baseHeight;
    float scaleX = 1.0f, scaleY = 1.0f;
};

}  // namespace kx::engine::renderer
