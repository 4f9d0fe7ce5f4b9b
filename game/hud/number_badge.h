// A small number (uses left, eggs left, path length) written over a
// background picture.
#pragma once

#include <memory>

#include "core/math/vector.h"
#include "game/common/types.h"

namespace kx::engine::renderer {
class QuadSprite;
class Texture;
}  // namespace kx::engine::renderer

namespace pollimo::hud {

class NumberBadge {
public:
    explicit NumberBadge(s32 number);
    ~NumberBadge();
    NumberBadge(const NumberBadge&) = delete;
    NumberBadge& operator=(const NumberBadge&) = delete;

    void redraw();
    // Redraws only when the number changes.
    void setNumber(s32 number);
    // Both quads centred on the position.
    void render(s32 alpha, kx::math::Point2 position);

    s32 getNumber() const { return number_; }
    // The background picture's size; zero without one.
    kx::math::Point2 getSize() const;
    s32 getRedrawCount() const { return redraws_; }
    const std::shared_ptr<kx::engine::renderer::Texture>& getTextTexture() const {
        return textTexture_;
    }

private:
    s32 number_;
    s32 glyphSet_;
    std::shared_ptr<kx::engine::renderer::Texture> background_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> backgroundQuad_;
    std::shared_ptr<kx::engine::renderer::Texture> textTexture_;
    std::shared_ptr<kx::engine::renderer::QuadSprite> textQuad_;
    s32 redraws_ = 0;
};

}  // namespace pollimo::hud
