// The knots of a scene spline.
#pragma once

#include <array>
#include <vector>

#include "core/code/types.h"
#include "core/math/vector.h"

namespace kx::streams {
class BIStream;
class BOStream;
}  // namespace kx::streams

namespace kx::math {

// Nine floats; the fourth to sixth are the knot's position.
class SplineKnot {
public:
    SplineKnot() = default;
    SplineKnot(const SplineKnot&) = default;
    SplineKnot& operator=(const SplineKnot&) = default;
    virtual ~SplineKnot() = default;

    Vector3 getPosition() const { return {values[3], values[4], values[5]}; }

    // Nine floats in order; false, the knot unchanged, when the stream runs short.
    // Defined with the binary streams.
    bool read(streams::BIStream& stream);

    std::array<float, 9> values{};
};

class SplineKnotList {
public:
    s32 getCount() const { return count_; }
    const std::vector<SplineKnot>& getKnots() const { return knots_; }

    void clear();
    // Callers bound n by the data that is to follow.
    void reserve(s32 n);
    void append(const SplineKnot& knot);

    // Format, in the stream's byte order: s32 count, then count x 9 floats. load
    // fails, leaving no knots, for a negative count or a list cut short; save fails
    // when the stream does. Defined with the binary streams.
    bool load(streams::BIStream& stream);
    bool save(streams::BOStream& stream) const;

    // The first knot's position for t <= 0, the last one's for t >= 1; in
    // between, and for an empty list, the origin.
    Vector3 getPoint(float t) const;

private:
    s32 count_ = 0;
    std::vector<SplineKnot> knots_;
    // Room reserved on load, filled by nothing.
    std::vector<void*> segments_;
};

}  // namespace kx::math
