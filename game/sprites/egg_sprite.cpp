/*
 * Cycles an egg between idle and wiggling and ends it when the hero's box overlaps it. Both live
 * states step the animation and then call collectTest, which tells the level, clears the egg marks
 * and sets Collected. The next update calls dropUnsupported and returns true to have the egg
 * removed.
 */
#include "game/sprites/egg_sprite.h"

#include "core/math/random.h"
#include "game/common/world_names.h"
#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/held_sheets.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

EggSprite::EggSprite(game::LevelServices* level) : level_(level) {
    loadAnimations();
}

void EggSprite::loadAnimations() {
    // Without a level the egg takes the animations of world 1.
    const s32 world = level_ ? level_->getWorld() : 1;
    SpriteAnimationSet* set = nullptr;
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(paths::getAnimDataPath() + "misc/egg_" +
                                                       getWorldName(world) + ".anim");
    }
    setAnimationSet(set);
    holdSheetTextures(*this);
}

void EggSprite::setState(s32 state) {
    static const char* const names[] = {"egg_idle", "egg_wiggle", ""};
    if (state >= IdleState && state <= Collected) {
        playAnimation(state, names[state], 0, false);
    }
}

bool EggSprite::update() {
    if (!level_) {
        return false;
    }
    switch (state_) {
        case IdleState:
            // Drawn anew in each idle update with a single value starting the wiggle, so the
            // pauses vary in length.
            if (kx::math::Random::getStatic().getNext(300) == 150) {
                // The wiggle's first step runs inside this update; the hero is
                // tested from the next one.
                startingWiggle_ = true;
                setState(Wiggling);
                startingWiggle_ = false;
                return false;
            }
            stepForward(false, false);
            collectTest();
            return false;
        case Wiggling:
            if (isAnimationFinished()) {
                setState(IdleState);
                return false;
            }
            stepForward(false, false);
            collectTest();
            return false;
        case Collected: level_->dropUnsupported(); return true;
        default: return false;
    }
}

void EggSprite::collectTest() {
    const PemoSprite* hero = level_->getHero();
    // The flag blocks the test while setState starts the wiggle.
    if (!hero || startingWiggle_) {
        return;
    }
    const s32 hs = hero->getState();
    // The egg is not taken while the hero appears, is in DeadAir or is in a bubble state; the
    // range test relies on the bubble states lying together in the enum.
    if (hs == PemoSprite::Appear || hs == PemoSprite::DeadAir ||
        (hs >= PemoSprite::BubbleIdle && hs <= PemoSprite::BubbleDown)) {
        return;
    }
    const s32 hx = hero->getX(), hy = hero->getY();
    // Strict on all four sides: with the egg at x 0, a hero at x 63 takes it and one at x 64 only
    // touches its edge.
    if (!(x_ < hx + 64 && y_ < hy + 64 && x_ + 64 > hx && y_ + 64 > hy)) {
        return;
    }
    // Runs once per collected egg, since the state set below ends further tests.
    level_->onEggCollected();
    // No image from now on; entered without an update, so that the re-check
    // and the removal come with the next one.
    state_ = Collected;
    currentFrame_ = tick_ = frameDuration_ = 0;
    frameAlpha_ = -1;
    flip_ = 0;
    image_.reset();
    // 16 and 48 are the middles of the image's upper and lower 32 pixels, so the four points reach
    // both rows and both columns of the egg's cells.
    for (const s32 dy : {16, 48}) {
        for (const s32 dx : {0, tileSize}) {
            level_->clearEggMark(y_ + dy, x_ + dx);
        }
    }
    // The centre of the egg's 64-pixel image, in world space (y up).
    level_->spawnEffectAt("grab_egg", kx::math::Vector3{float(x_ + 32), float(-(y_ + 32)), 0.0f});
}

}  // namespace pollimo::sprites
