// A particle trail that runs along the found path, one cell per step, so the
// player sees where the hero is about to go.
#pragma once

#include "core/math/vector.h"
#include "engine/particles/world_object.h"
#include "game/common/types.h"
#include "game/game/path_grid.h"

namespace kx::engine::particles {
class ParticleEffect;
}

namespace pollimo::game {

class PathTracer : public kx::engine::particles::WorldObject {
public:
    explicit PathTracer(PathGrid* grid);
    ~PathTracer() override;

    void start(s32 x, s32 y);
    void stop();
    void step();

    // The centre of the 2 x 2 block at the current cell, in world coordinates.
    kx::math::Vector3 getPosition() const override;

    bool isActive() const { return active_; }
    kx::math::Point2 getCell() const { return cell_; }

private:
    // Null when there is none, or when the effects were cleared under us.
    kx::engine::particles::ParticleEffect* effect() const;
    void setEffectState(s32 state) const;

    PathGrid* grid_;
    kx::math::Point2 cell_;
    bool active_ = false;
    s32 steps_ = 0;
    kx::engine::particles::ParticleEffect* effect_ = nullptr;
};

}  // namespace pollimo::game
