// Writer of material assets (".ema"): texture entries, colours, fog and flags,
// texture matrices and their animations.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/animation/animation_writer.h"

namespace kx::tools::material {

struct TextureEntry {
    u32 nameHash = 0, namespaceHash = 0;  // 0, 0: no texture
    u32 addressU = 2, addressV = 2;       // 0 clamp, 1 mirror, other wrap
    u32 texCoordIndex = 0;
    u32 matrixIndex = 0;
    u32 blend = 0;  // 0 modulate, 1 modulate 2x, 2 blend texture alpha, 3 add
};

struct Rgba {
    u8 r = 255, g = 255, b = 255, a = 255;
};

struct MatrixAnimation {
    u32 matrixIndex = 0;
    // Scale u, scale v, rotation, offset u, offset v; written only when the
    // index names a matrix of the file.
    std::array<animation::Curve, 5> curves;
};

struct MaterialFile {
    std::string name = "material";
    std::vector<TextureEntry> textures;
    Rgba ambient, diffuse, extraColor{0, 0, 0, 255}, specular{0, 0, 0, 255};
    float power = 0;
    s32 fogId = -1, auxId = -1;
    u32 flags = 0;
    // scale u, scale v, rotation in degrees, offset u, offset v
    std::vector<std::array<float, 5>> matrices;
    std::vector<MatrixAnimation> animations;
    // Written in place of the real counts when set (damaged files).
    std::optional<u32> textureCountOverride, matrixCountOverride, animationCountOverride;
};

// The 136-byte header (zeros) and the material.
std::vector<u8> makeMaterialEma(const MaterialFile& material);

}  // namespace kx::tools::material
