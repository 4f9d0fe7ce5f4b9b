#include "core/math/spline.h"

#include <cstddef>

namespace kx::math {

void SplineKnotList::clear() {
    count_ = 0;
    knots_.clear();
    segments_.clear();
}

void SplineKnotList::reserve(s32 n) {
    if (n > 0) {
        knots_.reserve(static_cast<std::size_t>(n));
        segments_.reserve(static_cast<std::size_t>(n));
    }
}

void SplineKnotList::append(const SplineKnot& knot) {
    knots_.push_back(knot);
    count_ = static_cast<s32>(knots_.size());
}

Vector3 SplineKnotList::getPoint(float t) const {
    if (knots_.empty()) {
        return {};
    }
    if (t <= 0.0f) {
        return knots_.front().getPosition();
    }
    if (t >= 1.0f) {
        return knots_.back().getPosition();
    }
    return {};
}

}  // namespace kx::math
