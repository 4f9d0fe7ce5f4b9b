/*
 * Runs a table of UTF-8 inputs through utf8ToUtf16 and compares both the returned flag and the
 * output string, covering one- to four-byte sequences, malformed input and a size limit.
 */
#include "port/win/text_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvert, Utf8BecomesUtf16UnitsOrFails) {
    const struct {
        std::string in;
        size_t max;
        bool ok;
        std::wstring out;
    } rows[] = {
        {"Pemo", 256, true, L"Pemo"},
        {"J\xC3\xBCrgen", 256, true, L"J\u00FCrgen"},
        {"\xE2\x82\xAC", 256, true, L"\u20AC"},
        {"\xF0\x9F\x98\x80", 256, true, std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        {"", 256, true, L""},
        {"abc", 2, false, L""},
        {"\xC3", 256, false, L""},              // cut sequence
        {"\xC0\xAF", 256, false, L""},          // overlong
        {"\xED\xA0\x80", 256, false, L""},      // a surrogate
        {"\xF4\x90\x80\x80", 256, false, L""},  // past U+10FFFF
        {"\x80", 256, false, L""},
    };
    for (const auto& row : rows) {
        // The sentinel shows that a refused conversion leaves the output alone, while an accepted
        // empty input must replace it with an empty string.
        std::wstring out = L"untouched";
        EXPECT_EQ(port::win::utf8ToUtf16(row.in, out, row.max), row.ok) << row.in;
        EXPECT_EQ(out, row.ok ? row.out : L"untouched") << row.in;
    }
}

}  // namespace
