// Matrix helpers over the device's row-major, row-vector matrices.
#pragma once

#include "port/d3d9/types.h"

namespace kx::d3dx9 {

using d3d9::Matrix;

Matrix matrixIdentity();
// a x b: with row vectors, a acts first.
Matrix matrixMultiply(const Matrix& a, const Matrix& b);
Matrix matrixTranslation(float x, float y, float z);
Matrix matrixScaling(float x, float y, float z);
Matrix matrixRotationZ(float angle);
// Right-handed projections with depth in [0, 1].
Matrix matrixOrthoRH(float width, float height, float zn, float zf);
Matrix matrixPerspectiveFovRH(float fovY, float aspect, float zn, float zf);
Matrix matrixLookAtRH(const d3d9::Vector& eye, const d3d9::Vector& at, const d3d9::Vector& up);
// False (out unchanged) for a singular matrix.
bool matrixInverse(const Matrix& m, Matrix& out, float* determinant);

// (x, y, z, 1) x m, all four components.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};
Vector4 vec3Transform(const d3d9::Vector& v, const Matrix& m);

}  // namespace kx::d3dx9
