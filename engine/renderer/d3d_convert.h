// Conversions between the engine's values and the device layer's.
#pragma once

#include <cstring>

#include "core/math/color.h"
#include "core/math/matrix44.h"
#include "port/d3d9/types.h"

namespace kx::engine::renderer {

// The bytes are copied as they are, with no transpose, so both matrix types must keep the same
// element order and float size; fromDevice relies on the same match.
inline d3d9::Matrix toDevice(const math::Matrix44& m) {
    d3d9::Matrix r;
    std::memcpy(r.m, m.data(), sizeof(r.m));
    return r;
}

inline math::Matrix44 fromDevice(const d3d9::Matrix& m) {
    math::Matrix44 r;
    std::memcpy(r.data(), m.m, sizeof(r.m));
    return r;
}

inline u32 toArgb(const math::ColorRGBA& c) {
    return d3d9::colorArgb(c.a, c.r, c.g, c.b);
}

}  // namespace kx::engine::renderer
