/*
 * Keeps the pointer's position and visibility and copies them to a sprite when one is set.
 * follow() stores and updates in one go, while values from setPointer() and setVisible() reach the
 * sprite only at the next update().
 */
#include "game/input/pemo_cursor.h"

#include "engine/particles/particle_effect_manager.h"
#include "engine/quads/quad_sprite.h"

namespace pollimo::input {

namespace {

constexpr u8 shownAlpha = 255;
constexpr u8 hiddenAlpha = 50;

}  // namespace

PemoCursor::PemoCursor() = default;

PemoCursor::~PemoCursor() {
    sprite_.reset();
}

kx::math::Vector3 PemoCursor::getPosition() const {
    if (!visible_) {
        return {100.0f, 100.0f, 0.0f};
    }
    // Pixel y 200 becomes world y -200. The position is the one of the last update(), not of a
    // setPointer() since.
    return {spritePosition_.x, -spritePosition_.y, spritePosition_.z};
}

void PemoCursor::follow(float x, float y, u8 alpha) {
    x_ = s32(x);
    y_ = s32(y);
    // Just the exact value 255 counts as shown; 254 would be drawn at 50.
    visible_ = alpha == shownAlpha;
    update();
}

void PemoCursor::update() {
    spritePosition_.x = float(x_);
    spritePosition_.y = float(y_);
    if (!sprite_) {
        return;
    }
    sprite_->setAlpha(visible_ ? shownAlpha : hiddenAlpha);
    sprite_->x = spritePosition_.x;
    sprite_->y = spritePosition_.y;
    sprite_->z = spritePosition_.z;
    sprite_->flags |= QuadSprite::RebuildMatrix;
    sprite_->update();
}

void PemoCursor::render() {
    if (sprite_) {
        sprite_->render();
    }
}

void PemoCursor::attachEffect(const std::string& file, const std::string& name) {
    kx::engine::particles::ParticleEffectManager* effects =
        kx::engine::particles::ParticleEffectManager::instance;
    // Without a manager the request is dropped and not repeated later.
    if (effects) {
        effects->createEffect(file, this, 1.0f, ~0u);
        effects->setStateByName(name, 0);
    }
}

}  // namespace pollimo::input
