/*
 * Moves a playback clock through a start-to-end range and reads that range from an asset record,
 * leaving the clock itself alone on load.
 */
#include "engine/animation/animation_control.h"

#include "engine/cache/file_values.h"

namespace kx::engine::animation {

void AnimationControl::advance(float dt) {
    if (paused) {
        return;
    }
    time = speed * dt + time;
    // The overshoot is kept: with a range of 10 to 40, a time of 41 becomes 11.
    if (looping && time > end) {
        time = time - (end - start);
    }
}

bool AnimationControl::isFinished() const {
    return !looping && end < time;
}

float AnimationControl::getOverrun() const {
    return end < time ? time - end : 0.0f;
}

void AnimationControl::load(fs::File& file, code::ErrorStatus* parent) {
    if (parent != nullptr && parent->hasError()) {
        return;
    }
    code::ErrorStatusChainVoid status(parent);
    float s = 0, e = 0;
    u32 loop = 0;
    s32 m = 0;
    if (!readValue(file, s) || !readValue(file, e) || !readValue(file, loop) ||
        !readValue(file, m)) {
        status.addError();
        return;
    }
    // Stored only after all four reads succeed, so a short record changes nothing.
    start = s;
    end = e;
    looping = loop == 1;
    mode = m;
}

}  // namespace kx::engine::animation
