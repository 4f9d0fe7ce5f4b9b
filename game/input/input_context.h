// What the input devices need to know of the rest of the game each frame: the
// level-play state (its playing state changes what buttons mean) and whether the
// store's overlay is open. The flow controller and the level-play object keep it
// up to date.
#pragma once

#include "game/common/types.h"

namespace pollimo::input {

// The level-play states the devices tell apart.
inline constexpr s32 gameStatePlaying = 2;
inline constexpr s32 gameStateNine = 9;

struct InputContext {
    s32 gameState = -1;  // -1 while no level is loaded
    bool overlayOpen = false;
};

InputContext& inputContext();

}  // namespace pollimo::input
