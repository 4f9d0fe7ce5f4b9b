/*
 * Builds and combines 4x4 transforms for row vectors, which is why translation sits in row 3 and a
 * point is multiplied from the left. The builders start from a default Matrix, which is the
 * identity, and write only the elements that differ from it. Products chain in the order the
 * transforms apply, so world, view and projection are multiplied left to right. The functions
 * share no state and keep nothing between calls.
 */
#include "port/d3dx9/matrix.h"

#include <cmath>

namespace kx::d3dx9 {

Matrix matrixIdentity() {
    return Matrix{};
}

Matrix matrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.at(i, j) = a.at(i, 0) * b.at(0, j) + a.at(i, 1) * b.at(1, j) +
                         a.at(i, 2) * b.at(2, j) + a.at(i, 3) * b.at(3, j);
        }
    }
    return r;
}

Matrix matrixTranslation(float x, float y, float z) {
    Matrix r;
    r.at(3, 0) = x;
    r.at(3, 1) = y;
    r.at(3, 2) = z;
    return r;
}

Matrix matrixScaling(float x, float y, float z) {
    Matrix r;
    r.at(0, 0) = x;
    r.at(1, 1) = y;
    r.at(2, 2) = z;
    return r;
}

// Row 0 is where the x axis lands: at a quarter turn c is 0 and s is 1, so (1, 0, 0) becomes (0,
// 1, 0). Angles are in radians.
Matrix matrixRotationZ(float angle) {
    Matrix r;
    const float c = std::cos(angle), s = std::sin(angle);
    r.at(0, 0) = c;
    r.at(0, 1) = s;
    r.at(1, 0) = -s;
    r.at(1, 1) = c;
    return r;
}

// The view looks down negative z, so visible points have z from -zn to -zf. With zn 1 and zf 101
// both depth terms are -0.01: z = -1 gives 0.01 - 0.01 = 0, and z = -101 gives 1.01 - 0.01 = 1.
// Width, height and zn - zf must not be zero.
Matrix matrixOrthoRH(float width, float height, float zn, float zf) {
    Matrix r;
    r.at(0, 0) = 2.0f / width;
    r.at(1, 1) = 2.0f / height;
    r.at(2, 2) = 1.0f / (zn - zf);
    r.at(3, 2) = zn / (zn - zf);
    return r;
}

Matrix matrixPerspectiveFovRH(float fovY, float aspect, float zn, float zf) {
    Matrix r;
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    r.at(0, 0) = yScale / aspect;
    r.at(1, 1) = yScale;
    r.at(2, 2) = zf / (zn - zf);
    // Copies -z into w, so the later divide by w shrinks distant points. With zn 1 and zf 101, z =
    // -101 gives 102.01 - 1.01 = 101 over w = 101, which is depth 1. The identity's 1 in the
    // corner has to be cleared, or w would be off by one.
    r.at(2, 3) = -1.0f;
    r.at(3, 2) = zn * zf / (zn - zf);
    r.at(3, 3) = 0.0f;
    return r;
}

Matrix matrixLookAtRH(const d3d9::Vector& eye, const d3d9::Vector& at, const d3d9::Vector& up) {
    auto sub = [](d3d9::Vector a, d3d9::Vector b) {
        return d3d9::Vector{a.x - b.x, a.y - b.y, a.z - b.z};
    };
    auto cross = [](d3d9::Vector a, d3d9::Vector b) {
        return d3d9::Vector{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto dot = [](d3d9::Vector a, d3d9::Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto norm = [&](d3d9::Vector a) {
        const float l = std::sqrt(dot(a, a));
        // A zero-length vector comes back unchanged instead of being divided by zero.
        return l > 0 ? d3d9::Vector{a.x / l, a.y / l, a.z / l} : a;
    };
    // z points from the target back to the eye, which puts the target on the negative z side. With
    // the eye at (0, 0, 5), the target at the origin and y up, the axes stay as they are and the
    // origin lands at z = -5.
    const d3d9::Vector z = norm(sub(eye, at));
    const d3d9::Vector x = norm(cross(up, z));
    // z and x are already perpendicular unit vectors, so their cross product needs no normalising.
    const d3d9::Vector y = cross(z, x);
    Matrix r;
    r.at(0, 0) = x.x, r.at(0, 1) = y.x, r.at(0, 2) = z.x;
    r.at(1, 0) = x.y, r.at(1, 1) = y.y, r.at(1, 2) = z.y;
    r.at(2, 0) = x.z, r.at(2, 1) = y.z, r.at(2, 2) = z.z;
    r.at(3, 0) = -dot(x, eye), r.at(3, 1) = -dot(y, eye), r.at(3, 2) = -dot(z, eye);
    return r;
}

bool matrixInverse(const Matrix& m, Matrix& out, float* determinant) {
    const float* a = m.m;
    // Cofactors, stored already transposed. They are gathered in a local array because out may be
    // the same matrix as m, whose elements are read until the last one is done.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expansion along the first row, reusing the cofactors above. Scaling by 2 on three axes gives
    // inv[0] = 4 and det = 8, so the final element is 4 / 8 = 0.5. The determinant is reported
    // even when the inversion is refused.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (determinant != nullptr) {
        *determinant = det;
    }
    if (det == 0.0f || !std::isfinite(det)) {
        return false;
    }
    const float k = 1.0f / det;
    for (int i = 0; i < 16; ++i) {
        out.m[i] = inv[i] * k;
    }
    return true;
}

// There is no divide by w: after a perspective matrix the caller has to do it to get screen
// positions.
Vector4 vec3Transform(const d3d9::Vector& v, const Matrix& m) {
    Vector4 r;
    r.x = v.x * m.at(0, 0) + v.y * m.at(1, 0) + v.z * m.at(2, 0) + m.at(3, 0);
    r.y = v.x * m.at(0, 1) + v.y * m.at(1, 1) + v.z * m.at(2, 1) + m.at(3, 1);
    r.z = v.x * m.at(0, 2) + v.y * m.at(1, 2) + v.z * m.at(2, 2) + m.at(3, 2);
    r.w = v.x * m.at(0, 3) + v.y * m.at(1, 3) + v.z * m.at(2, 3) + m.at(3, 3);
    return r;
}

}  // namespace kx::d3dx9
