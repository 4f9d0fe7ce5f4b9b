// World 4: the level seen through water, wobbling softly as through bubbles.
#pragma once

#include "game/effects/world_effect.h"

namespace pollimo::effects {

class BubbleEffect : public WorldEffect {
public:
    BubbleEffect();
    void setParameters() override;

    // How far towards the refracted image the picture moves.
    float lerpFactor = 0.4f;
};

}  // namespace pollimo::effects
