#include "core/mem/mem.h"

#include <cstdlib>

namespace kx::mem {

AllocHook allocHook = nullptr;
CallocHook callocHook = nullptr;
FreeHook freeHook = nullptr;

void* malloc(u32 size, s32 category, u32 extra1, u32 extra2) {
    if (allocHook) {
        allocHook(size, category, extra1, extra2);
    }
    return std::malloc(size);
}

void* calloc(u32 count, u32 size, s32 category, u32 extra1, u32 extra2) {
    if (callocHook) {
        callocHook(count, size, category, extra1, extra2);
    }
    return std::calloc(count, size);
}

void free(void* pointer, s32 category) {
    if (freeHook) {
        freeHook(pointer, category);
    }
    if (pointer) {
        std::free(pointer);
    }
}

void* realloc(void* pointer, u32 size, s32 category, u32 extra1, u32 extra2) {
    if (!pointer) {
        return malloc(size, category, extra1, extra2);
    }
    if (size == 0) {
        free(pointer, category);
        return nullptr;
    }
    if (allocHook) {
        allocHook(size, category, extra1, extra2);
    }
    void* moved = std::realloc(pointer, size);
    if (moved && freeHook) {
        // The hook only learns the old address; it never touches the block.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
        freeHook(pointer, category);
#pragma GCC diagnostic pop
    }
    return moved;
}

}  // namespace kx::mem
