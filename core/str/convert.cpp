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

[[gnu::always_inline]] inline std::string_view skipSpace(std::string_view text) {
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
[[gnu::always_inline]] inline bool extractInteger(std::string_view text, T& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && isClassicSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p != end) {
        if (*p == '+') {
            ++p;
        } else if constexpr (std::is_signed_v<T>) {
            if (*p == '-') {
                negative = true;
                ++p;
            }
        }
    }
    if (p == end) {
        return false;
    }
    // The magnitude's bound: one more below zero for signed types.
    using U = std::make_unsigned_t<T>;
    const u64 limit = static_cast<u64>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
    u64 magnitude = 0;
    if constexpr (sizeof(T) < sizeof(u64)) {
        // Past the leading zeros, more than ten digits never fit; ten or fewer cannot
        // overflow 64 bits, so the bound is checked once at the end.
        while (p != end && *p == '0' && end - p > 1) {
            ++p;
        }
        if (end - p > 10) {
            return false;
        }
        do {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (digit > 9) {
                return false;
            }
            magnitude = magnitude * 10 + digit;
        } while (++p != end);
        if (magnitude > limit) {
            return false;
        }
    } else {
        do {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (digit > 9 || __builtin_mul_overflow(magnitude, u64{10}, &magnitude) ||
                __builtin_add_overflow(magnitude, u64{digit}, &magnitude) || magnitude > limit) {
                return false;
            }
        } while (++p != end);
    }
    // Negating in the unsigned type wraps to the two's complement value, the minimum included.
    const U bits = static_cast<U>(magnitude);
    out = static_cast<T>(negative ? static_cast<U>(U{0} - bits) : bits);
    return true;
}

locale_t classicLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Formatted extraction of a whole float: [sign] digits [. digits] [e [sign]
// digits], at least one mantissa digit; overflow fails, underflow does not.
// The short decimals of game data, digits with an optional point and
// exponent, whose digits fit a float's mantissa and whose power of ten is
// exact in a float: one multiply or divide of two exact floats then rounds as
// from_chars does. Anything else is left to from_chars (false).
[[gnu::always_inline]] inline bool shortDecimal(const char* p, const char* end, float& out) {
    u32 mantissa = 0;
    s32 digits = 0, scale = 0;
    for (; p != end && isDigit(*p); ++p, ++digits) {
        mantissa = mantissa * 10 + u32(*p - '0');
        if (digits > 7) {
            return false;
        }
    }
    if (p != end && *p == '.') {
        for (++p; p != end && isDigit(*p); ++p, ++digits, --scale) {
            mantissa = mantissa * 10 + u32(*p - '0');
            if (digits > 7) {
                return false;
            }
        }
    }
    if (digits == 0) {
        return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negative = *p == '-';
            ++p;
        }
        s32 exponent = 0, exponentDigits = 0;
        for (; p != end && isDigit(*p); ++p, ++exponentDigits) {
            exponent = exponent * 10 + (*p - '0');
            if (exponentDigits > 2) {
                return false;
            }
        }
        if (exponentDigits == 0) {
            return false;
        }
        scale += negative ? -exponent : exponent;
    }
    static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    if (p != end || mantissa > (1u << 24) || scale < -10 || scale > 10) {
        return false;
    }
    const float m = float(mantissa);
    out = scale < 0 ? m / powers[-scale] : m * powers[scale];
    return true;
}

[[gnu::always_inline]] inline bool extractFloat(std::string_view text, float& out) {
    std::string_view rest = skipSpace(text);
    size_t i = 0;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    // From here from_chars reads the same decimal form the formatted extraction does, except
    // for the words inf and nan, which the extraction refuses: a number starts with a digit or
    // a point.
    const size_t start = i;
    if (i == rest.size() || !(isDigit(rest[i]) || rest[i] == '.')) {
        return false;
    }
    float value = 0.0f;
    const char* first = rest.data() + start;
    const char* last = rest.data() + rest.size();
    if (shortDecimal(first, last, value)) {
        out = negative ? -value : value;
        return true;
    }
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow the way the C library does.
        std::string copy(first, last);
        value = strtof_l(copy.c_str(), nullptr, classicLocale());
        if (value == std::numeric_limits<float>::infinity()) {
            return false;
        }
    }
    out = negative ? -value : value;
    return true;
}

// A parent in error makes every child start in error: the parser returns its fallback at once.
bool startsInError(const ErrorStatus* status) {
    return status != nullptr && status->hasError();
}

// The child status is made only when there is an error to hand up: most texts parse, and
// the child's records cost more than the parse itself.
template <typename T>
[[gnu::noinline, gnu::cold]] T fail(ErrorStatus* status, T fallback = T{}) {
    if (status != nullptr) {
        ErrorStatusChain<T> chain(status, fallback);
        chain.addError();
    }
    return fallback;
}

template <typename T>
T parseWhole(const std::string& text, ErrorStatus* status) {
    if (startsInError(status)) {
        return T{};
    }
    T value{};
    if (!extractInteger(text, value)) {
        return fail<T>(status);
    }
    return value;
}

// The fixed-width parsers: a decimal point anywhere, a malformed or overlong
// text and a value outside the target type all give an error. One
// child status serves every check; the caller sees the same as if the 32-bit
// read had its own. A decimal point never passes the whole-text extraction,
// which takes digits only after the sign.
template <typename T, typename Wide>
T parseChecked(const std::string& text, ErrorStatus* status) {
    if (startsInError(status)) {
        return T{};
    }
    Wide value{};
    if (!extractInteger(text, value) || !std::in_range<T>(value)) {
        return fail<T>(status);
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
    if (startsInError(status)) {
        return false;
    }
    const std::string_view word = skipSpace(text);
    if (word == "true") {
        return true;
    }
    if (word != "false") {
        return fail<bool>(status);
    }
    return false;
}

float parseFloat(const std::string& text, ErrorStatus* status) {
    if (startsInError(status)) {
        return 0.0f;
    }
    float value = 0.0f;
    if (!extractFloat(text, value)) {
        return fail<float>(status);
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
