#include "core/math/math_utils.h"

#include <bit>
#include <cmath>

namespace kx::math {

Vector3 transform(const Vector3& v, const Matrix44& m) {
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

Matrix44 makeTextureMatrix(float scaleU, float scaleV, float degrees, float offsetU,
                           float offsetV) {
    const float angle = static_cast<float>(degrees * 0.01745329052209854);
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    Matrix44 t(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    t.m[0][0] = scaleU * c;
    t.m[0][1] = -scaleV * s;
    t.m[1][0] = scaleU * s;
    t.m[1][1] = scaleV * c;
    t.m[3][0] = scaleU * (0.5f - (s / 2 + c / 2) - offsetU);
    t.m[3][1] = scaleV * (s / 2 - c / 2 - 0.5f + offsetV) + 1.0f;
    t.m[2][2] = 1.0f;
    t.m[3][3] = 1.0f;
    return t;
}

float fastSqrt(float x) {
    const s32 i = 0x5F375A86 - (std::bit_cast<s32>(x) >> 1);
    float y = std::bit_cast<float>(i);
    const float h = x * 0.5f;
    for (int step = 0; step < 3; ++step) {
        y = y * (1.5f - h * y * y);
    }
    return x * y;
}

double fastSqrt(double x) {
    const s64 i = 0x5FE6EC85E7DE30DALL - (std::bit_cast<s64>(x) >> 1);
    double y = std::bit_cast<double>(i);
    const double h = x * 0.5;
    for (int step = 0; step < 3; ++step) {
        y = y * (1.5 - h * y * y);
    }
    return x * y;
}

s32 countLeadingZeros(u32 value) {
    return std::countl_zero(value);
}

}  // namespace kx::math
