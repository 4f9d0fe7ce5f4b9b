// Text conversion between the code pages the game meets: UTF-8 from the
// store service into UTF-16 units.
#pragma once

#include <string>

namespace port::win {

// Strict: malformed UTF-8 (bad sequences, overlong forms, surrogates, values
// past U+10FFFF) fails, as does a result longer than maxUnits.
bool utf8ToUtf16(const std::string& text, std::wstring& out, size_t maxUnits);

}  // namespace port::win
