// A 4x4 float matrix, row-major in the Direct3D layout: row vectors multiply
// from the left and the translation is the fourth row (m[3][0..2]).
#pragma once

namespace kx::math {

class Matrix44 {
public:
    // The identity.
    Matrix44();
    Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
             float m20, float m21, float m22, float m23, float m30, float m31, float m32,
             float m33);
    Matrix44(const Matrix44&) = default;
    Matrix44& operator=(const Matrix44&) = default;
    bool operator==(const Matrix44&) const = default;

    void makeIdentity();
    void makeScale(float x, float y, float z);
    void makeTranslation(float x, float y, float z);

    static Matrix44 getTranslation(float x, float y, float z);
    // Rotation about z by an angle in radians.
    static Matrix44 getRotationZ(float angle);
    // a x b: with row vectors, a applies first.
    static Matrix44 multiply(const Matrix44& a, const Matrix44& b);

    // Each puts its transform before the existing one: this = t x this.
    void translate(float x, float y, float z);
    void rotateZ(float angle);
    void scale(float x, float y, float z);

    const float* data() const { return &m[0][0]; }
    float* data() { return &m[0][0]; }

    float m[4][4];
};

}  // namespace kx::math
