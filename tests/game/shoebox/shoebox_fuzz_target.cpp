// Fuzz entry point for scenery files: read over the shipped textures and particle
// effects, then run for a few frames. Needs SDL's offscreen video driver.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "game/shoebox/shoebox.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

kx::fuzz::DataFileSystem* files = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!kx::fuzz::openRenderer()) {
        __builtin_trap();
    }
    files = new kx::fuzz::DataFileSystem(0);
    kx::engine::particles::ParticleEmitter::useTextureFiles = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    files->forgetFetched();
    files->put("menu/fuzz_shoebox.xml", std::vector<kx::u8>(data, data + size));
    // A manager per input, so that no budget outlives its input.
    kx::engine::particles::ParticleEffectManager::createInstance(true);
    {
        pollimo::shoebox::Shoebox box;
        if (box.load("menu/fuzz_shoebox.xml", 1024, 576, 1.0f)) {
            for (float dt : {0.0f, 0.016f, 0.5f, 10.0f}) {
                box.update(dt);
            }
            box.centerOn(640, 480);
        }
    }
    kx::engine::particles::ParticleEffectManager::destroyInstance();
    return 0;
}
