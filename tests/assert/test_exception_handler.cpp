/*
 * Checks how ExceptionHandler builds its symbol search path and how it walks the current call
 * stack into a limited list of frames. The path test compares against a prefix worked out in SetUp
 * and changes process-wide environment variables, which are cleared before and after it. The stack
 * tests call walk through noinline helpers, so that each helper is a frame with a known name.
 */
#include "assert/exception_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

using kx::assert::ExceptionHandler;
using testing::EndsWith;
using testing::HasSubstr;

class SearchPath : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVars) {
            unsetenv(name);
        }
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        // The path opens with the working directory and then the executable's folder, each closed
        // by a semicolon: /t/bin/tests started from /t gives "/t;/t/bin;".
        prefix_ =
            std::filesystem::current_path().string() + ";" + exe.substr(0, exe.rfind('/')) + ";";
    }
    void TearDown() override {
        for (const char* name : kVars) {
            unsetenv(name);
        }
    }

    // Listed in the order their values appear in the path; the test's values array is indexed in
    // step with it.
    static constexpr const char* kVars[] = {"_NT_SYMBOL_PATH", "_NT_ALTERNATE_SYMBOL_PATH",
                                            "SYSTEMROOT"};
    std::string prefix_;
};

TEST_F(SearchPath, FoldersAndVariablesInOrder) {
    const struct {
        const char* symbols;
        const char* alternate;
        const char* root;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "/sys/root", "/sys/root;"},
        {"/sym", "/alt", "/root", "/sym;/alt;/root;"},
        {"", "/alt", nullptr, "/alt;"},  // an empty variable adds nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const char* values[] = {c.symbols, c.alternate, c.root};
        for (int i = 0; i < 3; ++i) {
            if (values[i]) {
                setenv(kVars[i], values[i], 1);
            } else {
                unsetenv(kVars[i]);
            }
        }
        EXPECT_EQ(ExceptionHandler::buildSearchPath().str(), prefix_ + c.expected);
    }
}

__attribute__((noinline)) void walkHere(ExceptionHandler& handler, int& line) {
    // Must stay directly above the walk call, whose line the frame is expected to carry.
    line = __LINE__ + 1;
    handler.walk(nullptr);
}

__attribute__((noinline)) void walkDeep(ExceptionHandler& handler, int depth) {
    if (depth == 0) {
        handler.walk(nullptr);
    } else {
        walkDeep(handler, depth - 1);
    }
    asm volatile("");  // keeps the call from becoming a jump
}

TEST(StackWalk, FramesCarrySymbolsAndPositions) {
    ExceptionHandler handler;
    int line = 0;
    walkHere(handler, line);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(handler.getExecutablePath(), exe);

    // Without a module to skip, the walker's own frame comes first.
    ASSERT_GE(handler.frameCount(), 3u);
    // The frame count is asserted first because the iterator is advanced twice below and must not
    // pass the end.
    auto frame = handler.begin();
    EXPECT_THAT(frame->symbol.str(), HasSubstr("ExceptionHandler::walk"));
    ++frame;
    EXPECT_THAT(frame->symbol.str(), HasSubstr("walkHere"));
    EXPECT_THAT(frame->file.str(), EndsWith("test_exception_handler.cpp"));
    EXPECT_EQ(frame->line, line);
    ++frame;
    EXPECT_THAT(frame->symbol.str(), HasSubstr("FramesCarrySymbolsAndPositions"));
}

TEST(StackWalk, KeepsAtMostTwentyFrames) {
    ExceptionHandler handler;
    // Depth 40 puts 41 walkDeep frames on the stack, so the walk has to stop at its limit.
    walkDeep(handler, 40);
    EXPECT_EQ(handler.frameCount(), ExceptionHandler::kMaxFrames);
    for (const auto& frame : handler) {
        EXPECT_FALSE(frame.symbol.empty());
    }
    // Empties the executable path along with the frames.
    handler.clearFrames();
    EXPECT_EQ(handler.frameCount(), 0u);
    EXPECT_STREQ(handler.getExecutablePath(), "");
}

}  // namespace
