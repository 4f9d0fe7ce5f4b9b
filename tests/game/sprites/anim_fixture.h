// Animation sets for sprite tests, written by the .anim compiler's writer.
#pragma once

#include <string>

#include "game/sprites/sprite_animation_set.h"
#include "tools/anim/anim_writer.h"

namespace pollimo::sprites::test {

namespace at = pollimo::tools::anim;

// A set read the way the game reads it.
inline SpriteAnimationSet readSet(const at::AnimSet& source) {
    SpriteAnimationSet set;
    const auto bytes = at::writeAnimSet(source);
    set.parse(bytes.data(), static_cast<kx::u32>(bytes.size()));
    return set;
}

inline at::AnimSet compiled(const std::string& text) {
    at::AnimSet set;
    std::string error;
    if (!at::parseAnimText(text, set, error)) {
        ADD_FAILURE() << error;
    }
    return set;
}

}  // namespace pollimo::sprites::test
