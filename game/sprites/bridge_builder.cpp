/*
 * Plays the building animation once and then puts the bridge tile into the level. The effect goes
 * off at the animation's start, the tile is placed in the first update that finds the animation
 * finished, and the true returned with it ends the builder.
 */
#include "game/sprites/bridge_builder.h"

#include "game/common/world_names.h"
#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

BridgeBuilder::BridgeBuilder(game::LevelServices* level) : level_(level) {
    loadAnimations();
    setAnimation("bridgebuilder", false);
}

void BridgeBuilder::loadAnimations() {
    const s32 world = level_ ? level_->getWorld() : 1;
    SpriteAnimationSet* set = nullptr;
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(
            paths::getAnimDataPath() + "misc/bridgebuilder_" + getWorldName(world) + ".anim");
    }
    setAnimationSet(set);
}

bool BridgeBuilder::update() {
    if (!level_) {
        return false;
    }
    if (!isAnimationFinished()) {
        // Asked before the step, which moves the animation on from its start.
        if (isAtAnimationStart()) {
            level_->spawnEffectAt("bridgebuilder", getWorldPosition());
        }
        stepForward(false, false);
        return false;
    }
    level_->placeBridgeTile(x_, y_);
    level_->markTileLayersDirty();
    return true;
}

}  // namespace pollimo::sprites
