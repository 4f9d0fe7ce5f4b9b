// The full-screen colour that levels, menus and sequences fade through.
#pragma once

#include <memory>

#include "core/math/color.h"
#include "engine/quads/quad_sprite.h"

namespace pollimo::main {

class FadeOverlay {
public:
    explicit FadeOverlay(const kx::math::ColorRGBA& colour) : colour_(colour) {}

    // (Re)builds the quad for the current screen size; false when it could not be made.
    bool createQuad();
    void render(const kx::math::ColorRGBA& colour);
    void release();

    const kx::math::ColorRGBA& getColor() const { return colour_; }
    bool hasQuad() const { return quad_ != nullptr; }
    // How often the quad was recoloured; tests read it.
    int recolourCount() const { return recolours_; }
    const kx::engine::renderer::QuadSprite* getQuad() const { return quad_.get(); }

private:
    std::shared_ptr<kx::engine::renderer::QuadSprite> quad_;
    kx::math::ColorRGBA colour_;
    int recolours_ = 0;
};

}  // namespace pollimo::main
