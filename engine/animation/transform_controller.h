// Nine curves that give a node's translation, rotation (radians) and scale.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "core/math/matrix44.h"
#include "engine/animation/hermite_float_controller.h"

namespace kx::engine::animation {

class TransformController {
public:
    enum Channel { TX, TY, TZ, RX, RY, RZ, SX, SY, SZ, ChannelCount };

    // S x R x T at time t; the identity without a translation-x curve.
    void evaluate(float t, math::Matrix44& out) const;
    // The nine curve records in channel order, then the duration.
    void load(fs::File& file, code::ErrorStatus* parent);

    std::array<std::shared_ptr<HermiteFloatController>, ChannelCount> curves;
    float duration = 0;
};

// The rotation about x, then y, then z, in the form the scene objects use.
math::Matrix44 rotationXYZ(float rx, float ry, float rz);

// A curve's value, or the fallback for a channel that was never loaded.
inline float curveValue(const std::shared_ptr<HermiteFloatController>& curve, float t,
                        float fallback) {
    return curve ? curve->evaluate(t) : fallback;
}

// Fresh curves, each read from its record in order; false, with nothing read,
// when parent has failed already.
template <size_t N>
bool loadCurves(std::array<std::shared_ptr<HermiteFloatController>, N>& curves, fs::File& file,
                code::ErrorStatus* parent) {
    if (parent != nullptr && parent->hasError()) {
        return false;
    }
    for (auto& curve : curves) {
        curve = std::make_shared<HermiteFloatController>();
        curve->load(file, parent);
    }
    return true;
}

}  // namespace kx::engine::animation
