/*
 * Binds the "MenuBlur" technique once and sends radius from setFrameParameters, so a new radius
 * needs no new filter.
 */
#include "game/effects/blur_effect.h"

#include "game/effects/world_effect.h"

namespace pollimo::effects {

BlurEffect::BlurEffect() {
    filter = createPostprocessFilter("MenuBlur");
}

BlurEffect::~BlurEffect() = default;

void BlurEffect::setFrameParameters() {
    if (kx::d3dx9::Effect* fx = effectOf(filter.get())) {
        fx->setFloat("radius", radius);
    }
}

}  // namespace pollimo::effects
