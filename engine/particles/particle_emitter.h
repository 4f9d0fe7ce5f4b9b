// One emitter of a particle effect: spawns particles at its origin, moves,
// grows, colours and animates them, and draws them as one batch of quads.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/vector.h"
#include "engine/particles/particle_emitter_settings.h"
#include "engine/quads/quad_buffer.h"
#include "engine/scene2d/scene2d.h"

namespace kx::engine::renderer {
class Texture;
}

namespace kx::engine::particles {

struct Particle {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;
    float life = 0.0f;
    float size = 0.0f;
    float scaleX = 0.0f, scaleY = 0.0f, scaleZ = 1.0f;
    float weight = 0.0f;
    float rotation = 0.0f;  // radians
    u32 color = 0xFFFFFFFF;
    float initialLife = 0.0f;
    float sizeStart = 0.0f, sizeEnd = 0.0f;
    float weightStart = 0.0f, weightEnd = 0.0f;
    float rotationSpeed = 0.0f;  // radians per second
    u32 animation = 0;
    s32 frame = 0;
    float frameTimer = 0.0f;
    float textureU = 0.0f, textureV = 0.0f;
    u32 startColor = 0xFFFFFFFF, endColor = 0xFFFFFFFF;
};

class ParticleEmitter : public scene2d::Scene2D {
public:
    explicit ParticleEmitter(const std::string& effectName);
    ~ParticleEmitter() override;

    // The emission origin, not the scene position.
    math::Vector3 getPosition() const override { return origin; }
    void update(float dt) override;
    void render() override;
    float getHeight() const override { return settings.rectMaxY; }
    float getWidth() const override { return settings.rectMaxX; }

    // Copies the settings and makes the emitter drawable; false without a texture.
    bool setup(const ParticleEmitterSettings& s);
    void restart();
    void kill();
    void preGenerate();
    void emit(s32 count);
    void emitParticle();

    u32 getParticleCount() const { return u32(particles.size()); }
    s32 getRenderGroup() const { return settings.renderGroup; }
    const ParticleEmitterSettings& getSettings() const { return settings; }
    const std::list<Particle>& getParticles() const { return particles; }
    const std::string& getEffectName() const { return effectName; }
    const std::shared_ptr<renderer::QuadBuffer>& getQuads() const { return quads; }

    // Each byte a + (b - a) t, truncated toward zero.
    static u32 lerpColor(u32 a, u32 b, float t);

    // Textures by file path instead of by asset name; set once at start-up.
    static bool useTextureFiles;

    bool emitting = false;
    bool preGenerating = false;
    math::Vector3 origin;

private:
    std::shared_ptr<renderer::Texture> findTexture() const;
    // Advances a particle's frame by its timer, within its animation.
    void stepFrames(Particle& p) const;
    void setTextureOffset(Particle& p) const;
    void buildQuad(const Particle& p, renderer::BatchQuad& quad) const;

    std::shared_ptr<renderer::QuadBuffer> quads;
    std::string effectName;
    float emitTime = 0.0f;
    float emitElapsed = 0.0f;
    ParticleEmitterSettings settings;
    std::list<Particle> particles;
    std::vector<renderer::BatchQuad> stepQuads_;  // reused between updates
};

}  // namespace kx::engine::particles
