/*
 * Fixes the edge cases of the string helpers: empty input, empty search text, missing separators
 * and negative times. Several helpers are also run on wide strings, where the same rules have to
 * hold.
 */
#include "core/str/string_utils.h"

#include <gtest/gtest.h>

namespace kx::str {
namespace {

using Tokens = std::vector<std::string>;

TEST(StringUtils, PrefixSuffixAndCase) {
    EXPECT_TRUE(startsWith("abc", ""));
    EXPECT_TRUE(startsWith("abc", "ab"));
    EXPECT_FALSE(startsWith("ab", "abc"));
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("bc", "abc"));
    // Only ASCII letters change case; the bytes 0xC9 and 0xE9, a letter pair in Latin-1, pass
    // through untouched.
    EXPECT_EQ(toLower("AbC-\xC9z"), "abc-\xC9z");
    EXPECT_EQ(toUpper("aBc-\xE9Z"), "ABC-\xE9Z");
}

TEST(StringUtils, ReplaceAllNeverRescansInsertedText) {
    std::string text = "aaaa";
    EXPECT_EQ(replaceAll(text, "aa", "b"), 2);
    EXPECT_EQ(text, "bb");

    text = "a-a";
    // The inserted "ba" contains the search text, so looking at it again would never end. The
    // search goes on behind each insertion.
    EXPECT_EQ(replaceAll(text, "a", "ba"), 2);
    EXPECT_EQ(text, "ba-ba");

    text = "same";
    EXPECT_EQ(replaceAll(text, "", "x"), 0);
    // Replacing a text by itself counts as no replacement.
    EXPECT_EQ(replaceAll(text, "am", "am"), 0);
    EXPECT_EQ(text, "same");

    std::wstring wide = L"$1 and $1";
    EXPECT_EQ(replaceAll(wide, std::wstring(L"$1"), std::wstring(L"x")), 2);
    EXPECT_EQ(wide, L"x and x");
}

TEST(StringUtils, IsBlank) {
    EXPECT_TRUE(isBlank(L""));
    EXPECT_TRUE(isBlank(L" \t\n"));
    // The two characters backslash and n count as blank, like a real line break. A lone backslash,
    // a backslash with t, or a carriage return does not.
    EXPECT_TRUE(isBlank(L"\\n \\n"));
    EXPECT_FALSE(isBlank(L"\r"));
    EXPECT_FALSE(isBlank(L"\\"));
    EXPECT_FALSE(isBlank(L" \\t"));
    EXPECT_FALSE(isBlank(L" x "));
}

TEST(StringUtils, ClockFormats) {
    EXPECT_EQ(formatMinSec(125, "-", ":"), "02:05");
    EXPECT_EQ(formatMinSec(-1, "-", ":"), "--:--");
    EXPECT_EQ(formatMinSec(6000, "-", ":"), "100:00");
    // 125678 ms are 2 min 5.678 s. The hundredths are cut to 67, not rounded to 68.
    EXPECT_EQ(formatMinSecHundredths(125678, "?", ":", "."), "02:05.67");
    EXPECT_EQ(formatMinSecHundredths(-5, "?", ":", "."), "??:??.??");
    EXPECT_EQ(formatHourMinSec(3 * 3600 + 7 * 60 + 9, "x", "h", "m"), "03h07m09");
    EXPECT_EQ(formatHourMinSec(-3600, "x", "h", "m"), "xxhxxmxx");
}

TEST(StringUtils, Trim) {
    EXPECT_EQ(trim("  a b  ", " "), "a b");
    EXPECT_EQ(trim("   ", " "), "");
    EXPECT_EQ(trim(" a ", ""), " a ");
    // The second argument is a set of characters, stripped in any order from both ends.
    EXPECT_EQ(trim("\t-a-\n", "\t\n-"), "a");
    EXPECT_EQ(trim(std::wstring(L"..w.."), std::wstring(L".")), L"w");
}

TEST(StringUtils, SplitOnce) {
    std::string left = "keep", right = "keep";
    // Without a separator both outputs keep their old contents.
    EXPECT_FALSE(splitOnce("abc", '=', left, right));
    EXPECT_EQ(left, "keep");
    EXPECT_EQ(right, "keep");
    EXPECT_TRUE(splitOnce("k=v=w", '=', left, right));
    EXPECT_EQ(left, "k");
    EXPECT_EQ(right, "v=w");
    EXPECT_TRUE(splitOnce("abc=", '=', left, right));
    EXPECT_EQ(left, "abc");
    EXPECT_EQ(right, "");
}

TEST(StringUtils, Split) {
    struct Case {
        const char* text;
        bool keepEmpty;
        Tokens tokens;
    };
    // Each character of ",;" separates on its own. With keepEmpty, a separator at the start adds
    // no empty token but one at the end does: ",a" gives one token, "a," gives two.
    const Case cases[] = {
        {"", true, {}},
        {",", true, {}},
        {",", false, {}},
        {"a,,b", true, {"a", "", "b"}},
        {"a,,b", false, {"a", "b"}},
        {",a", true, {"a"}},
        {"a,", true, {"a", ""}},
        {",,", true, {"", ""}},
        {"a;b,c", false, {"a", "b", "c"}},
        {"a", true, {"a"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split(std::string(c.text), ",;", c.keepEmpty), c.tokens)
            << c.text << " keepEmpty " << c.keepEmpty;
    }
    EXPECT_EQ(split(std::wstring(L"x||y|"), std::wstring(L"|"), true),
              (std::vector<std::wstring>{L"x", L"", L"y", L""}));
}

TEST(StringUtils, Join) {
    EXPECT_EQ(join({}, ","), "");
    EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
    // A separator is added only once the result holds text, so the leading empty parts vanish,
    // while the one between a and b leaves two dashes.
    EXPECT_EQ(join({"", "", "a", "", "b"}, "-"), "a--b");
}

}  // namespace
}  // namespace kx::str
