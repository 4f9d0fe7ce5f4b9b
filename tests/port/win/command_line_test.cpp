#include "port/win/command_line.h"

#include <gtest/gtest.h>

namespace {

using port::win::quoteArgument;

TEST(CommandLine, QuotesArgumentsThatNeedIt) {
    const struct {
        const char* arg;
        const char* quoted;
    } cases[] = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"tab\there", "\"tab\there\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir\\", "C:\\dir\\"},
        {"C:\\my dir\\", "\"C:\\my dir\\\\\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteArgument(c.arg), c.quoted) << c.arg;
    }
}

TEST(CommandLine, JoinsArgumentsWithSingleBlanks) {
    const char* argv[] = {"/opt/game/pollimo", "--width", "1024", "--title", "a b", nullptr};
    port::win::setCommandLine(5, argv);
    EXPECT_EQ(port::win::getCommandLine(), "/opt/game/pollimo --width 1024 --title \"a b\"");
    port::win::setCommandLine(0, argv);
    EXPECT_EQ(port::win::getCommandLine(), "");
}

}  // namespace
