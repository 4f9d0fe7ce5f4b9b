/*
 * Runs the fatal error functions in child processes and matches both the exit code and the message
 * box, which a presenter prints to stderr because that is the stream a death test reads.
 */
#include "platform/app/fatal_error.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "port/win/message_box.h"

namespace {

// Prints what a box would show, so the death test can match it.
class PrintingPresenter : public port::win::MessagePresenter {
public:
    kx::s32 show(port::win::Window, const std::string& text, const std::string& caption,
                 kx::u32 flags) override {
        std::fprintf(stderr, "[%s|%s|%u]\n", caption.c_str(), text.c_str(), flags);
        return port::win::IDOK;
    }
};

TEST(FatalErrorDeathTest, ShowsTheBoxAndExitsWithMinusOne) {
    // The threadsafe style starts the test program again for the child instead of only forking it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exit code of -1 is cut to its low eight bits, so the parent sees 255.
    EXPECT_EXIT(
        {
            port::win::setMessagePresenter(std::make_unique<PrintingPresenter>());
            kx::app::fatalError("Could not initialize filesystem.");
        },
        ::testing::ExitedWithCode(255),
        "\\[Fatal Error\\|Could not initialize filesystem\\.\\|0\\]");
    EXPECT_EXIT(
        {
            port::win::setMessagePresenter(std::make_unique<PrintingPresenter>());
            kx::app::fatalDxutError(0x80040902);
        },
        ::testing::ExitedWithCode(255),
        "Fatal Error\\|DXUTInit: Could not find any compatible Direct3D devices\\.");
}

}  // namespace
