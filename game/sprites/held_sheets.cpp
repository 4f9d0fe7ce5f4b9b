/*
 * Loads the sheets named by a sprite's animation set and hands the textures to the sprite, in
 * place of those it held.
 */
#include "game/sprites/held_sheets.h"

#include "game/paths/paths.h"
#include "game/res/resources.h"
#include "game/sprites/sprite.h"
#include "game/sprites/sprite_animation_set.h"

namespace pollimo::sprites {

void holdSheetTextures(Sprite& sprite) {
    const SpriteAnimationSet* set = sprite.getAnimationSet();
    if (!set) {
        return;
    }
    sprite.clearHandles();
    for (const auto& [name, animation] : set->all()) {
        if (!animation.sheet.empty()) {
            // A sheet that fails to load is skipped and the remaining ones are still held.
            if (auto texture = res::loadTexture(paths::getSpritesPath() + animation.sheet)) {
                sprite.addHandle(std::move(texture));
            }
        }
    }
}

}  // namespace pollimo::sprites
