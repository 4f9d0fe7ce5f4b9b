/*
 * Keeps one list of raw sprite pointers behind static functions and runs animation reloads and
 * particle registration over it in the order of adding. The tracker owns none of the sprites, so a
 * pointer has to be removed before its sprite is destroyed, or the next pass would call through
 * it.
 */
#include "game/sprites/sprite_tracker.h"

#include <algorithm>
#include <memory>

#include "game/sprites/sprite.h"

namespace pollimo::sprites {

namespace {
std::unique_ptr<SpriteTracker> instance;
}

void SpriteTracker::createInstance() {
    if (!instance) {
        instance = std::make_unique<SpriteTracker>();
    }
}

// Drops the list and leaves the sprites alone; pointers added before are not known to a later
// instance.
void SpriteTracker::destroyInstance() { instance.reset(); }

SpriteTracker* SpriteTracker::getInstance() { return instance.get(); }

void SpriteTracker::addSprite(Sprite* sprite) {
    if (instance && sprite) {
        instance->sprites_.push_back(sprite);
    }
}

void SpriteTracker::removeSprite(Sprite* sprite) {
    if (!instance) {
        return;
    }
    auto& list = instance->sprites_;
    const auto found = std::find(list.begin(), list.end(), sprite);
    // A pointer that was never added changes nothing. Adding does not look for duplicates, so a
    // sprite added twice needs two removals.
    if (found != list.end()) {
        list.erase(found);
    }
}

void SpriteTracker::resetSpriteAnimationData() {
    if (!instance) {
        return;
    }
    // By index: a sprite's loadAnimations may not add or remove sprites, but a
    // copy of the list would hide it if one did.
    for (size_t i = 0; i < instance->sprites_.size(); ++i) {
        instance->sprites_[i]->loadAnimations();
    }
}

void SpriteTracker::registerParticleEffects() {
    if (!instance) {
        return;
    }
    for (size_t i = 0; i < instance->sprites_.size(); ++i) {
        instance->sprites_[i]->registerParticleEffects();
    }
}

s32 SpriteTracker::count() {
    return instance ? static_cast<s32>(instance->sprites_.size()) : 0;
}

}  // namespace pollimo::sprites
