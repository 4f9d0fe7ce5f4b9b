// The play state of an animation: range, looping, speed and current time.
#pragma once

#include "core/code/error_status.h"
#include "core/code/types.h"

namespace kx::fs {
class File;
}

namespace kx::engine::animation {

struct AnimationControl {
    float start = 0;
    float end = 0;
    bool looping = true;
    s32 mode = 0;
    float time = 0;
    float speed = 30.0f;  // time units per second
    bool paused = false;

    void advance(float dt);
    bool isFinished() const;
    float getOverrun() const;
    // start, end, looping (u32, 1 = on) and mode; time, speed and paused stay.
    void load(fs::File& file, code::ErrorStatus* parent);
};

}  // namespace kx::engine::animation
