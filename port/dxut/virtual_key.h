// Internal: the virtual-key code of an SDL scancode, for the framework's own
// key state. The same codes the window's key messages carry.
#pragma once

#include <SDL2/SDL.h>

#include "core/code/types.h"

namespace kx::dxut::detail {

// 0 for keys without a code.
u8 virtualKeyOf(SDL_Scancode scancode);

constexpr u8 kVkReturn = 0x0D;
constexpr u8 kVkPause = 0x13;
constexpr u8 kVkEscape = 0x1B;

}  // namespace kx::dxut::detail
