/*
 * Shows how StringFormatter fills a template by means of operator<<. The flag given at
 * construction chooses between numbered placeholders, where the number picks the argument, and
 * plain ones, which are used up from left to right. The text is read with getResult once the
 * arguments are in.
 */
#include "core/str/string_formatter.h"

#include <gtest/gtest.h>

#include <locale>

namespace kx::str {
namespace {

TEST(StringFormatter, NumberedPlaceholdersMayReorderAndRepeat) {
    StringFormatter f(L"$VAR2$ before $VAR1$, again $VAR2$", true);
    f << "x" << L"y";
    EXPECT_EQ(f.getResult(), L"y before x, again y");
}

TEST(StringFormatter, PlainPlaceholdersFillInOrderAndDropExtras) {
    StringFormatter f(L"$VAR$ and $VAR$", false);
    f << 1 << 2 << 3;
    EXPECT_EQ(f.getResult(false), L"1 and 2");
}

TEST(StringFormatter, EachModeIgnoresTheOthersPlaceholders) {
    StringFormatter numbered(L"$VAR$ $VAR1$ $var1$", true);
    numbered << "a";
    EXPECT_EQ(numbered.getResult(), L"$VAR$ a $var1$");
    StringFormatter plain(L"$VAR1$ $VAR$", false);
    plain << "a";
    EXPECT_EQ(plain.getResult(), L"$VAR1$ a");
}

TEST(StringFormatter, InsertedPlaceholderIsFilledByTheNextArgument) {
    StringFormatter f(L"$VAR$, $VAR$", false);
    // The first argument makes the text "[$VAR$], $VAR$". "z" then takes the leftmost placeholder,
    // which is the inserted one, and the last stays unfilled.
    f << "[$VAR$]"
      << "z";
    EXPECT_EQ(f.getResult(), L"[z], $VAR$");
}

TEST(StringFormatter, TemplateWithoutPlaceholdersStaysAsItIs) {
    StringFormatter f(L"plain text", true);
    f << 5 << "x";
    EXPECT_EQ(f.getResult(), L"plain text");
}

TEST(StringFormatter, ArgumentTypes) {
    StringFormatter f(L"$VAR$|$VAR$|$VAR$|$VAR$|$VAR$|$VAR$|$VAR$|$VAR$", false);
    // The unsigned short must not turn into -1, the narrow text is widened byte by byte, and a
    // null char pointer inserts nothing.
    f << -7 << 4000000000ul << static_cast<short>(-3) << static_cast<unsigned short>(65535) << 'c'
      << std::string("\xE9t\xE9") << std::wstring(L"w") << static_cast<const char*>(nullptr);
    EXPECT_EQ(f.getResult(), L"-7|4000000000|-3|65535|c|\u00E9t\u00E9|w|");

    int target = 0;
    StringFormatter p(L"$VAR$", false);
    p << static_cast<const void*>(&target);
    const std::wstring pointer = p.getResult();
    EXPECT_FALSE(pointer.empty());
    // How a pointer is printed depends on the library, so only the kind of characters is checked.
    EXPECT_EQ(pointer.find_first_not_of(L"0123456789abcdefx"), std::wstring::npos);
}

// Digits grouped in threes with a '.', as some user locales print them.
struct GroupedDigits : std::numpunct<wchar_t> {
    wchar_t do_thousands_sep() const override { return L'.'; }
    // The group size is the char's value, 3, not the digit '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(StringFormatter, NumbersIgnoreTheGlobalLocale) {
    // The locale takes ownership of the facet. It is made global before the formatter exists, so a
    // formatter that followed it would print 1.234.567.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GroupedDigits));
    StringFormatter f(L"$VAR$ $VAR$", false);
    f << 1234567 << 65535ul;
    std::locale::global(previous);
    EXPECT_EQ(f.getResult(), L"1234567 65535");
}

}  // namespace
}  // namespace kx::str
