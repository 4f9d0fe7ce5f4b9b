// What the path cursor needs of the hero: where it is, its state, and a turn
// on the spot towards the pointer.
#pragma once

#include <string>

#include "core/math/vector.h"
#include "game/common/types.h"

namespace pollimo::game {

class PathHero {
public:
    virtual ~PathHero() = default;

    // Top-left corner in level pixels.
    virtual kx::math::Point2 getPixelPosition() const = 0;
    virtual kx::math::Point2 getTilePosition() const = 0;
    virtual s32 getState() const = 0;
    virtual bool mayTurn() const = 0;
    // Clears the movement value, prepares the snap to the tile grid and plays
    // the turn animation in the given state.
    virtual void playTurn(s32 state, const std::string& animation) = 0;
};

}  // namespace pollimo::game
