#include "core/math/matrix44.h"

#include <cmath>

namespace kx::math {

Matrix44::Matrix44() {
    makeIdentity();
}

Matrix44::Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                   float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                   float m32, float m33)
    : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}

void Matrix44::makeIdentity() {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m[r][c] = r == c ? 1.0f : 0.0f;
        }
    }
}

void Matrix44::makeScale(float x, float y, float z) {
    makeIdentity();
    m[0][0] = x;
    m[1][1] = y;
    m[2][2] = z;
}

void Matrix44::makeTranslation(float x, float y, float z) {
    makeIdentity();
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

Matrix44 Matrix44::getTranslation(float x, float y, float z) {
    Matrix44 t;
    t.makeTranslation(x, y, z);
    return t;
}

Matrix44 Matrix44::getRotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix44 r;
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix44 Matrix44::multiply(const Matrix44& a, const Matrix44& b) {
    Matrix44 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] +
                          a.m[r][3] * b.m[3][c];
        }
    }
    return out;
}

void Matrix44::translate(float x, float y, float z) {
    for (int j = 0; j < 3; ++j) {
        m[3][j] += x * m[0][j] + y * m[1][j] + z * m[2][j];
    }
}

void Matrix44::rotateZ(float angle) {
    *this = multiply(getRotationZ(angle), *this);
}

void Matrix44::scale(float x, float y, float z) {
    Matrix44 s;
    s.makeScale(x, y, z);
    *this = multiply(s, *this);
}

}  // namespace kx::math
