/*
 * Gives WorldEffect the "BubbleBarrage" look and sends lerpFactor along with the setParameters
 * values, not the per-frame ones.
 */
#include "game/effects/bubble_effect.h"

namespace pollimo::effects {

BubbleEffect::BubbleEffect() {
    setLook({"BubbleBarrage", 0.008f, {10.0f, 10.0f}, {0.0f, 0.4f, 0.03f}, "NoiseVolume"});
}

void BubbleEffect::setParameters() {
    WorldEffect::setParameters();
    if (kx::d3dx9::Effect* fx = shaderEffect()) {
        fx->setFloat("lerpFactor", lerpFactor);
    }
}

}  // namespace pollimo::effects
