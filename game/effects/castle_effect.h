// World 2: candle-lit gloom with grain and flicker; the lights (the overlays
// of the last two layers, drawn into the mask) glow warm.
#pragma once

#include "game/effects/layer_mask.h"
#include "game/effects/world_effect.h"

namespace pollimo::effects {

class CastleEffect : public WorldEffect {
public:
    CastleEffect();
    // The grain follows the screen size of the moment it is enabled.
    void setParameters() override;
    void renderMask(const gamelayers::GameLayerList& layers) override;

    LayerMask mask;

private:
    void scaleNoiseToScreen();
};

}  // namespace pollimo::effects
