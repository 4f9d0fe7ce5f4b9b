/*
 * Keeps one screen-sized quad and recolours it only when the requested colour changes.
 */
#include "game/main/fade_overlay.h"

#include "game/main/screen.h"

namespace pollimo::main {

bool FadeOverlay::createQuad() {
    const float w = float(getScreenWidth());
    const float h = float(getScreenHeight());
    quad_ = kx::engine::renderer::QuadSprite::createRect(w, h, colour_);
    if (!quad_) {
        return false;
    }
    // The quad is placed by its centre: a 1280 x 720 screen puts it at 640, 360.
    quad_->x = w / 2;
    quad_->y = h / 2;
    quad_->flags |= kx::engine::renderer::QuadSprite::RebuildMatrix;
    quad_->update();
    return true;
}

void FadeOverlay::render(const kx::math::ColorRGBA& colour) {
    if (!quad_) {
        return;
    }
    // All four channels are compared, so a fade that changes only alpha still updates the quad.
    if (colour.r != colour_.r || colour.g != colour_.g || colour.b != colour_.b || colour.a != colour_.a) {
        colour_ = colour;
        quad_->setColor(colour);
        quad_->update();
        ++recolours_;
    }
    quad_->render();
}

void FadeOverlay::release() { quad_.reset(); }

}  // namespace pollimo::main
