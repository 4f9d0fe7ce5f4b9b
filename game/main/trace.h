// A line on stderr for each change of flow state, menu screen and in-game
// menu, while POLLIMO_TRACE is set: scripted runs of the program follow the
// game through it.
#pragma once

#include "game/common/types.h"

namespace pollimo::main {

bool isTracing();
void trace(const char* what, s32 value);

}  // namespace pollimo::main
