// Anything that has a world position: what a particle effect can follow.
#pragma once

#include "core/math/vector.h"

namespace kx::engine::particles {

class WorldObject {
public:
    WorldObject() = default;
    WorldObject(const WorldObject&) = default;
    WorldObject& operator=(const WorldObject&) = default;
    // Effects that follow the object stop following it, so that none keeps a
    // pointer to an object that has gone.
    virtual ~WorldObject();

    virtual math::Vector3 getPosition() const = 0;
};

}  // namespace kx::engine::particles
