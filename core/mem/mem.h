// Thin allocation layer over the C library: every call carries a memory
// category and two extra words, and reports to optional hooks.
#pragma once

#include "core/code/types.h"

namespace kx::mem {

using AllocHook = void (*)(u32 size, s32 category, u32 extra1, u32 extra2);
using CallocHook = void (*)(u32 count, u32 size, s32 category, u32 extra1, u32 extra2);
using FreeHook = void (*)(void* pointer, s32 category);

// Null unless a caller installs one; the engine itself installs none.
extern AllocHook allocHook;
extern CallocHook callocHook;
extern FreeHook freeHook;

// Categories the engine uses.
inline constexpr s32 kCategoryDefault = 0;
inline constexpr s32 kCategoryFileData = 4;

void* malloc(u32 size, s32 category, u32 extra1 = 0, u32 extra2 = 0);
void* calloc(u32 count, u32 size, s32 category, u32 extra1 = 0, u32 extra2 = 0);
void free(void* pointer, s32 category);
// A null pointer allocates; size 0 frees and gives null. On failure the old
// block is left as it was and null is returned.
void* realloc(void* pointer, u32 size, s32 category, u32 extra1 = 0, u32 extra2 = 0);

}  // namespace kx::mem
