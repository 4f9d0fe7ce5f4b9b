// Numbers of our text sources, read whole and within a range: trailing text,
// infinities, NaN and values outside [low, high] are refused.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/code/types.h"

namespace kx::tools {

inline bool boundedNumber(const std::string& text, double low, double high, double& out) {
    if (text.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || v < low || v > high)
        return false;
    out = v;
    return true;
}

inline bool boundedInteger(const std::string& text, s32 low, s32 high, s32& out) {
    double v = 0.0;
    if (!boundedNumber(text, low, high, v) || v != std::floor(v))
        return false;
    out = static_cast<s32>(v);
    return true;
}

}  // namespace kx::tools
