/*
 * Checks the allocation functions together with the hooks they report to. The hooks are variables
 * shared by the whole program, so the fixture sets them before each of its tests and clears them
 * afterwards. Each hook adds a line to the global list calls, which the tests compare as a whole,
 * order included.
 */
#include "core/mem/mem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kx::mem {
namespace {

std::vector<std::string> calls;

class MemHooks : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        allocHook = [](u32 size, s32 category, u32 e1, u32 e2) {
            calls.push_back("alloc " + std::to_string(size) + " " + std::to_string(category) + " " +
                            std::to_string(e1) + " " + std::to_string(e2));
        };
        callocHook = [](u32 count, u32 size, s32 category, u32, u32) {
            calls.push_back("calloc " + std::to_string(count) + "x" + std::to_string(size) + " " +
                            std::to_string(category));
        };
        // A null pointer gets a line of its own, since freeing null still has to reach the hook.
        freeHook = [](void* p, s32 category) {
            calls.push_back(std::string(p ? "free " : "free null ") + std::to_string(category));
        };
    }
    void TearDown() override {
        allocHook = nullptr;
        callocHook = nullptr;
        freeHook = nullptr;
    }
};

TEST_F(MemHooks, EachCallReportsToItsHook) {
    void* p = malloc(8, 4, 1, 2);
    ASSERT_NE(p, nullptr);
    auto* q = static_cast<unsigned char*>(calloc(3, 4, 4));
    ASSERT_NE(q, nullptr);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(q[i], 0);
    }
    free(p, 0);
    free(q, 0);
    free(nullptr, 0);
    // The category in a free line is the one passed to free, here 0, not the 4 used at allocation.
    EXPECT_EQ(calls, (std::vector<std::string>{"alloc 8 4 1 2", "calloc 3x4 4", "free 0", "free 0",
                                               "free null 0"}));
}

TEST_F(MemHooks, ReallocAllocatesGrowsAndFrees) {
    auto* p = static_cast<char*>(realloc(nullptr, 4, 4));
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "abc", 4);
    p = static_cast<char*>(realloc(p, 64, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "abc");
    EXPECT_EQ(realloc(p, 0, 4), nullptr);
    // Growing reports the new block before the old one is freed. The last line comes from the size
    // of 0, which frees and returns null. The 4 after "free" is the category, not a size.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"alloc 4 4 0 0", "alloc 64 4 0 0", "free 4", "free 4"}));
}

TEST(Mem, WorksWithoutHooks) {
    void* p = malloc(1, 0);
    ASSERT_NE(p, nullptr);
    p = realloc(p, 2, 0);
    ASSERT_NE(p, nullptr);
    free(p, 0);
}

}  // namespace
}  // namespace kx::mem
