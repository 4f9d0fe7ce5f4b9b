// A layer that draws one render group of the particle-effect manager.
#pragma once

#include "game/common/types.h"
#include "game/gamelayers/game_layer.h"

namespace pollimo::gamelayers {

class ParticlesLayer : public GameLayer {
public:
    explicit ParticlesLayer(s32 group) : group(group) {}
    void render() override;

    s32 group;
};

}  // namespace pollimo::gamelayers
