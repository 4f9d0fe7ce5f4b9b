// Particle tests: a real device (textures and quad buffers need one), a data
// folder with the tests' own textures and effect files, the manager, and the
// default random generator seeded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/math/random.h"
#include "engine/asset_id.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/etx/etx_writer.h"

namespace kx::engine::particles::test {

constexpr u32 kSeed = 20261231;

class ParticleTest : public renderer::test::AssetRendererTest {
protected:
    explicit ParticleTest(bool scaleForces = true) : scaleForces_(scaleForces) {}

    void SetUp() override {
        AssetRendererTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ParticleEffectManager::createInstance(scaleForces_);
        ParticleEmitter::useTextureFiles = false;
        math::Random::getStatic().setSeed(kSeed);
        // 64 x 32 white, an atlas of 32-pixel frames (4 x 2) and a strip too
        // low for one frame.
        writeTexture("spark", "textures.fx", 64, 32, 0xFFFFFFFF);
        writeTexture("atlas", "textures.fx", 128, 64, 0xFFFFFFFF);
        writeTexture("strip", "textures.fx", 256, 32, 0xFFFFFFFF);
    }
    void TearDown() override {
        ParticleEffectManager::destroyInstance();
        AssetRendererTest::TearDown();
    }

    void writeTexture(const std::string& name, const std::string& ns, u32 w, u32 h, u32 argb) {
        files_.writeAsset(name, ns, AssetType::Texture,
                          tools::etx::makeTextureEtx(tools::etx::encodePng(
                              std::vector<u32>(size_t(w) * h, argb), w, h, true)));
    }
    void writeText(const std::string& path, const std::string& text) {
        files_.writeFile(path, std::vector<u8>(text.begin(), text.end()));
    }

public:
    // A burst of one long-lived point particle of size 1 from the white texture.
    static ParticleEmitterSettings basic() {
        ParticleEmitterSettings s;
        s.maxParticles = 100;
        s.textureName = "fx/spark.png";
        s.emissionType = ParticleEmitterSettings::Burst;
        s.emissionParticles = 1;
        s.emissionShape = 2;
        s.lifeMin = s.lifeMax = 100;
        s.sizeMinStart = s.sizeMaxStart = s.sizeMinEnd = s.sizeMaxEnd = 8;
        return s;
    }

protected:
    ParticleEffectManager& manager() { return *ParticleEffectManager::instance; }

    bool scaleForces_;
};

}  // namespace kx::engine::particles::test
