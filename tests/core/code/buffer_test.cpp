/*
 * Checks who frees the memory behind a Buffer by counting calls to the memory layer's hooks.
 * HookCounter installs the hooks for the length of a test, and buffers live in inner scopes so
 * that their destructors run before the counts are read. A sized buffer must allocate and free
 * once, an empty one must not allocate, and a wrapped one must leave its bytes alone.
 */
#include "core/code/buffer.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "core/mem/mem.h"

namespace kx::code {
namespace {

// Counts the layer's calls while a test runs.
struct HookCounter {
    static inline int allocs = 0;
    static inline int frees = 0;
    static inline void* lastFreed = nullptr;

    HookCounter() {
        allocs = frees = 0;
        lastFreed = nullptr;
        mem::allocHook = [](u32, s32, u32, u32) { ++allocs; };
        mem::freeHook = [](void* p, s32) {
            ++frees;
            lastFreed = p;
        };
    }
    ~HookCounter() {
        mem::allocHook = nullptr;
        mem::freeHook = nullptr;
    }
};

// A copy would be a second owner of the same bytes.
static_assert(!std::is_copy_constructible_v<Buffer>);
static_assert(!std::is_copy_assignable_v<Buffer>);

TEST(Buffer, OwnedBytesAreAllocatedAndFreedOnce) {
    HookCounter hooks;
    void* data = nullptr;
    {
        Buffer buffer(16, mem::kCategoryFileData);
        ASSERT_NE(buffer.getData(), nullptr);
        EXPECT_EQ(buffer.getSize(), 16);
        EXPECT_TRUE(buffer.isOwned());
        // Kept for the comparison after the buffer is gone.
        data = buffer.getData();
    }
    EXPECT_EQ(HookCounter::allocs, 1);
    EXPECT_EQ(HookCounter::frees, 1);
    EXPECT_EQ(HookCounter::lastFreed, data);
}

TEST(Buffer, EmptyAndWrappedBuffersFreeNothing) {
    HookCounter hooks;
    {
        Buffer empty(0, mem::kCategoryFileData);
        EXPECT_EQ(empty.getData(), nullptr);
        EXPECT_EQ(empty.getSize(), 0);
        Buffer negative(-5, mem::kCategoryFileData);
        EXPECT_EQ(negative.getData(), nullptr);
        EXPECT_EQ(negative.getSize(), 0);
    }
    EXPECT_EQ(HookCounter::allocs, 0);

    char bytes[4] = {1, 2, 3, 4};
    HookCounter::frees = 0;
    {
        Buffer wrapped(bytes, 4);
        EXPECT_EQ(wrapped.getData(), bytes);
        EXPECT_EQ(wrapped.getSize(), 4);
        EXPECT_FALSE(wrapped.isOwned());
    }
    EXPECT_EQ(HookCounter::frees, 0);
}

}  // namespace
}  // namespace kx::code
