// The animations of one sprite kind, read from its .anim file.
#pragma once

#include <map>
#include <string>

#include "game/common/types.h"
#include "game/sprites/sprite_animation.h"

namespace pollimo::sprites {

class SpriteAnimationSet {
public:
    // False when the file cannot be read, is too short for a count or holds no
    // animation; the set then keeps what it had.
    bool load(const std::string& path);
    bool parse(const u8* data, u32 size);

    const SpriteAnimation* find(const std::string& name) const;
    void clear() { animations_.clear(); }
    s32 size() const { return static_cast<s32>(animations_.size()); }
    const std::map<std::string, SpriteAnimation>& all() const { return animations_; }

private:
    std::map<std::string, SpriteAnimation> animations_;
};

}  // namespace pollimo::sprites
