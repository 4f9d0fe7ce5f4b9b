/*
 * Builds a material's bytes in memory, in file order: blank header, name, textures, colours and
 * settings, then matrices and their animations. The records written are the real ones even when an
 * override replaces their count, so the two may disagree.
 */
#include "tools/material/material_writer.h"

namespace kx::tools::material {

using animation::appendFloat;
using animation::appendU32;

namespace {

void appendRgba(std::vector<u8>& out, const Rgba& c) {
    out.insert(out.end(), {c.r, c.g, c.b, c.a});
}

}  // namespace

std::vector<u8> makeMaterialEma(const MaterialFile& m) {
    std::vector<u8> out(136, 0);
    out.push_back(u8(m.name.size() & 0xFF));
    out.push_back(u8(m.name.size() >> 8));
    out.insert(out.end(), m.name.begin(), m.name.end());
    appendU32(out, m.textureCountOverride.value_or(u32(m.textures.size())));
    for (const TextureEntry& t : m.textures) {
        appendU32(out, t.nameHash);
        appendU32(out, t.namespaceHash);
        appendU32(out, t.addressU);
        appendU32(out, t.addressV);
        appendU32(out, 0);
        appendU32(out, 0);
        appendU32(out, t.texCoordIndex);
        appendU32(out, t.matrixIndex);
        appendU32(out, t.blend);
    }
    appendRgba(out, m.ambient);
    appendRgba(out, m.diffuse);
    appendRgba(out, m.extraColor);
    appendRgba(out, m.specular);
    appendFloat(out, m.power);
    appendU32(out, u32(m.fogId));
    appendU32(out, u32(m.auxId));
    appendU32(out, m.flags);
    // Without textures the file ends here, and matrices or animations in the material are dropped.
    // An override of 0 still counts as set and lets the rest follow.
    if (m.textures.empty() && !m.textureCountOverride) {
        return out;
    }
    appendU32(out, m.matrixCountOverride.value_or(u32(m.matrices.size())));
    for (const auto& v : m.matrices) {
        for (float f : v) {
            appendFloat(out, f);
        }
    }
    appendU32(out, m.animationCountOverride.value_or(u32(m.animations.size())));
    for (const MatrixAnimation& a : m.animations) {
        appendU32(out, a.matrixIndex);
        // The index is compared with the real number of matrices, not the override; otherwise the
        // animation is its index alone.
        if (a.matrixIndex < m.matrices.size()) {
            animation::appendTexMatrixController(out, a.curves);
        }
    }
    return out;
}

}  // namespace kx::tools::material
