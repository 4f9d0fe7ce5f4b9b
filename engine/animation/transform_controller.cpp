/*
 * Builds a node matrix from nine curves sampled at one time, and takes the play length from their
 * keys when they are loaded.
 */
#include "engine/animation/transform_controller.h"

#include <cmath>

namespace kx::engine::animation {

math::Matrix44 rotationXYZ(float rx, float ry, float rz) {
    const double cx = std::cos(double(rx)), sx = std::sin(double(rx));
    const double cy = std::cos(double(ry)), sy = std::sin(double(ry));
    const double cz = std::cos(double(rz)), sz = std::sin(double(rz));
    // Row-vector layout: with only rz set, the first row is (cos rz, sin rz, 0).
    return math::Matrix44(float(cy * cz), float(cy * sz), float(-sy), 0,
                          float(sy * sx * cz - cx * sz), float(sy * sx * sz + cx * cz),
                          float(sx * cy), 0, float(sx * sz + sy * cx * cz),
                          float(sy * cx * sz - sx * cz), float(cx * cy), 0, 0, 0, 0, 1);
}

void TransformController::evaluate(float t, math::Matrix44& out) const {
    out.makeIdentity();
    // loadCurves fills the whole set or none of it, so the x curve stands for all nine.
    if (!curves[TX]) {
        return;
    }
    out.makeTranslation(curves[TX]->evaluate(t), curveValue(curves[TY], t, 0),
                        curveValue(curves[TZ], t, 0));
    // The translation is the right-hand factor, so the rotation does not turn it.
    out = math::Matrix44::multiply(
        rotationXYZ(curveValue(curves[RX], t, 0), curveValue(curves[RY], t, 0),
                    curveValue(curves[RZ], t, 0)),
        out);
    out.scale(curveValue(curves[SX], t, 1), curveValue(curves[SY], t, 1),
              curveValue(curves[SZ], t, 1));
}

void TransformController::load(fs::File& file, code::ErrorStatus* parent) {
    if (!loadCurves(curves, file, parent)) {
        return;
    }
    // Every pointer is set once loadCurves returns true. Duration only grows here: last keys at 30
    // and 45 raise it from 0 to 45.
    for (const auto& curve : curves) {
        const float last = curve->keys.empty() ? 0.0f : curve->keys.back().time;
        if (last > duration) {
            duration = last;
        }
    }
}

}  // namespace kx::engine::animation
