// One named animation of a sprite: its sheet, cell size and frames, each frame
// carrying the movement applied when it is entered.
#pragma once

#include <string>
#include <vector>

#include "game/common/types.h"

namespace pollimo::sprites {

struct AnimationFrame {
    s32 duration = 0;  // updates
    s32 dx = 0;        // pixels moved when the frame is entered
    s32 dy = 0;
    s32 cell = 0;      // sheet cell; -1 keeps the previous one
    s32 offsetX = 0;   // draw offset
    s32 offsetY = 0;
    s32 alpha = 0;     // alpha cap; -1 none
};

struct SpriteAnimation {
    std::string sheet;  // file prefix + own suffix
    s32 cellWidth = 64;
    s32 cellHeight = 64;
    std::vector<AnimationFrame> frames;
    bool loop = false;
    s32 loopStart = 0;
    bool flipX = false;
    bool flipY = false;

    s32 frameCount() const { return static_cast<s32>(frames.size()); }
};

}  // namespace pollimo::sprites
