/*
 * Loads the arrow's animation set at construction and steps the current animation once per update,
 * which returns false each time.
 */
#include "game/sprites/arrow_sprite.h"

#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

ArrowSprite::ArrowSprite() {
    loadAnimations();
}

void ArrowSprite::loadAnimations() {
    setAnimationSet(SpriteAnimationCache::get(paths::getAnimDataPath() + "misc/arrow.anim"));
    if (image_.hasQuad()) {
        image_.setAlpha(255);
    }
}

bool ArrowSprite::update() {
    stepForward(false, false);
    return false;
}

// The direction is the index, so the table keeps the enum's order: 2 gives "arrow_left", while 4
// gives the empty name.
const char* ArrowSprite::animationName(s32 direction) {
    static const char* const names[] = {"arrow_up", "arrow_down", "arrow_left", "arrow_right"};
    return direction >= Up && direction <= Right ? names[direction] : "";
}

}  // namespace pollimo::sprites
