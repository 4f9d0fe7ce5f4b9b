/*
 * Runs the text parsers over tables of accepted and refused input, then checks the conversions
 * back to text and between narrow and wide strings. The parsers share one contract: on failure
 * they return a fallback (zero, false or the default range) and report through an ErrorStatus,
 * which may be null. A status that already holds an error makes the next parse return its fallback
 * too. The helper parse() therefore creates a fresh status for each call, so that one failing case
 * cannot spoil the next.
 */
#include "core/str/convert.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <limits>

namespace kx::str {
namespace {

using code::ErrorStatus;

// Runs a parser on a fresh root status; records whether it reported.
template <typename T>
struct Parsed {
    T value;
    bool error;
};

// The result keeps the parser's own return type, so a narrow integer reaches the comparison as the
// parser produced it.
template <typename F>
auto parse(F parser, const std::string& text) {
    ErrorStatus status;
    auto value = parser(text, &status);
    return Parsed<decltype(value)>{value, status.hasError()};
}

struct IntCase {
    const char* text;
    s64 value;
    bool error;
};

TEST(ParseS32, Table) {
    // Blanks and a single sign may come before the digits, but nothing may follow them, not even a
    // blank. One step past either limit is an error with value 0, not a clamped or wrapped number.
    const IntCase cases[] = {
        {"42", 42, false},
        {"  -17", -17, false},
        {"\t+8", 8, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483648LL, false},
        {"2147483648", 0, true},
        {"-2147483649", 0, true},
        {"99999999999999999999", 0, true},
        {"42 ", 0, true},
        {"4.0", 0, true},
        {".", 0, true},
        {"", 0, true},
        {"+", 0, true},
        {"+-3", 0, true},
        {"12px", 0, true},
        {"0x10", 0, true},
    };
    for (const auto& c : cases) {
        auto r = parse(parseS32, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // Without a status the value has to be the same; only the report is lost.
        EXPECT_EQ(parseLong(c.text, nullptr), c.value) << c.text;
    }
}

TEST(ParseNarrowIntegers, RangeChecks) {
    EXPECT_EQ(parse(parseS16, "32767").value, 32767);
    EXPECT_TRUE(parse(parseS16, "32768").error);
    EXPECT_EQ(parse(parseS16, "32768").value, 0);
    EXPECT_EQ(parse(parseS16, "-32768").value, -32768);
    EXPECT_EQ(parse(parseS8, "-128").value, -128);
    EXPECT_TRUE(parse(parseS8, "-129").error);
    EXPECT_EQ(parse(parseU8, "255").value, 255);
    EXPECT_FALSE(parse(parseU8, "255").error);
    EXPECT_TRUE(parse(parseU8, "256").error);
    // 256 cut to eight bits would also be 0, so the value alone could not tell refusal from
    // wrapping; the error check above settles it.
    EXPECT_EQ(parse(parseU8, "256").value, 0);
    EXPECT_EQ(parse(parseU16, "65535").value, 65535);
    EXPECT_TRUE(parse(parseU16, "65536").error);
    EXPECT_EQ(parse(parseU32, "4294967295").value, 4294967295u);
    EXPECT_TRUE(parse(parseU32, "4294967296").error);
}

TEST(ParseUnsigned, RefusesEveryNegativeText) {
    // The sign itself is refused, whatever the number, so even -0 fails. Wrapping would turn
    // -4294967295 into a plausible 1, and a leading blank must not hide the sign.
    for (const char* text : {"-1", " -1", "\t-0", "-4294967295"}) {
        EXPECT_TRUE(parse(parseU32, text).error) << text;
        EXPECT_EQ(parse(parseU32, text).value, 0u) << text;
        EXPECT_TRUE(parse(parseU16, text).error) << text;
        EXPECT_TRUE(parse(parseU8, text).error) << text;
        EXPECT_TRUE(parse(parseULong, text).error) << text;
        EXPECT_TRUE(parse(parseU64, text).error) << text;
    }
}

TEST(Parse64, WholeRangeAndDots) {
    EXPECT_EQ(parse(parseS64, "-9223372036854775808").value, std::numeric_limits<s64>::min());
    EXPECT_TRUE(parse(parseS64, "9223372036854775808").error);
    // A trailing dot is an error for integers, although parseFloat accepts "3.".
    EXPECT_TRUE(parse(parseS64, "1.").error);
    EXPECT_EQ(parse(parseU64, "18446744073709551615").value, std::numeric_limits<u64>::max());
    EXPECT_TRUE(parse(parseU64, "18446744073709551616").error);
    EXPECT_TRUE(parse(parseU64, "").error);
    EXPECT_TRUE(parse(parseU64, "5.").error);
}

TEST(ParseBool, OnlyLowerCaseWords) {
    EXPECT_TRUE(parse(parseBool, "true").value);
    EXPECT_FALSE(parse(parseBool, "true").error);
    EXPECT_FALSE(parse(parseBool, "false").value);
    EXPECT_FALSE(parse(parseBool, "false").error);
    EXPECT_TRUE(parse(parseBool, " true").value);
    // False is also the fallback, so only the error flag tells these texts from a real "false". A
    // blank is allowed before the word but not after it.
    for (const char* text : {"True", "1", "0", "", "true ", "truex", "tru"}) {
        auto r = parse(parseBool, text);
        EXPECT_FALSE(r.value) << text;
        EXPECT_TRUE(r.error) << text;
    }
}

TEST(ParseFloat, Table) {
    struct Case {
        const char* text;
        float value;
        bool error;
    };
    // Too small and too large are treated differently: 1e-50 quietly becomes 0, while 1e39 exceeds
    // the float range and is an error. Digits may be missing on one side of the dot, but not on
    // both.
    const Case cases[] = {
        {"1.5", 1.5f, false},   {" -2", -2.0f, false},   {"+.25", 0.25f, false},
        {"3.", 3.0f, false},    {"1e3", 1000.0f, false}, {"2.5E-1", 0.25f, false},
        {"1e-50", 0.0f, false}, {"1e39", 0.0f, true},    {"-1e39", 0.0f, true},
        {"1.5 ", 0.0f, true},   {"", 0.0f, true},        {".", 0.0f, true},
        {"1e", 0.0f, true},     {"inf", 0.0f, true},     {"nan", 0.0f, true},
        {"0x1p3", 0.0f, true},  {"1,5", 0.0f, true},     {"--1", 0.0f, true},
    };
    for (const auto& c : cases) {
        auto r = parse(parseFloat, c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(parseReal(c.text, nullptr), c.value) << c.text;
    }
    EXPECT_EQ(parse(parseFloat, "0.1").value, 0.1f);
}

// Every decimal the data writes reads to the very float from_chars gives,
// whichever way the parser takes to it.
TEST(ParseFloat, DecimalsReadAsFromCharsReadsThem) {
    // A fixed start value makes each run test the same texts. It must not be zero, because shifts
    // and xors of zero stay zero.
    u32 x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    const char* const exponents[] = {"", "e3", "E-2", "e+10", "e-11", "e38", "e-45", "e7"};
    for (int i = 0; i < 20000; ++i) {
        // The remainder is taken before the shift, so this is a number below 100000000 moved right
        // by 0 to 23 bits, which varies the count of digits.
        const u32 digits = next() % 100000000u >> (next() % 24);
        const u32 point = next() % 10;
        std::string text = std::to_string(digits);
        // point counts the digits after the dot: 1234 with 2 becomes 12.34, and with 0 becomes
        // "1234.". With 4 or more it stays without a dot.
        if (point < text.size()) {
            text.insert(text.size() - point, ".");
        }
        text += exponents[next() % 8];
        if (next() % 3 == 0) {
            text = "-" + text;
        }
        float expected = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // from_chars refuses numbers outside the float range, such as 50000000e38. They leave
        // nothing to compare with and are skipped.
        if (ec != std::errc() || end != text.data() + text.size()) {
            continue;
        }
        const float got = parseReal(text, nullptr);
        // Compares the bits, because == would take -0 and 0 as equal and texts like "-0" can occur
        // here.
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
    }
}

TEST(ParseRange, Forms) {
    struct Case {
        const char* text;
        float min, max;
        bool error;
    };
    // A plain number gives a range of one value, r(x) spans from 0 to x, and r(a),(b) spans both
    // numbers in either order. The smaller one becomes the minimum, so r(-3) gives -3 to 0.
    const Case cases[] = {
        {"2.5", 2.5f, 2.5f, false},
        {"r(3)", 0.0f, 3.0f, false},
        {"r(-3)", -3.0f, 0.0f, false},
        {"r(5),(1)", 1.0f, 5.0f, false},
        {"r(1),(5)", 1.0f, 5.0f, false},
        {"r(5),(1)x", 0, 0, true},
        {"r(5)x(1)", 0, 0, true},
        {"r(", 0, 0, true},
        {"", 0, 0, true},
        {"x", 0, 0, true},
        {"r(a),(1)", 0, 0, true},
        {"r(1),(b)", 0, 0, true},
        {"r(1),(2", 0, 0, true},
        {"r(1),(2))", 0, 0, true},
    };
    for (const auto& c : cases) {
        auto r = parse(parseRange, c.text);
        EXPECT_EQ(r.value, math::Range(c.min, c.max)) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
        // A null status hides the report, never the fallback.
        EXPECT_EQ(parseRange(c.text, nullptr), math::Range(c.min, c.max)) << c.text;
    }
}

TEST(Parsers, StatusAlreadyInErrorGivesFallbackAtOnce) {
    ErrorStatus status;
    status.addError();
    EXPECT_EQ(parseS32("5", &status), 0);
    EXPECT_EQ(parseU8("5", &status), 0);
    EXPECT_FALSE(parseBool("true", &status));
    EXPECT_EQ(parseFloat("1", &status), 0.0f);
    EXPECT_EQ(parseRange("1", &status), math::Range());
}

TEST(Parsers, OneStatusOverManyCallsKeepsTheFirstError) {
    ErrorStatus status;
    EXPECT_EQ(parseS32("1", &status), 1);
    EXPECT_EQ(parseS32("x", &status), 0);
    EXPECT_TRUE(status.hasError());
    // The text is valid, but the earlier error still forces the fallback. A caller can thus parse
    // many fields and check the status once at the end.
    EXPECT_EQ(parseS32("2", &status), 0);
}

TEST(ToStr, Decimal) {
    EXPECT_EQ(toStr<int>(-42), "-42");
    EXPECT_EQ(toStr<s32>(0), "0");
    EXPECT_EQ(toStr<u32>(4294967295u), "4294967295");
    EXPECT_EQ(versionToStr(0x00010000u), "1.0");
    // The upper 16 bits are the number before the dot and the lower 16 the one after it, both in
    // decimal: 0x0002 and 0x000C give 2.12.
    EXPECT_EQ(versionToStr(0x0002000Cu), "2.12");
}

TEST(WideText, NarrowAndWiden) {
    EXPECT_EQ(widen("a\xE9"), std::wstring(L"a\u00E9"));
    // Bytes above 0x7F must keep their value. Widened as negative chars they would come out with
    // their upper bits set.
    EXPECT_EQ(widen("\x80\xFF"), std::wstring({wchar_t(0x80), wchar_t(0xFF)}));
    EXPECT_EQ(widen(""), L"");

    ErrorStatus status;
    EXPECT_EQ(narrow(L"abc~", &status), "abc~");
    EXPECT_FALSE(status.hasError());
    // One character outside ASCII empties the whole result; the "ab" before it is not kept.
    EXPECT_EQ(narrow(L"ab\u00E9", &status), "");
    EXPECT_TRUE(status.hasError());
    EXPECT_EQ(narrow(L"ab\u00E9", nullptr), "");
    EXPECT_EQ(narrow(L"", nullptr), "");
}

}  // namespace
}  // namespace kx::str
