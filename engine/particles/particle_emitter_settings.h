// One emitter of an effect file: what it spawns, how particles move, grow,
// colour and animate, and how they are drawn.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::engine::particles {

struct FrameAnimation {
    enum Mode : s32 { Loop = 0, Stretch = 1, Once = 2, PingPong = 3 };

    s16 start = 0;
    s16 end = 0;
    float frameTime = 0.0f;  // seconds per frame
    s32 mode = Loop;
};

struct ParticleEmitterSettings {
    enum EmissionType : s32 { Burst = 0, Continuous = 1, Timed = 2 };
    enum EmissionShape : s32 { Circle = 0, Rectangle = 1 };

    s16 maxParticles = 0;
    s16 renderGroup = 0;
    float offsetX = 0.0f, offsetY = 0.0f;
    float aspect = 0.0f;
    std::string textureName;
    bool colorEnabled = false;
    bool frameAnimated = false;
    s16 frameSize = 0;
    s16 frameColumns = 0, frameRows = 0;
    float frameWidth = 0.0f, frameHeight = 0.0f;
    std::vector<FrameAnimation> animations;
    float forceMinX = 0.0f, forceMaxX = 0.0f, forceMinY = 0.0f, forceMaxY = 0.0f;
    float velocityMinX = 0.0f, velocityMaxX = 0.0f, velocityMinY = 0.0f, velocityMaxY = 0.0f;
    s32 blendMode = 0;
    s32 emissionType = Burst;
    float emissionParticles = 0.0f;
    float emissionLifetime = 0.0f;
    s32 emissionShape = Circle;
    float emissionRadius = 0.0f;
    float rectMinX = 0.0f, rectMaxX = 0.0f, rectMinY = 0.0f, rectMaxY = 0.0f;
    float preGenTime = 0.0f, preGenStep = 0.0f;
    float lifeMin = 0.0f, lifeMax = 0.0f;
    float sizeMinStart = 0.0f, sizeMaxStart = 0.0f, sizeMinEnd = 0.0f, sizeMaxEnd = 0.0f;
    float weightMinStart = 0.0f, weightMaxStart = 0.0f, weightMinEnd = 0.0f, weightMaxEnd = 0.0f;
    float rotationMinStart = 0.0f, rotationMaxStart = 0.0f;
    float rotationMinSpeed = 0.0f, rotationMaxSpeed = 0.0f;
    s16 frameMinStart = 0, frameMaxStart = 0;
    // Read as r, g, b, a; in D3DCOLOR byte order (b, g, r, a) once the effect
    // has scaled the record.
    u8 minStartColor[4] = {255, 255, 255, 255};
    u8 maxStartColor[4] = {255, 255, 255, 255};
    u8 minEndColor[4] = {255, 255, 255, 255};
    u8 maxEndColor[4] = {255, 255, 255, 255};
    float fadeIn = 0.0f;   // fraction of the life
    float fadeOut = 0.0f;  // seconds of remaining life

    // The record an XML "ParticleEmitter" element starts from: every colour
    // byte 0 as well.
    static ParticleEmitterSettings zeroed() {
        ParticleEmitterSettings s;
        for (u8* c : {s.minStartColor, s.maxStartColor, s.minEndColor, s.maxEndColor}) {
            c[0] = c[1] = c[2] = c[3] = 0;
        }
        return s;
    }
};

}  // namespace kx::engine::particles
