// Conversions between text and numbers, and between byte and wide strings.
// Parsers read the whole text in the classic locale and report bad input
// through the given status (which may be null); on error they return their
// fallback: 0, false or the range (0, 0).
#pragma once

#include <charconv>
#include <string>
#include <type_traits>

#include "core/code/error_status.h"
#include "core/code/types.h"
#include "core/math/range.h"

namespace kx::str {

using code::ErrorStatus;

// "long" and "unsigned long" of the engine are 32 bits wide.
s32 parseLong(const std::string& text, ErrorStatus* status);
u32 parseULong(const std::string& text, ErrorStatus* status);
s32 parseS32(const std::string& text, ErrorStatus* status);
s16 parseS16(const std::string& text, ErrorStatus* status);
s8 parseS8(const std::string& text, ErrorStatus* status);
u32 parseU32(const std::string& text, ErrorStatus* status);
u16 parseU16(const std::string& text, ErrorStatus* status);
u8 parseU8(const std::string& text, ErrorStatus* status);
s64 parseS64(const std::string& text, ErrorStatus* status);
u64 parseU64(const std::string& text, ErrorStatus* status);
// Only "true" and "false", in lower case.
bool parseBool(const std::string& text, ErrorStatus* status);
float parseFloat(const std::string& text, ErrorStatus* status);
float parseReal(const std::string& text, ErrorStatus* status);
// A number v gives (v, v); "r(a)" the range from 0 to a; "r(a),(b)" the
// range between a and b, lower value first.
math::Range parseRange(const std::string& text, ErrorStatus* status);

// The value in decimal, as a default-formatted output stream writes it.
template <typename T>
std::string toStr(T value) {
    static_assert(std::is_integral_v<T>);
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// "major.minor" from the high and low 16 bits.
std::string versionToStr(u32 version);

// Wide text is UTF-16 code units, one per element. narrow keeps only
// characters 0..127; the first other character gives an error and "".
std::string narrow(const std::wstring& text, ErrorStatus* status);
// Each byte becomes the code unit of the same value (Latin-1).
std::wstring widen(const std::string& text);

}  // namespace kx::str
