/*
 * Sets up the "CreepyCastle" look with a noise scale taken from the screen size, and binds as
 * "Mask" the image that renderMask draws.
 */
#include "game/effects/castle_effect.h"

#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"

namespace pollimo::effects {

CastleEffect::CastleEffect() {
    setLook({"CreepyCastle", 0.005f, {1.0f, 1.0f}, {0.0f, 0.1f, 0.01f}, "Random3D"});
    // Has to follow setLook, which writes 1 x 1 into noiseScale; without a renderer that value
    // stays.
    scaleNoiseToScreen();
}

void CastleEffect::scaleNoiseToScreen() {
    if (const auto* renderer = kx::engine::renderer::Renderer::getInstance()) {
        noiseScale[0] = float(renderer->getScreenWidth()) / 200.0f;
        noiseScale[1] = float(renderer->getScreenHeight()) / 200.0f;
    }
}

void CastleEffect::setParameters() {
    // Comes before the base call, which sends noiseScale: 1280 x 720 gives 6.4 x 3.6.
    scaleNoiseToScreen();
    WorldEffect::setParameters();
    if (kx::d3dx9::Effect* fx = shaderEffect()) {
        const auto texture = mask.getTexture();
        fx->setTexture("Mask", texture ? texture->texture : nullptr);
    }
}

void CastleEffect::renderMask(const gamelayers::GameLayerList& layers) {
    mask.render(layers, 2);
}

}  // namespace pollimo::effects
