// A layer of the level's sprites, drawn in the order they were added; the
// layer does not own them.
#pragma once

#include <vector>

#include "game/gamelayers/game_layer.h"

namespace pollimo::sprites {
class Renderable;
}

namespace pollimo::gamelayers {

class SpriteLayer : public GameLayer {
public:
    // Null is ignored; a sprite may be added twice (and is then drawn twice).
    void add(sprites::Renderable* renderable);
    // The first occurrence; nothing when it is not in the layer.
    void remove(sprites::Renderable* renderable);
    void render() override;
    void setSmoothing(bool on);

    std::vector<sprites::Renderable*> renderables;
};

}  // namespace pollimo::gamelayers
