/*
 * Runs the "ForestFalls" look through WorldEffect and adds a mask, drawn by renderMask and bound
 * by setParameters.
 */
#include "game/effects/forest_effect.h"

#include "engine/renderer/texture.h"

namespace pollimo::effects {

ForestEffect::ForestEffect() {
    setLook({"ForestFalls", 0.008f, {1.0f, 1.0f}, {0.0f, 0.5f, 0.3f}, "NoiseVolume"});
}

void ForestEffect::setParameters() {
    WorldEffect::setParameters();
    if (kx::d3dx9::Effect* fx = shaderEffect()) {
        const auto texture = mask.getTexture();
        // Null when the mask has no target, so no earlier texture stays bound in the shared
        // shader.
        fx->setTexture("Mask", texture ? texture->texture : nullptr);
    }
}

void ForestEffect::renderMask(const gamelayers::GameLayerList& layers) {
    mask.render(layers, 1);
}

}  // namespace pollimo::effects
