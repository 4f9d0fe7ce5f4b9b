// One of the four arrows at the screen edges while the player looks around the
// level; its state is its direction.
#pragma once

#include "game/sprites/sprite.h"

namespace pollimo::sprites {

class ArrowSprite : public Sprite {
public:
    enum Direction : s32 { Up = 0, Down = 1, Left = 2, Right = 3 };

    ArrowSprite();

    void loadAnimations() override;
    bool update() override;

    // "arrow_up", "arrow_down", "arrow_left", "arrow_right"; "" for another state.
    static const char* animationName(s32 direction);
};

}  // namespace pollimo::sprites
