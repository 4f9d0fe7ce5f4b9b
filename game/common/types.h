// The engine's fixed-width integers, under the game's namespace too.
#pragma once

#include "core/code/types.h"

namespace pollimo {
using kx::s16;
using kx::s32;
using kx::s64;
using kx::s8;
using kx::u16;
using kx::u32;
using kx::u64;
using kx::u8;
}  // namespace pollimo
