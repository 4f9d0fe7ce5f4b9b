// 8-bit colours.
#pragma once

#include "core/code/types.h"

namespace kx::math {

struct ColorRGB {
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;

    ColorRGB() = default;
    ColorRGB(u8 r, u8 g, u8 b) : r(r), g(g), b(b) {}
    bool operator==(const ColorRGB&) const = default;
};

struct ColorRGBA {
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;
    u8 a = 0;

    ColorRGBA() = default;
    ColorRGBA(u8 r, u8 g, u8 b, u8 a) : r(r), g(g), b(b), a(a) {}
    bool operator==(const ColorRGBA&) const = default;
};

}  // namespace kx::math
