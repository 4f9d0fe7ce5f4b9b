// The short-lived sprite that shows a bridge piece being built; when its
// animation ends the piece is in the level and the builder goes.
#pragma once

#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class BridgeBuilder : public Sprite {
public:
    explicit BridgeBuilder(game::LevelServices* level);

    void loadAnimations() override;
    bool update() override;

private:
    game::LevelServices* level_;
};

}  // namespace pollimo::sprites
