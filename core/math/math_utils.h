// Vector transforms, the texture matrix, fast square roots and small integer
// helpers.
#pragma once

#include "core/code/types.h"
#include "core/math/matrix44.h"
#include "core/math/vector.h"

namespace kx::math {

// (v, 1) x m; the resulting w is dropped, not divided by.
Vector3 transform(const Vector3& v, const Matrix44& m);

// Scale, rotation in degrees and offset of texture coordinates, turning
// about the texture's centre.
Matrix44 makeTextureMatrix(float scaleU, float scaleV, float degrees, float offsetU, float offsetV);

// Square roots of non-negative values by the inverse-square-root estimate
// with three refinement steps; 0 gives 0.
float fastSqrt(float x);
double fastSqrt(double x);

// Leading zero bits; 32 for 0.
s32 countLeadingZeros(u32 value);

// Below min becomes min, else above max becomes max.
template <typename T>
void clamp(T& value, const T& min, const T& max) {
    if (value < min) {
        value = min;
    } else if (value > max) {
        value = max;
    }
}

}  // namespace kx::math
