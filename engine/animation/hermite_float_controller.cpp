#include "engine/animation/hermite_float_controller.h"

#include <cmath>

#include "core/fs/fs.h"
#include "engine/cache/file_values.h"

namespace kx::engine::animation {

namespace {
constexpr u32 kKeySize = 12;
constexpr s32 kMaxKeyCount = 0x15555555;  // keys x 12 bytes would pass 32 bits

// The camera's tolerance: times this close count as the key's own.
bool nearlyEqual(float a, float b) {
    return std::fabs(a - b) < 0.0005f;
}
}  // namespace

float HermiteFloatController::evaluate(float t) const {
    const size_t n = keys.size();
    if (n == 0) {
        return defaultValue;
    }
    if (n == 1 || t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    size_t lo = 0, hi = n - 1;
    while (hi != lo + 1 && lo != hi) {
        const size_t mid = (lo + hi) / 2;
        if (t <= keys[mid].time) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    if (nearlyEqual(keys[lo].time, t)) {
        return keys[lo].value;
    }
    if (nearlyEqual(keys[hi].time, t)) {
        // A step: two keys at one time, the later one holds from then on.
        if (hi + 1 < n && keys[hi + 1].time == keys[hi].time) {
            return keys[hi + 1].value;
        }
        return keys[hi].value;
    }
    const float s = t - keys[lo].time;
    const float d = 1.0f / (keys[hi].time - keys[lo].time);
    const float D = s * s * d;
    const float E = d * D;
    const float F = s * E;
    const float G = 2.0f * d * F;
    const float I = 3.0f * E;
    return (G - I + 1.0f) * keys[lo].value + (I - G) * keys[hi].value +
           (F - 2.0f * D + s) * keys[lo].tangent + (F - D) * keys[hi].tangent;
}

void HermiteFloatController::load(fs::File& file, code::ErrorStatus* parent) {
    if (parent != nullptr && parent->hasError()) {
        return;
    }
    code::ErrorStatusChainVoid status(parent);
    s32 count = 0;
    if (!file.seek(4, fs::seekorigin::current) || !readValue(file, defaultValue) ||
        !readValue(file, count)) {
        status.addError();
        return;
    }
    if (count <= 0) {
        return;
    }
    if (count >= kMaxKeyCount) {
        status.addError();
        return;
    }
    // Only the keys the file still holds are made room for; a count beyond them
    // is a truncated record.
    const u32 held = bytesLeft(file) / kKeySize;
    const u32 wanted = u32(count);
    keys.resize(wanted <= held ? wanted : held);
    for (HermiteKey& key : keys) {
        if (!readValue(file, key.time) || !readValue(file, key.value) ||
            !readValue(file, key.tangent)) {
            status.addError();
            return;
        }
    }
    if (wanted > held) {
        status.addError();
    }
}

}  // namespace kx::engine::animation
