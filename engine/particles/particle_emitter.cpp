#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/fs/fs.h"
#include "core/math/random.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_textures.h"
#include "engine/quads/quad_buffer.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"

namespace kx::engine::particles {
namespace {

constexpr float kDegreesToRadians = 0.01745329f;
// More pending frame steps than this are taken in one go rather than one by one.
constexpr float kFrameStepsByLoop = 4096.0f;
// Pre-generation runs about 250 steps; rounding may add one. Past this bound
// the step no longer wears the time down (a denormal time over 250 is 0).
constexpr s32 kMaxPreGenSteps = 256;
// Draws of a life that make no particle, per place in the emitter, before an
// emission gives up: a life range that (almost) never yields a living
// particle must not spin through a huge grant.
constexpr s32 kLifelessDrawsPerSlot = 16;

float drawRange(float lo, float hi) {
    return lo + (hi - lo) * math::randomUnit();
}

u32 packColor(const u8 bytes[4]) {
    u32 v;
    std::memcpy(&v, bytes, 4);
    return v;
}

// A colour byte from a float, NaN included (it gives 0).
u32 toByte(float v) {
    return v > 0.0f ? (v < 255.0f ? u32(v) : 255u) : 0u;
}

u32 withAlpha(u32 color, u32 alpha) {
    return (color & 0x00FFFFFFu) | (alpha << 24);
}

// A count from a float, clamped into s32 so that an absurd rate or step
// cannot overflow the conversion.
s32 clampedCount(double v) {
    if (!(v > 0.0)) {
        return 0;
    }
    return v >= 2147483647.0 ? 2147483647 : s32(v);
}

bool scaleForces() {
    const ParticleEffectManager* m = ParticleEffectManager::instance;
    return m != nullptr && m->scaleForcesByFrameRate;
}

s32 takeBudget(const std::string& name, s32 wanted) {
    ParticleEffectManager* m = ParticleEffectManager::instance;
    return m != nullptr ? m->takeBudget(name, wanted) : wanted;
}

void returnBudget(const std::string& name, s32 count) {
    if (ParticleEffectManager* m = ParticleEffectManager::instance) {
        m->returnBudget(name, count);
    }
}

}  // namespace

bool ParticleEmitter::useTextureFiles = false;

ParticleEmitter::ParticleEmitter(const std::string& name) : effectName(name) {}

ParticleEmitter::~ParticleEmitter() = default;

u32 ParticleEmitter::lerpColor(u32 a, u32 b, float t) {
    u32 out = 0;
    for (u32 shift = 0; shift < 32; shift += 8) {
        const float x = float((a >> shift) & 0xFF);
        const float y = float((b >> shift) & 0xFF);
        // Bytes stay bytes whatever t is, NaN too.
        out |= toByte(x + (y - x) * t) << shift;
    }
    return out;
}

bool ParticleEmitter::setup(const ParticleEmitterSettings& s) {
    settings = s;
    const std::shared_ptr<renderer::Texture> texture =
        findParticleTexture(settings.textureName, useTextureFiles);
    if (!texture) {
        return false;
    }
    const u32 w = texture->getWidth();
    const u32 h = texture->getHeight();
    const s32 frameSize = settings.frameSize;
    // A frame must fit the texture both ways, or there is no whole frame to show.
    settings.frameAnimated = frameSize > 0 && u32(frameSize) < w && u32(frameSize) <= h;
    if (!settings.frameAnimated) {
        settings.frameSize = s16(std::min<u32>(w, 32767));
    }
    texture->setAddressMode(0, 0);
    settings.aspect = settings.frameAnimated || w == 0 ? 1.0f : float(h) / float(w);
    settings.sizeMinStart *= 0.125f;
    settings.sizeMaxStart *= 0.125f;
    settings.sizeMinEnd *= 0.125f;
    settings.sizeMaxEnd *= 0.125f;
    quads = std::make_shared<renderer::QuadBuffer>(u32(std::max<s32>(settings.maxParticles, 0)),
                                                   texture, settings.colorEnabled ? 1 : 0);
    texture->setFilter(2, 2, 0);
    if (settings.frameAnimated) {
        const u32 fs = u32(settings.frameSize);
        settings.frameColumns = s16(w / fs);
        settings.frameRows = s16(h / fs);
        settings.frameWidth = float(fs) / float(w);
        settings.frameHeight = float(fs) / float(h);
        const s32 frames = s32(settings.frameColumns) * s32(settings.frameRows);
        for (FrameAnimation& a : settings.animations) {
            if (a.end >= frames) {
                a.end = s16(frames - 1);
            }
            // Every frame an animation can reach lies in the atlas.
            a.start = s16(std::clamp<s32>(a.start, 0, frames - 1));
            if (a.end < a.start) {
                a.end = a.start;
            }
        }
    }
    return true;
}

void ParticleEmitter::restart() {
    emitting = true;
    emitTime = 0.0f;
    emitElapsed = 0.0f;
    if (settings.preGenTime > 0.0f) {
        preGenerate();
    }
}

void ParticleEmitter::kill() {
    emitting = false;
    returnBudget(effectName, s32(particles.size()));
    particles.clear();
}

void ParticleEmitter::preGenerate() {
    preGenerating = true;
    // A step of 0 or below would never use up the time.
    if (!(settings.preGenStep > 0.0f) || settings.preGenTime / settings.preGenStep > 250.0f) {
        settings.preGenStep = settings.preGenTime / 250.0f;
    }
    float remaining = settings.preGenTime;
    for (s32 step = 0; remaining > 0.0f && step < kMaxPreGenSteps; ++step) {
        update(settings.preGenStep);
        remaining -= settings.preGenStep;
    }
    preGenerating = false;
}

void ParticleEmitter::emit(s32 count) {
    s32 granted = takeBudget(effectName, std::max(count, 0));
    const size_t limit = size_t(std::max<s16>(settings.maxParticles, 0));
    // No draw from this range can live: nothing to try.
    if (!(std::max(settings.lifeMin, settings.lifeMax) > 0.0f)) {
        return;
    }
    s32 lifeless = 0;
    const s32 maxLifeless = kLifelessDrawsPerSlot * std::max<s32>(s32(limit), 1);
    while (granted > 0 && particles.size() < limit && lifeless < maxLifeless) {
        const size_t before = particles.size();
        emitParticle();
        if (particles.size() == before) {
            ++lifeless;
        }
        --granted;
    }
}

void ParticleEmitter::emitParticle() {
    const ParticleEmitterSettings& s = settings;
    Particle p;
    p.life = drawRange(s.lifeMin, s.lifeMax);
    p.initialLife = p.life;
    // A NaN life would never end; it makes no particle, as a life of 0 does.
    if (!(p.life > 0.0f)) {
        return;
    }
    p.x = origin.x + s.offsetX;
    p.y = origin.y + s.offsetY;
    p.z = origin.z;
    if (s.emissionShape == ParticleEmitterSettings::Rectangle) {
        p.x += drawRange(s.rectMinX, s.rectMaxX);
        p.y += drawRange(s.rectMinY, s.rectMaxY);
    } else if (s.emissionShape == ParticleEmitterSettings::Circle) {
        const float angle = math::randomUnit() * 6.2839f;
        const float r = math::randomUnit() * s.emissionRadius;
        p.x += std::sin(angle) * r;
        p.y += std::cos(angle) * r;
    }
    p.velocityX = drawRange(s.velocityMinX, s.velocityMaxX);
    p.velocityY = drawRange(s.velocityMinY, s.velocityMaxY);
    p.weightStart = drawRange(s.weightMinStart, s.weightMaxStart);
    p.weightEnd = drawRange(s.weightMinEnd, s.weightMaxEnd);
    p.weight = p.weightStart;
    p.rotation = drawRange(s.rotationMinStart, s.rotationMaxStart) * kDegreesToRadians;
    p.rotationSpeed = drawRange(s.rotationMinSpeed, s.rotationMaxSpeed) * kDegreesToRadians;
    p.sizeStart = drawRange(s.sizeMinStart, s.sizeMaxStart);
    p.sizeEnd = drawRange(s.sizeMinEnd, s.sizeMaxEnd);
    p.size = p.sizeStart;
    p.scaleX = p.sizeStart;
    p.scaleY = p.sizeStart * s.aspect;
    p.scaleZ = 1.0f;
    if (s.colorEnabled) {
        p.startColor =
            lerpColor(packColor(s.minStartColor), packColor(s.maxStartColor), math::randomUnit());
        p.endColor =
            lerpColor(packColor(s.minEndColor), packColor(s.maxEndColor), math::randomUnit());
        p.color = s.fadeIn > 0.0f ? withAlpha(p.startColor, 0) : p.startColor;
    } else {
        p.color = p.startColor = p.endColor = 0xFFFFFFFF;
    }
    if (s.frameAnimated) {
        const size_t count = settings.animations.size();
        p.animation = count >= 2 ? math::Random::getStatic().getNext(0xFFFFFFFFu) % u32(count) : 0;
        if (count == 0) {
            // No animation to pick: the particle shows the first frame.
            p.frame = 0;
        } else {
            FrameAnimation& a = settings.animations[p.animation];
            s32 frame;
            if (s.frameMaxStart <= s.frameMinStart) {
                // A reversed range would wrap the draw; it counts as its minimum.
                frame = s32(s.frameMinStart) + a.start;
            } else {
                frame =
                    a.start + s.frameMinStart +
                    s32(math::Random::getStatic().getNext(u32(s.frameMaxStart - s.frameMinStart)));
            }
            if (a.mode == FrameAnimation::Stretch) {
                a.frameTime = a.end > a.start ? p.initialLife / float(a.end - a.start) : 0.0f;
                frame = a.start;
            }
            // A start past the end would count up for ever and leave the atlas.
            p.frame = std::clamp<s32>(frame, a.start, a.end);
        }
        p.frameTimer = 0.0f;
        setTextureOffset(p);
    }
    particles.push_back(p);
}

void ParticleEmitter::setTextureOffset(Particle& p) const {
    const s32 columns = std::max<s32>(settings.frameColumns, 1);
    p.textureU = float(p.frame % columns) * settings.frameWidth;
    p.textureV = float(p.frame / columns) * settings.frameHeight;
}

void ParticleEmitter::stepFrames(Particle& p) const {
    if (p.animation >= settings.animations.size()) {
        return;
    }
    const FrameAnimation& a = settings.animations[p.animation];
    // A frame time of 0 or less (no rate) holds the frame.
    if (!(a.frameTime > 0.0f)) {
        return;
    }
    if (!std::isfinite(p.frameTimer)) {
        // An endless step leaves no place in the animation to count from.
        p.frameTimer = 0.0f;
    } else if (p.frameTimer > a.frameTime * kFrameStepsByLoop) {
        // So many steps that walking them one by one would stall the frame
        // (or never end, once subtracting a frame time no longer changes the
        // timer): take them all at once and keep what is left of a frame.
        const double timer = p.frameTimer, frameTime = a.frameTime;
        const double steps = std::floor(timer / frameTime);
        if (a.mode == FrameAnimation::Loop) {
            const double length = double(s32(a.end) - a.start + 1);
            const double at =
                std::fmod(double(p.frame - a.start) + std::fmod(steps, length), length);
            p.frame = a.start + s32(at);
        } else {
            p.frame = s32(std::min(double(p.frame) + steps, double(a.end)));
        }
        p.frameTimer = float(std::fmod(timer, frameTime));
    }
    while (p.frameTimer > a.frameTime) {
        if (p.frame != a.end) {
            p.frame += 1;
        } else if (a.mode == FrameAnimation::Loop) {
            p.frame = a.start;
        }
        p.frameTimer -= a.frameTime;
    }
}

void ParticleEmitter::update(float dt) {
    ParticleEmitterSettings& s = settings;
    if (emitting) {
        emitTime += dt;
        bool rate = false;
        switch (s.emissionType) {
            case ParticleEmitterSettings::Burst:
                emit(clampedCount(double(std::trunc(s.emissionParticles))));
                emitting = false;
                break;
            case ParticleEmitterSettings::Continuous: rate = true; break;
            case ParticleEmitterSettings::Timed:
                emitElapsed += dt;
                if (emitElapsed > s.emissionLifetime) {
                    emitting = false;
                } else {
                    rate = true;
                }
                break;
            default: break;
        }
        if (rate && s.emissionParticles > 0.0f) {
            const s32 n = clampedCount(double(emitTime * s.emissionParticles));
            emitTime -= float(n) / s.emissionParticles;
            emit(n);
        }
    }

    const bool scale = scaleForces();
    const bool build = !preGenerating;
    if (build) {
        stepQuads_.clear();
    }
    s32 dead = 0;
    for (auto it = particles.begin(); it != particles.end();) {
        Particle& p = *it;
        const float t = 1.0f - p.life / p.initialLife;
        p.size = p.sizeStart + (p.sizeEnd - p.sizeStart) * t;
        p.scaleX = p.size;
        p.scaleY = p.size * s.aspect;
        p.weight = p.weightStart + (p.weightEnd - p.weightStart) * t;
        if (s.colorEnabled) {
            p.color = lerpColor(p.startColor, p.endColor, t);
            u32 alpha = p.color >> 24;
            if (t < s.fadeIn) {
                alpha = toByte(t / s.fadeIn * float(alpha));
            }
            if (p.life < s.fadeOut) {
                alpha = toByte(std::max(p.life, 0.0f) / s.fadeOut * float(alpha));
            }
            p.color = withAlpha(p.color, alpha);
        }
        float fy = drawRange(s.forceMinY, s.forceMaxY);
        float fx = drawRange(s.forceMinX, s.forceMaxX);
        if (scale) {
            fx *= dt * 60.0f;
            fy *= dt * 60.0f;
        }
        p.velocityX += fx * p.weight;
        p.velocityY += fy * p.weight;
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
        p.rotation += p.rotationSpeed * dt;
        if (s.frameAnimated) {
            p.frameTimer += dt;
            stepFrames(p);
            setTextureOffset(p);
        }
        p.life -= dt;
        if (p.life <= 0.0f) {
            it = particles.erase(it);
            ++dead;
            continue;
        }
        if (build) {
            stepQuads_.emplace_back();
            buildQuad(p, stepQuads_.back());
        }
        ++it;
    }
    if (dead > 0) {
        returnBudget(effectName, dead);
    }
    if (build && quads) {
        quads->clear();
        // More live particles than the buffer holds: it draws the ones that fit.
        if (stepQuads_.size() > quads->getCapacity()) {
            stepQuads_.resize(quads->getCapacity());
        }
        quads->setQuads(stepQuads_, 0);
        quads->upload();
    }
}

void ParticleEmitter::buildQuad(const Particle& p, renderer::BatchQuad& q) const {
    static constexpr float kCorners[4][2] = {{-4, -4}, {-4, 4}, {4, -4}, {4, 4}};
    const float c = std::cos(p.rotation);
    const float sn = std::sin(p.rotation);
    // Scale, then rotation about z, then translation, as row vectors.
    const float m00 = p.scaleX * c, m01 = p.scaleX * sn;
    const float m10 = -(p.scaleY * sn), m11 = p.scaleY * c;
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
    if (settings.frameAnimated) {
        left = p.textureU;
        top = p.textureV;
        right = left + settings.frameWidth;
        bottom = top + settings.frameHeight;
    }
    const float us[4] = {left, left, right, right};
    const float vs[4] = {bottom, top, bottom, top};
    const u32 color = settings.colorEnabled ? p.color : 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) {
        renderer::BatchQuad::Vertex& v = q.v[i];
        const float cx = kCorners[i][0], cy = kCorners[i][1];
        v.x = cx * m00 + cy * m10 + p.x;
        v.y = cx * m01 + cy * m11 + p.y;
        v.z = 1.0f + p.z;
        v.colour = color;
        v.u = us[i];
        v.v = vs[i];
    }
}

void ParticleEmitter::render() {
    if (renderer::Renderer* r = renderer::Renderer::getInstance()) {
        r->setBlendMode(settings.blendMode);
    }
    if (quads) {
        quads->render();
    }
}

}  // namespace kx::engine::particles
