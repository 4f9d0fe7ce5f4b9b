// Fuzz entry point for particle effect files in both forms (text first is XML, anything
// else the binary form): read over the shipped textures, started, and run through
// pre-generation, bursts, rates and deaths. Needs SDL's offscreen video driver.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "tests/support/fuzz/fuzz_support.h"
#include "tools/trigger/trigger_writer.h"

namespace {

using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;
using kx::engine::particles::ParticleEmitterSettings;

// Made once in LLVMFuzzerInitialize and kept for the whole process, as the inputs reuse it.
kx::fuzz::DataFileSystem* files = nullptr;

// Lives of 0.5 to 2 seconds are short enough for particles to die within the updates of one run.
ParticleEmitterSettings seedRecord(kx::s32 type, const char* texture) {
    ParticleEmitterSettings s;
    s.maxParticles = 40;
    s.textureName = texture;
    s.emissionType = type;
    s.emissionParticles = 20;
    s.emissionLifetime = 1;
    s.lifeMin = 0.5f;
    s.lifeMax = 2;
    s.preGenTime = 1;
    s.preGenStep = 0.1f;
    s.sizeMinStart = s.sizeMaxStart = 4;
    s.colorEnabled = true;
    s.fadeIn = s.fadeOut = 0.25f;
    s.frameSize = 16;
    s.animations.push_back({0, 3, 0.1f, 0});
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Without a renderer no input could be tested, so the process stops at once.
    if (!kx::fuzz::openRenderer()) {
        __builtin_trap();
    }
    files = new kx::fuzz::DataFileSystem(0);
    kx::engine::particles::ParticleEmitter::useTextureFiles = true;
    // One record for each of the emission types 0, 1 and 2, so the seeds reach their separate
    // paths from the start.
    const kx::tools::trigger::EffectFile effect{
        "seed",
        50,
        {seedRecord(0, "particles/star.png"), seedRecord(1, "particles/puff.png"),
         seedRecord(2, "particles/star.png")}};
    kx::fuzz::addSeed("effect.trigger", kx::tools::trigger::writeTrigger(effect));
    const std::string xml = kx::tools::trigger::writeXml(effect);
    kx::fuzz::addSeed("effect.xml", std::vector<kx::u8>(xml.begin(), xml.end()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    files->forgetFetched();
    // The size is tested first because an empty input has no byte to read; it goes to the binary
    // reader.
    const bool xml = size > 0 && (data[0] == '<' || data[0] == ' ' || data[0] == '\n');
    const char* path = xml ? "fx/particles/fuzz.xml" : "fx/particles/fuzz.trigger";
    files->put(path, std::vector<kx::u8>(data, data + size));
    // The input's length picks the force mode, so both modes get exercised without spending a byte
    // of the file on it.
    ParticleEffectManager::createInstance(size % 2 == 0);
    {
        // The inner block destroys the effect before the manager is destroyed below.
        ParticleEffect effect(nullptr, 1);
        if (xml ? effect.loadXml(path) : effect.loadBinary(path)) {
            effect.setPosition(10, 20, 0);
            effect.setState(ParticleEffect::Start);
            // A step of 0 tests updates without progress, and 30 seconds outlasts the seeds'
            // longest life of 2.
            for (float dt : {0.0f, 0.016f, 0.25f, 1.0f, 30.0f}) {
                effect.update(dt);
            }
            effect.setState(ParticleEffect::StopEmitting);
            effect.update(0.016f);
            // Starting again after a stop, while particles may still be alive, tests reuse of the
            // emitters before the kill.
            effect.setState(ParticleEffect::Start);
            effect.update(0.016f);
            effect.setState(ParticleEffect::Kill);
        }
    }
    ParticleEffectManager::destroyInstance();
    return 0;
}
