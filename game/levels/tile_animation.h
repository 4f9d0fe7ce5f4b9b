// A tile that cycles through a run of tile codes, stepped once per update.
#pragma once

#include <map>

#include "game/common/types.h"

namespace pollimo::levels {

struct TileAnimation {
    s32 tile = 0;        // the tile index it replaces (tile code - 1)
    s32 offset = 0;      // first frame, a tile code
    s32 current = 0;     // shown frame, a tile code
    s32 frameCount = 0;
    s32 countdown = 0;   // updates left in the current frame
    s32 timeout = 0;     // updates per frame

    void step();
};

using TileAnimationMap = std::map<s32, TileAnimation>;

}  // namespace pollimo::levels
