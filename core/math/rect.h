// An axis-aligned rectangle: a position and a size.
#pragma once

#include "core/code/types.h"
#include "core/math/vector.h"

namespace kx::math {

template <typename P>
struct Rect {
    P position{};
    s32 width = 0;
    s32 height = 0;

    Rect() = default;
    Rect(const P& position, s32 width, s32 height)
        : position(position), width(width), height(height) {}
    bool operator==(const Rect&) const = default;
};

}  // namespace kx::math
