/*
 * Keeps one loaded animation set per path and hands out plain pointers to it. The cache owns the
 * sets, so those pointers end with clearSets or destroyInstance.
 */
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace {
std::unique_ptr<SpriteAnimationCache> instance;
}

void SpriteAnimationCache::createInstance() {
    if (!instance) {
        instance = std::make_unique<SpriteAnimationCache>();
    }
}

void SpriteAnimationCache::destroyInstance() { instance.reset(); }

SpriteAnimationCache* SpriteAnimationCache::getInstance() { return instance.get(); }

SpriteAnimationSet* SpriteAnimationCache::getSet(const std::string& path) {
    const auto found = sets_.find(path);
    if (found != sets_.end()) {
        return found->second.get();
    }
    auto set = std::make_unique<SpriteAnimationSet>();
    if (!set->load(path)) {
        return nullptr;
    }
    // The map holds unique_ptrs, so a set stays at its address as others are added. A failed load
    // returned earlier and leaves no entry.
    return sets_.emplace(path, std::move(set)).first->second.get();
}

SpriteAnimationSet* SpriteAnimationCache::get(const std::string& path) {
    return instance ? instance->getSet(path) : nullptr;
}

void SpriteAnimationCache::clearSets() { sets_.clear(); }

void SpriteAnimationCache::clear() {
    if (instance) {
        instance->clearSets();
    }
}

}  // namespace pollimo::sprites
