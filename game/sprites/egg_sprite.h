// A collectable egg: idles, wiggles now and then, and is taken when the hero
// touches it. Its cells carry the egg mark while it is there.
#pragma once

#include "game/common/types.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class EggSprite : public Sprite {
public:
    enum State : s32 { IdleState = 0, Wiggling = 1, Collected = 2 };

    explicit EggSprite(game::LevelServices* level);

    void loadAnimations() override;
    bool update() override;
    void setState(s32 state);

private:
    void collectTest();

    game::LevelServices* level_;
    bool startingWiggle_ = false;
};

}  // namespace pollimo::sprites
