// Vectors and integer points.
#pragma once

#include "core/code/types.h"

namespace kx::math {

struct Point2 {
    s32 x = 0;
    s32 y = 0;

    Point2() = default;
    Point2(s32 x, s32 y) : x(x), y(y) {}
    bool operator==(const Point2&) const = default;
};

struct Point3 {
    s32 x = 0;
    s32 y = 0;
    s32 z = 0;

    Point3() = default;
    Point3(s32 x, s32 y, s32 z) : x(x), y(y), z(z) {}
    bool operator==(const Point3&) const = default;
};

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float x, float y) : x(x), y(y) {}
    explicit Vector2(const Point2& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    explicit Vector3(const Point3& p)
        : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)), z(static_cast<float>(p.z)) {}
    bool operator==(const Vector3&) const = default;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    Vector4() = default;
    Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    bool operator==(const Vector4&) const = default;
};

// Rotation quaternion; the default is the identity rotation.
struct Quaternion {
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Quaternion() = default;
    Quaternion(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}
    bool operator==(const Quaternion&) const = default;
};

}  // namespace kx::math
