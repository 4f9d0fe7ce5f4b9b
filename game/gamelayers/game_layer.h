// One drawn layer of a level: tiles, sprites or a particle group. The level
// draws its layers in order; the world effects draw the overlays of the last
// ones into their masks.
#pragma once

namespace pollimo::gamelayers {

class GameLayer {
public:
    GameLayer() = default;
    virtual ~GameLayer() = default;
    GameLayer(const GameLayer&) = delete;
    GameLayer& operator=(const GameLayer&) = delete;

    virtual void render() = 0;
    virtual void renderOverlay() {}
    virtual void update() {}

    bool visible = true;
};

}  // namespace pollimo::gamelayers
