/*
 * Pins down the math helpers with values worked out by hand. The matrix tests look at transformed
 * points rather than at matrix elements, because the order in which two steps apply shows directly
 * in where a point lands. Results of rotations and roots are compared with a tolerance; results
 * that must be exact use plain equality.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/math_utils.h"
#include "core/math/matrix44.h"
#include "core/math/random.h"
#include "core/math/spline.h"

namespace kx::math {
namespace {

// Treats (u, v) as the point (u, v, 0), so the matrix's translation takes part in the result; z is
// dropped.
Vector2 mapTexture(const Matrix44& m, float u, float v) {
    const Vector3 r = transform(Vector3(u, v, 0), m);
    return {r.x, r.y};
}

void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// A limit of 0 gives the full 32-bit value. For a limit of 6 the expected 2 fits scaling that
// value: 1566083941 * 6 / 2^32 is about 2.19, cut to 2. The remainder modulo 6 would be 1.
TEST(Random, SequenceFromSeedOne) {
    Random r(1);
    EXPECT_EQ(r.getSeed(), 1u);
    EXPECT_EQ(r.getNext(0), 1566083941u);
    EXPECT_EQ(r.getNext(0), 3820307428u);
    Random six(1);
    EXPECT_EQ(six.getNext(6), 2u);
}

TEST(Random, ReseedingRepeatsAndRangesHold) {
    Random r(99);
    u32 first[8];
    for (u32& v : first) {
        v = r.getNext(1000);
        EXPECT_LT(v, 1000u);
    }
    // The same seed has to restart the sequence from its first value.
    r.setSeed(99);
    for (u32 v : first) {
        EXPECT_EQ(r.getNext(1000), v);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.getNext(1), 0u);
    }
    Random zero(5);
    zero.setSeed(0);
    EXPECT_EQ(zero.getSeed(), 0u);
    EXPECT_EQ(zero.getNext(0), 0u);  // state 2531011 has a zero upper half
}

TEST(Random, DefaultInstanceAndUnit) {
    Random& a = Random::getStatic();
    EXPECT_EQ(&a, &Random::getStatic());
    a.setSeed(7);
    for (int i = 0; i < 1000; ++i) {
        const float u = randomUnit();
        EXPECT_GE(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

TEST(Matrix44, BuildersAndProducts) {
    EXPECT_EQ(Matrix44(), Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    const Matrix44 t = Matrix44::getTranslation(1, 2, 3);
    expectNear(transform(Vector3(1, 1, 1), t), Vector3(2, 3, 4));

    // Row vectors: a x b applies a first.
    const Matrix44 rt = Matrix44::multiply(Matrix44::getRotationZ(std::acos(-1.0f) / 2), t);
    // The quarter turn takes (1,0,0) to (0,1,0), then the translation adds (1,2,3). The other
    // order would give (-2,2,3).
    expectNear(transform(Vector3(1, 0, 0), rt), Vector3(1, 3, 3));

    Matrix44 m;
    m.makeTranslation(10, 0, 0);
    // The scale applies before the translation already in m: 1 * 2 + 10 = 12. Scaling last would
    // give 22.
    m.scale(2, 3, 4);
    expectNear(transform(Vector3(1, 1, 1), m), Vector3(12, 3, 4));

    Matrix44 r;
    r.makeTranslation(5, 0, 0);
    r.rotateZ(std::acos(-1.0f) / 2);
    expectNear(transform(Vector3(1, 0, 0), r), Vector3(5, 1, 0));

    Matrix44 s;
    s.makeScale(2, 2, 2);
    // Here too the new step comes first: the origin moves to x = 1 and is then doubled to 2.
    s.translate(1, 0, 0);
    expectNear(transform(Vector3(0, 0, 0), s), Vector3(2, 0, 0));
    EXPECT_EQ(s.m[3][3], 1.0f);
}

TEST(TextureMatrix, IdentityRotationAndScale) {
    EXPECT_EQ(makeTextureMatrix(1, 1, 0, 0, 0), Matrix44());

    // A quarter turn about the centre of the texture: (u, v) goes to (v, 1 - u), so (0.5, 0.5)
    // stays where it is.
    const Matrix44 rot = makeTextureMatrix(1, 1, 90, 0, 0);
    const float uvs[][2] = {{0, 0}, {1, 0}, {0.25f, 0.75f}, {0.5f, 0.5f}};
    for (const auto& uv : uvs) {
        const Vector2 r = mapTexture(rot, uv[0], uv[1]);
        EXPECT_NEAR(r.x, uv[1], 1e-6f);
        EXPECT_NEAR(r.y, 1 - uv[0], 1e-6f);
    }
    // Scaling keeps the corner (0, 1) in place, hence the -1: v = 1 gives 2 * 1 - 1 = 1.
    const Matrix44 twice = makeTextureMatrix(2, 2, 0, 0, 0);
    for (const auto& uv : uvs) {
        const Vector2 r = mapTexture(twice, uv[0], uv[1]);
        EXPECT_NEAR(r.x, 2 * uv[0], 1e-6f);
        EXPECT_NEAR(r.y, 2 * uv[1] - 1, 1e-6f);
    }
}

TEST(FastSqrt, CloseToTheLibrary) {
    EXPECT_EQ(fastSqrt(0.0f), 0.0f);
    EXPECT_EQ(fastSqrt(0.0), 0.0);
    EXPECT_NEAR(fastSqrt(4.0f), 2.0f, 1e-6f);
    // The tolerance grows with the root, so inputs from 1e-6 to 1e12 are held to the same relative
    // error.
    for (float x : {1e-6f, 0.5f, 2.0f, 10.0f, 12345.0f, 1e12f}) {
        EXPECT_NEAR(fastSqrt(x), std::sqrt(x), std::sqrt(x) * 1e-6f) << x;
        EXPECT_NEAR(fastSqrt(double(x)), std::sqrt(double(x)), std::sqrt(double(x)) * 1e-9) << x;
    }
}

TEST(MathUtils, ClampAndLeadingZeros) {
    struct Case {
        int value, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        // min above max: below min wins, else above max.
        {3, 5, 1, 5},
        {7, 5, 1, 1},
    };
    for (const auto& c : cases) {
        int v = c.value;
        clamp<int>(v, c.min, c.max);
        EXPECT_EQ(v, c.expected) << c.value;
    }
    EXPECT_EQ(countLeadingZeros(0), 32);
    EXPECT_EQ(countLeadingZeros(1), 31);
    EXPECT_EQ(countLeadingZeros(0x80000000u), 0);
    EXPECT_EQ(countLeadingZeros(0x00010000u), 15);
}

TEST(Vectors, ConversionsAndArithmetic) {
    EXPECT_EQ(Vector2(Point2(3, -4)), Vector2(3.0f, -4.0f));
    EXPECT_EQ(Vector3(Point3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3) + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(Vector3(1, 2, 3) - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(Vector2(), Vector2(0, 0));
}

TEST(SplineKnotList, EndsOnly) {
    SplineKnotList list;
    EXPECT_EQ(list.getPoint(0), Vector3());
    SplineKnot a, b;
    // The middle three values are the point. The nines around it in b would show up if a wrong
    // triple were read.
    a.values = {0, 0, 0, 1, 2, 3, 0, 0, 0};
    b.values = {9, 9, 9, 4, 5, 6, 9, 9, 9};
    list.reserve(2);
    list.append(a);
    list.append(b);
    EXPECT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.getPoint(-1), Vector3(1, 2, 3));
    EXPECT_EQ(list.getPoint(0), Vector3(1, 2, 3));
    EXPECT_EQ(list.getPoint(1), Vector3(4, 5, 6));
    // Between the ends the result is the zero vector, not a blend of the two points.
    EXPECT_EQ(list.getPoint(0.5f), Vector3());
    list.clear();
    EXPECT_EQ(list.getCount(), 0);
}

}  // namespace
}  // namespace kx::math
