// Writers of the keyframe records: curves, texture-matrix controllers, fog
// records and ".ean" animation assets (little-endian, as the readers take them).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/code/types.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::animation {

struct Key {
    float time = 0, value = 0, tangent = 0;
};

struct Curve {
    float defaultValue = 0;
    std::vector<Key> keys;
    // Written in place of the key count when set (for damaged records).
    std::optional<s32> countOverride;
};

using ::kx::tools::appendFloat;
using ::kx::tools::appendU32;

// 4 unused bytes, the default value, the key count and the keys.
void appendCurve(std::vector<u8>& out, const Curve& curve);
// Scale u, scale v, rotation (degrees), offset u, offset v.
void appendTexMatrixController(std::vector<u8>& out, const std::array<Curve, 5>& curves);
// Kind, fog id, then red, green, blue, near and far.
void appendFog(std::vector<u8>& out, u32 kind, s32 fogId, const std::array<Curve, 5>& curves);

struct Control {
    float start = 0, end = 0;
    u32 looping = 1;
    s32 mode = 0;
};

struct AnimationNode {
    Control control;
    u32 childName = 0, childNamespace = 0;      // 0: none
    u32 siblingName = 0, siblingNamespace = 0;  // 0: none
    // tx, ty, tz, rx, ry, rz, sx, sy, sz
    std::array<Curve, 9> curves;
};

// A whole ".ean" asset: the 136-byte header (zeros) and the node.
std::vector<u8> makeAnimationEan(const AnimationNode& node);

}  // namespace kx::tools::animation
