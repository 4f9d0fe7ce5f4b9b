#include "game/levels/tile_animation.h"

#include <limits>

namespace pollimo::levels {

// Sets may hold any s32 values: the sums are taken wide so that none overflows.
void TileAnimation::step() {
    if (static_cast<s64>(countdown) - 1 > 0) {
        --countdown;
        return;
    }
    countdown = timeout;
    const s64 next = static_cast<s64>(current) + 1;
    const bool wraps = next >= static_cast<s64>(offset) + frameCount ||
                       next > std::numeric_limits<s32>::max();
    current = wraps ? offset : static_cast<s32>(next);
}

}  // namespace pollimo::levels
