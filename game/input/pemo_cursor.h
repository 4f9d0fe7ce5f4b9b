// The on-screen pointer: where it is, whether it is shown, and the quad that
// draws it. Particle effects can follow it like any other world object.
#pragma once

#include <memory>
#include <string>

#include "core/math/vector.h"
#include "engine/particles/world_object.h"
#include "game/common/types.h"
#include "game/input/pointer_cursor.h"

namespace kx::engine::renderer {
class QuadSprite;
}

namespace pollimo::input {

class PemoCursor : public kx::engine::particles::WorldObject, public PointerCursor {
public:
    using QuadSprite = kx::engine::renderer::QuadSprite;

    PemoCursor();
    ~PemoCursor() override;
    PemoCursor(const PemoCursor&) = delete;
    PemoCursor& operator=(const PemoCursor&) = delete;

    // Screen pixels turned to world space (y up); a hidden pointer parks the
    // effects that follow it out of the way.
    kx::math::Vector3 getPosition() const override;
    // The input controller's frame: shown at full alpha, hidden faint.
    void follow(float x, float y, u8 alpha) override;

    void setSprite(std::shared_ptr<QuadSprite> sprite) { sprite_ = std::move(sprite); }
    const std::shared_ptr<QuadSprite>& getSprite() const { return sprite_; }
    void setPointer(s32 x, s32 y) { x_ = x, y_ = y; }
    void setVisible(bool on) { visible_ = on; }
    bool isVisible() const { return visible_; }
    s32 getX() const { return x_; }
    s32 getY() const { return y_; }
    void update();
    void render();
    void attachEffect(const std::string& file, const std::string& name);

private:
    s32 x_ = 0, y_ = 0;
    bool visible_ = true;
    std::shared_ptr<QuadSprite> sprite_;
    kx::math::Vector3 spritePosition_;
};

}  // namespace pollimo::input
