/*
 * Samples five curves at one time and builds a texture matrix from the values.
 */
#include "engine/animation/tex_matrix_controller.h"

#include "core/math/math_utils.h"
#include "engine/animation/transform_controller.h"

namespace kx::engine::animation {

void TexMatrixController::evaluate(float t, math::Matrix44& out) const {
    // Missing scale curves count as 1 and the others as 0, so an unloaded controller asks for no
    // scaling, turn or shift.
    out = math::makeTextureMatrix(
        curveValue(curves[ScaleU], t, 1), curveValue(curves[ScaleV], t, 1),
        curveValue(curves[Rotation], t, 0), curveValue(curves[OffsetU], t, 0),
        curveValue(curves[OffsetV], t, 0));
}

void TexMatrixController::load(fs::File& file, code::ErrorStatus* parent) {
    loadCurves(curves, file, parent);
}

}  // namespace kx::engine::animation
