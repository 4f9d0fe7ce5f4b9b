/*
 * Walks a cell along the direction codes of the stored path and carries a particle effect with it.
 * start sets the cell, each step reads one code and moves on, and a code of 0 stops the emission.
 * The effect lives in the particle manager, so effect() asks whether it still exists before each
 * use.
 */
#include "game/game/path_tracer.h"

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "game/paths/paths.h"

namespace pollimo::game {

using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;

PathTracer::PathTracer(PathGrid* grid) : grid_(grid) {
    if (ParticleEffectManager::instance != nullptr) {
        effect_ = ParticleEffectManager::instance->createEffect(
            paths::getBasePath() + "fx/particles/effects/trace.xml", this, 1.0f, 0xFFFFFFFFu);
    }
}

PathTracer::~PathTracer() = default;

ParticleEffect* PathTracer::effect() const {
    const ParticleEffectManager* manager = ParticleEffectManager::instance;
    return manager != nullptr && manager->containsEffect(effect_) ? effect_ : nullptr;
}

void PathTracer::setEffectState(s32 state) const {
    if (ParticleEffect* e = effect()) {
        e->setState(state);
    }
}

void PathTracer::start(s32 x, s32 y) {
    if (active_) {
        setEffectState(ParticleEffect::StopEmitting);
    }
    active_ = true;
    cell_ = {x, y};
    steps_ = 1;
}

void PathTracer::stop() {
    active_ = false;
    setEffectState(ParticleEffect::StopEmitting);
}

void PathTracer::step() {
    if (!active_) {
        return;
    }
    // steps_ is 1 just after start, so emission begins with the first step, once the cell is set.
    if (steps_ == 1) {
        setEffectState(ParticleEffect::Start);
    }
    ++steps_;
    // Reading without consume leaves the path in place for the hero. LongPath is masked off
    // because the table below lists bare directions, and with it the target's code would not be 0.
    const u16 code = grid_->getDirection(cell_.x, cell_.y, false) & ~LongPath;
    if (code == 0) {
        stop();
        return;
    }
    static constexpr struct {
        u16 code;
        s32 dx;
        s32 dy;
    } moves[] = {{DirUp, 0, -1},  {DirUp | DirRight, 1, -1}, {DirRight, 1, 0},
                 {DirDown, 0, 1}, {DirUp | DirLeft, -1, -1}, {DirLeft, -1, 0}};
    // A code no path holds leaves the trail where it is.
    for (const auto& m : moves) {
        if (m.code == code) {
            cell_.x += m.dx;
            cell_.y += m.dy;
            return;
        }
    }
}

// Cell (4, 2) gives (160, -96, 0): one cell in from the corner, with y negated.
kx::math::Vector3 PathTracer::getPosition() const {
    return {static_cast<float>((cell_.x + 1) * 32), static_cast<float>(-(cell_.y + 1) * 32), 0.0f};
}

}  // namespace pollimo::game
