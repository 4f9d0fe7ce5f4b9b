// Small string helpers: prefixes, case, replacement, blank tests, clock
// formats, trimming, splitting and joining. Case conversion changes only the
// ASCII letters, as in the classic locale.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::str {

bool startsWith(const std::string& text, const std::string& prefix);
bool endsWith(const std::string& text, const std::string& suffix);
std::string toLower(const std::string& text);
std::string toUpper(const std::string& text);

// Replaces every occurrence, scanning on after each inserted replacement so
// that inserted text is never searched again. Returns the count.
s32 replaceAll(std::string& text, const std::string& search, const std::string& replacement);
s32 replaceAll(std::wstring& text, const std::wstring& search, const std::wstring& replacement);

// Empty, or only blanks, tabs, line feeds and the escaped line break "\n".
bool isBlank(const std::wstring& text);

// Clock texts with two-digit fields; a negative input gives the placeholder
// twice in place of each field.
std::string formatMinSecHundredths(s32 milliseconds, const std::string& placeholder,
                                   const std::string& separator1, const std::string& separator2);
std::string formatMinSec(s32 seconds, const std::string& placeholder, const std::string& separator);
std::string formatHourMinSec(s32 seconds, const std::string& placeholder,
                             const std::string& separator1, const std::string& separator2);

// Without the leading and trailing characters that occur in set.
std::string trim(const std::string& text, const std::string& set);
std::wstring trim(const std::wstring& text, const std::wstring& set);

// Splits at the first separator; false, outputs untouched, when there is none.
bool splitOnce(const std::string& text, char separator, std::string& left, std::string& right);

// Tokens between any of the separator characters. With keepEmpty, adjacent
// separators and a trailing one give empty tokens, a leading one does not.
std::vector<std::string> split(const std::string& text, const std::string& separators,
                               bool keepEmpty);
std::vector<std::wstring> split(const std::wstring& text, const std::wstring& separators,
                                bool keepEmpty);

// The parts with the separator before each part once the text is not empty.
std::string join(const std::vector<std::string>& parts, const std::string& separator);

}  // namespace kx::str
