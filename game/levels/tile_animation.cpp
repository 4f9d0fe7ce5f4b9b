#include "game/levels/tile_animation.h"

namespace pollimo::levels {

void TileAnimation::step() {
    --countdown;
    if (countdown > 0) {
        return;
    }
    countdown = timeout;
    ++current;
    if (current >= offset + frameCount) {
        current = offset;
    }
}

}  // namespace pollimo::levels
