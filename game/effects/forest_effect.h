// World 1: light through the leaves, and the waterfalls (the last layer's
// overlay, drawn into the mask) rippling and sparkling.
#pragma once

#include "game/effects/layer_mask.h"
#include "game/effects/world_effect.h"

namespace pollimo::effects {

class ForestEffect : public WorldEffect {
public:
    ForestEffect();
    void setParameters() override;
    void renderMask(const gamelayers::GameLayerList& layers) override;

    LayerMask mask;
};

}  // namespace pollimo::effects
