/*
 * Draws its group through the shared particle manager, and nothing while the layer is hidden or no
 * manager exists.
 */
#include "game/gamelayers/particles_layer.h"

#include "engine/particles/particle_effect_manager.h"

namespace pollimo::gamelayers {

void ParticlesLayer::render() {
    auto* manager = kx::engine::particles::ParticleEffectManager::instance;
    if (visible && manager != nullptr) {
        manager->render(group);
    }
}

}  // namespace pollimo::gamelayers
