// Five curves that give an animated texture matrix: scale u and v, rotation in
// degrees, offset u and v.
#pragma once

#include <array>
#include <memory>

#include "core/math/matrix44.h"
#include "engine/animation/hermite_float_controller.h"

namespace kx::engine::animation {

class TexMatrixController {
public:
    enum Channel { ScaleU, ScaleV, Rotation, OffsetU, OffsetV, ChannelCount };

    void evaluate(float t, math::Matrix44& out) const;
    void load(fs::File& file, code::ErrorStatus* parent);

    std::array<std::shared_ptr<HermiteFloatController>, ChannelCount> curves;
};

}  // namespace kx::engine::animation
