/*
 * Holds the "Rewind" filter and its noise image; setConstants binds the image and
 * setFrameParameters sends speed, so speed may change from frame to frame. Without a compiled
 * effect both do nothing.
 */
#include "game/effects/rewind_effect.h"

#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"
#include "game/effects/world_effect.h"
#include "game/paths/paths.h"

namespace pollimo::effects {

RewindEffect::RewindEffect() {
    filter = createPostprocessFilter("Rewind");
    noiseImage = kx::engine::renderer::TextureCache::getFromFile(paths::getBasePath() +
                                                                 "fx/shaders/noise_rgb.png");
}

RewindEffect::~RewindEffect() = default;

void RewindEffect::setConstants() {
    if (kx::d3dx9::Effect* fx = effectOf(filter.get())) {
        // A missing image binds null, and the effect still runs with its speed.
        fx->setTexture("Noise2D", noiseImage ? noiseImage->texture : nullptr);
    }
}

void RewindEffect::setFrameParameters() {
    if (kx::d3dx9::Effect* fx = effectOf(filter.get())) {
        fx->setFloat("speed", speed);
    }
}

}  // namespace pollimo::effects
