#include "core/str/convert.h"

#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

namespace kx::str {
namespace {

using code::ErrorStatusChain;

// White space as the classic locale's formatted extraction skips it.
bool isClassicSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isClassicSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Formatted extraction of a whole decimal integer: leading white space, an
// optional sign, digits up to the end of the text, in the type's range.
// A minus sign is refused for unsigned types rather than negated.
template <typename T>
bool extractInteger(std::string_view text, T& out) {
    std::string_view rest = skipSpace(text);
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        if (rest.empty() || !isDigit(rest.front())) {
            return false;
        }
    }
    if (rest.empty()) {
        return false;
    }
    if constexpr (std::is_unsigned_v<T>) {
        if (rest.front() == '-') {
            return false;
        }
    }
    T value{};
    auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (ec != std::errc() || ptr != rest.data() + rest.size()) {
        return false;
    }
    out = value;
    return true;
}

locale_t classicLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Formatted extraction of a whole float: [sign] digits [. digits] [e [sign]
// digits], at least one mantissa digit; overflow fails, underflow does not.
bool extractFloat(std::string_view text, float& out) {
    std::string_view rest = skipSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    const size_t start = i;
    size_t mantissaDigits = 0;
    while (i < rest.size() && isDigit(rest[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && isDigit(rest[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        ++i;
        if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < rest.size() && isDigit(rest[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    if (i != rest.size()) {
        return false;
    }
    float value = 0.0f;
    const char* first = rest.data() + start;
    const char* last = rest.data() + rest.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow the way the C library does.
        std::string copy(first, last);
        value = strtof_l(copy.c_str(), nullptr, classicLocale());
        if (value == std::numeric_limits<float>::infinity()) {
            return false;
        }
    } else if (ec != std::errc() || ptr != last) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

template <typename T>
T parseWhole(const std::string& text, ErrorStatus* status) {
    ErrorStatusChain<T> chain(status, T{});
    if (chain.hasError()) {
        return chain.getFallback();
    }
    T value{};
    if (!extractInteger(text, value)) {
        chain.addError();
        return chain.getFallback();
    }
    return value;
}

// The fixed-width parsers: a decimal point anywhere, a malformed or overlong
// text and a value outside the target type all give an error. One
// child status serves every check; the caller sees the same as if the 32-bit
// read had its own.
template <typename T, typename Wide>
T parseChecked(const std::string& text, ErrorStatus* status) {
    ErrorStatusChain<T> chain(status, T{});
    if (chain.hasError()) {
        return chain.getFallback();
    }
    Wide value{};
    if (text.find('.') != std::string::npos || !extractInteger(text, value) ||
        !std::in_range<T>(value)) {
        chain.addError();
        return chain.getFallback();
    }
    return static_cast<T>(value);
}

}  // namespace

s32 parseLong(const std::string& text, ErrorStatus* status) {
    return parseWhole<s32>(text, status);
}

u32 parseULong(const std::string& text, ErrorStatus* status) {
    return parseWhole<u32>(text, status);
}

s32 parseS32(const std::string& text, ErrorStatus* status) {
    return parseChecked<s32, s32>(text, status);
}

s16 parseS16(const std::string& text, ErrorStatus* status) {
    return parseChecked<s16, s32>(text, status);
}

s8 parseS8(const std::string& text, ErrorStatus* status) {
    return parseChecked<s8, s32>(text, status);
}

u32 parseU32(const std::string& text, ErrorStatus* status) {
    return parseChecked<u32, u32>(text, status);
}

u16 parseU16(const std::string& text, ErrorStatus* status) {
    return parseChecked<u16, u32>(text, status);
}

u8 parseU8(const std::string& text, ErrorStatus* status) {
    return parseChecked<u8, u32>(text, status);
}

s64 parseS64(const std::string& text, ErrorStatus* status) {
    return parseChecked<s64, s64>(text, status);
}

u64 parseU64(const std::string& text, ErrorStatus* status) {
    return parseChecked<u64, u64>(text, status);
}

bool parseBool(const std::string& text, ErrorStatus* status) {
    ErrorStatusChain<bool> chain(status, false);
    if (chain.hasError()) {
        return false;
    }
    const std::string_view word = skipSpace(text);
    if (word == "true") {
        return true;
    }
    if (word != "false") {
        chain.addError();
    }
    return false;
}

float parseFloat(const std::string& text, ErrorStatus* status) {
    ErrorStatusChain<float> chain(status, 0.0f);
    if (chain.hasError()) {
        return 0.0f;
    }
    float value = 0.0f;
    if (!extractFloat(text, value)) {
        chain.addError();
        return 0.0f;
    }
    return value;
}

float parseReal(const std::string& text, ErrorStatus* status) {
    return parseFloat(text, status);
}

// A number of a range form; a failure is raised on the chain. The status may
// ignore errors, so the result, not the status, tells the caller.
static bool rangeBound(const std::string& text, ErrorStatus& chain, float& out) {
    if (!extractFloat(text, out)) {
        chain.addError();
        return false;
    }
    return true;
}

math::Range parseRange(const std::string& text, ErrorStatus* status) {
    const math::Range none;
    ErrorStatusChain<math::Range> chain(status, none);
    if (chain.hasError()) {
        return none;
    }
    if (text.empty()) {
        chain.addError();
        return none;
    }
    float a = 0.0f;
    if (text.compare(0, 2, "r(") != 0) {
        return rangeBound(text, chain, a) ? math::Range(a, a) : none;
    }
    const size_t close = text.find(')', 2);
    if (close == std::string::npos) {
        chain.addError();
        return none;
    }
    if (!rangeBound(text.substr(2, close - 2), chain, a)) {
        return none;
    }
    if (close == text.size() - 1) {
        return a < 0.0f ? math::Range(a, 0.0f) : math::Range(0.0f, a);
    }
    const size_t open = close + 3;
    const size_t end = text.find(')', open);
    if (text.compare(close, 3, "),(") != 0 || end != text.size() - 1) {
        chain.addError();
        return none;
    }
    float b = 0.0f;
    if (!rangeBound(text.substr(open, end - open), chain, b)) {
        return none;
    }
    return b < a ? math::Range(b, a) : math::Range(a, b);
}

std::string versionToStr(u32 version) {
    return toStr(version >> 16) + "." + toStr(version & 0xFFFFu);
}

std::string narrow(const std::wstring& text, ErrorStatus* status) {
    ErrorStatus child(status, std::string());
    if (child.hasError() || text.empty()) {
        return {};
    }
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c < 0 || c > 127) {
            child.addError();
            return {};
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::wstring widen(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace kx::str
