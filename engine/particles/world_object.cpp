/*
 * Detaches a dying object from the particle effects that follow it.
 */
#include "engine/particles/world_object.h"

#include "engine/particles/particle_effect.h"

namespace kx::engine::particles {

WorldObject::~WorldObject() {
    ParticleEffect::forgetFollowed(this);
}

}  // namespace kx::engine::particles
