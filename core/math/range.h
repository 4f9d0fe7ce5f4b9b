// A closed range of floats, min to max.
#pragma once

namespace kx::math {

struct Range {
    float min = 0.0f;
    float max = 0.0f;

    Range() = default;
    Range(float min, float max) : min(min), max(max) {}
    bool operator==(const Range&) const = default;
};

}  // namespace kx::math
