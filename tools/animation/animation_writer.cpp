/*
 * Appends keyframe data to a byte vector in a fixed field order; the larger records are built by
 * calling appendCurve for each of their curves in array order.
 */
#include "tools/animation/animation_writer.h"


namespace kx::tools::animation {

void appendCurve(std::vector<u8>& out, const Curve& curve) {
    appendU32(out, 0);
    appendFloat(out, curve.defaultValue);
    // An override changes only the count, and the loop below still writes the real keys. An
    // override of -1 goes out as 0xFFFFFFFF.
    appendU32(out, u32(curve.countOverride.value_or(s32(curve.keys.size()))));
    for (const Key& k : curve.keys) {
        appendFloat(out, k.time);
        appendFloat(out, k.value);
        appendFloat(out, k.tangent);
    }
}

void appendTexMatrixController(std::vector<u8>& out, const std::array<Curve, 5>& curves) {
    for (const Curve& c : curves) {
        appendCurve(out, c);
    }
}

void appendFog(std::vector<u8>& out, u32 kind, s32 fogId, const std::array<Curve, 5>& curves) {
    appendU32(out, kind);
    appendU32(out, u32(fogId));
    for (const Curve& c : curves) {
        appendCurve(out, c);
    }
}

std::vector<u8> makeAnimationEan(const AnimationNode& node) {
    // The vector starts as 136 zero bytes and the node is appended after them, so start lands at
    // offset 136.
    std::vector<u8> out(136, 0);
    appendFloat(out, node.control.start);
    appendFloat(out, node.control.end);
    appendU32(out, node.control.looping);
    appendU32(out, u32(node.control.mode));
    appendU32(out, node.childName);
    appendU32(out, node.childNamespace);
    appendU32(out, node.siblingName);
    appendU32(out, node.siblingNamespace);
    for (const Curve& c : node.curves) {
        appendCurve(out, c);
    }
    return out;
}

}  // namespace kx::tools::animation
