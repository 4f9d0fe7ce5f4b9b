// Where the process-wide generator's seed comes from once a level has been
// decorated: the clock, unless a test or a solution run fixes it, so that all
// that follows a level load can be replayed.
#pragma once

#include <functional>

#include "game/common/types.h"

namespace pollimo::levels {

using SeedSource = std::function<u32()>;

// An empty source restores the clock.
void setReseedSource(SeedSource source);
u32 nextReseed();

}  // namespace pollimo::levels
