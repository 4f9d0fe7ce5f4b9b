// Writers of particle effect files: the little-endian ".trigger" form and the
// XML form, from the same settings records (colours as r, g, b, a).
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"
#include "engine/particles/particle_emitter_settings.h"

namespace kx::tools::trigger {

struct EffectFile {
    std::string name;
    // -1: no budget (the XML form then has no "max_particles").
    s32 budget = -1;
    std::vector<engine::particles::ParticleEmitterSettings> emitters;
};

std::vector<u8> writeTrigger(const EffectFile& effect);

// The XML form of the same effect. The rectangle is written by its maximum
// (the readers make it symmetric), the offset y negated, the frame time as a rate.
std::string writeXml(const EffectFile& effect);

}  // namespace kx::tools::trigger
