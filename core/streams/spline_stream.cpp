// The spline knots' binary form, kept beside the streams so that the math library
// does not depend on them.

#include "core/math/spline.h"
#include "core/streams/bi_stream.h"
#include "core/streams/bo_stream.h"

namespace kx::math {

namespace {
constexpr u32 knotBytes = 9 * 4;
}

bool SplineKnot::read(streams::BIStream& stream) {
    SplineKnot knot;
    for (float& value : knot.values) {
        stream.readReal(value);
    }
    // A knot cut short is not taken half-read.
    if (!stream.good()) {
        return false;
    }
    values = knot.values;
    return true;
}

bool SplineKnotList::load(streams::BIStream& stream) {
    clear();
    s32 count = 0;
    stream.readS32(count);
    if (!stream.good() || count < 0) {
        return false;
    }
    // The count is not trusted for the reservation: a few knots' worth at most, the
    // rest grows as knots actually arrive.
    constexpr s32 trustedKnots = 4096 / knotBytes;
    reserve(count < trustedKnots ? count : trustedKnots);
    for (s32 i = 0; i < count; ++i) {
        SplineKnot knot;
        if (!knot.read(stream)) {
            clear();
            return false;
        }
        append(knot);
    }
    return true;
}

bool SplineKnotList::save(streams::BOStream& stream) const {
    stream.writeS32(static_cast<s32>(knots_.size()));
    for (const SplineKnot& knot : knots_) {
        for (float value : knot.values) {
            stream.writeReal(value);
        }
    }
    return !stream.fail();
}

}  // namespace kx::math
