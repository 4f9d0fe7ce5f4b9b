/*
 * Checks that TextBuffer keeps a proper C string through assigning, appending, formatting and
 * freeing, including null input, its own text as input and results that are too long.
 */
#include "assert/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kx::assert::TextBuffer;

TEST(TextBuffer, AssignAndAppend) {
    TextBuffer t;
    EXPECT_EQ(t.length(), 0u);
    t.assign("abc");
    t.append("de");
    EXPECT_STREQ(t.c_str(), "abcde");
    t.append(static_cast<const char*>(nullptr));
    t.append(t.c_str());  // its own text: nothing
    EXPECT_STREQ(t.c_str(), "abcde");
    t.assign(t.c_str());
    EXPECT_STREQ(t.c_str(), "abcde");
    t.assign(static_cast<const char*>(nullptr));
    EXPECT_STREQ(t.c_str(), "");
    t.assign("x");
    // Allocating discards the text already held, so "x" is gone.
    t.allocate(64);
    EXPECT_EQ(t.length(), 0u);
    t.assign("y");
    t.free();
    EXPECT_STREQ(t.c_str(), "");
}

TEST(TextBuffer, FormatCutsLongResults) {
    TextBuffer t;
    EXPECT_EQ(t.format("%d> %s", 3, "main"), 7u);
    EXPECT_STREQ(t.c_str(), "3> main");

    const std::string longText(20000, 'a');
    EXPECT_EQ(t.format("<%s>", longText.c_str()), TextBuffer::kFormatLimit);
    // The opening "<" counts towards the limit, leaving room for kFormatLimit - 1 letters and none
    // for ">".
    EXPECT_EQ(t.str(), "<" + longText.substr(0, TextBuffer::kFormatLimit - 1));
}

}  // namespace
