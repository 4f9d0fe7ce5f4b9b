/*
 * Moves one reusable shot between rest and flight: fire places it and starts an animation, update
 * carries it on and tests the level's edges and walls, and hit or reset returns it to rest. World
 * 3 switches the animation names, the hit effects and the wall test through isSucker. At rest the
 * shot is neither stepped nor drawn.
 */
#include "game/sprites/bullet_sprite.h"

#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

BulletSprite::BulletSprite(game::LevelServices* level) : level_(level) {
    loadAnimations();
}

bool BulletSprite::isSucker() const {
    return level_ && level_->getWorld() == 3;
}

void BulletSprite::loadAnimations() {
    SpriteAnimationSet* set = nullptr;
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(
            paths::getAnimDataPath() + "misc/" + (isSucker() ? "sucker.anim" : "freezeray.anim"));
    }
    setAnimationSet(set);
}

// Parks the shot at (-64, -64), outside the level's corner. visible_ stays true, as render and
// draw hide the shot by its state.
void BulletSprite::reset() {
    playAnimation(Inactive, prefix() + "inactive", 0, false);
    x_ = -64;
    y_ = -64;
    visible_ = true;
}

// Does not ask whether a shot is under way: a call in flight restarts it at the new position.
void BulletSprite::fire(s32 direction, s32 x, s32 y) {
    if (direction != Right && direction != Left) {
        return;
    }
    x_ = x;
    y_ = y;
    visible_ = true;
    direction_ = direction;
    playAnimation(Flying, prefix() + (direction == Left ? "left" : "right"), 0, false);
}

void BulletSprite::hit(bool hitMonster) {
    if (!isSucker() && level_) {
        level_->playSound(hitMonster ? "freeze-o-matic" : "freeze-miss");
        // Spawned before reset, which overwrites the position. A shot flying right uses the
        // left-hand effect.
        level_->spawnEffectAt(direction_ == Right ? "freeze_hit_left" : "freeze_hit_right",
                              getWorldPosition());
    }
    reset();
}

bool BulletSprite::update() {
    if (state_ == Inactive || !level_) {
        return false;
    }
    // A shot that has left the level has nothing more to meet.
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    if (grid && (x_ + 64 <= 0 || x_ >= grid->getWidth() * tileSize || y_ + 64 <= 0 ||
                 y_ >= grid->getHeight() * tileSize)) {
        reset();
        return false;
    }
    // The sucker flies on without the wall test below.
    if (isSucker()) {
        stepForward(false, false);
        return false;
    }
    // The leading edge: x + 64 when flying right, x when flying left.
    const s32 column = direction_ == Right ? x_ + 64 : x_;
    const auto blocks = [this, column](s32 py) {
        const u8 v = level_->getAttribute(py, column);
        // Low bits equal to 1, or bit 4, stop the shot: 1, 5 and 6 block, 2 and 3 do not.
        return (v & 3) == 1 || (v & 4);
    };
    if (blocks(y_) || blocks(y_ + tileSize)) {
        hit(false);
        return false;
    }
    stepForward(false, false);
    return false;
}

void BulletSprite::render(int alpha) {
    if (state_ != Inactive) {
        Sprite::render(alpha);
    }
}

void BulletSprite::draw(int x, int y, int alpha) {
    if (state_ != Inactive) {
        Sprite::draw(x, y, alpha);
    }
}

}  // namespace pollimo::sprites
