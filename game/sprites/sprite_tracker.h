// The list of every live sprite, so that all of them can fetch their animation
// sets again after the cache is emptied, or register their particle effects.
#pragma once

#include <vector>

#include "game/common/types.h"

namespace pollimo::sprites {

class Sprite;

class SpriteTracker {
public:
    static void createInstance();
    static void destroyInstance();
    static SpriteTracker* getInstance();

    // Without an instance these do nothing.
    static void addSprite(Sprite* sprite);
    // Removes the first entry of the pointer.
    static void removeSprite(Sprite* sprite);
    static void resetSpriteAnimationData();
    static void registerParticleEffects();
    static s32 count();

private:
    std::vector<Sprite*> sprites_;
};

}  // namespace pollimo::sprites
