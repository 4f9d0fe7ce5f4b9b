// A fog record of a scene: its id, as materials name it, and curves for its
// colour and range.
#pragma once

#include <memory>

#include "core/math/color.h"
#include "engine/animation/hermite_float_controller.h"

namespace kx::engine::scene {

class Fog {
public:
    // False only when the kind or the id cannot be read.
    bool load(fs::File& file);
    math::ColorRGBA getColour() const;
    float getNear() const;
    float getFar() const;

    u32 kind = 0;
    s32 fogId = 0;
    std::shared_ptr<animation::HermiteFloatController> red, green, blue, nearCurve, farCurve;
};

}  // namespace kx::engine::scene
