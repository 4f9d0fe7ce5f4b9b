// Big-endian values and length-prefixed strings appended to a byte vector: the
// byte order of the game's level and sprite-animation files.
#pragma once

#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools {

// The low `count` bytes of v, highest first.
inline void appendBE(std::vector<u8>& out, u64 v, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<u8>(v >> (8 * i)));
    }
}

// A u16 byte count and the bytes; false (nothing written) when it does not fit.
inline bool appendStringBE(std::vector<u8>& out, const std::string& text) {
    if (text.size() > 0xFFFF) {
        return false;
    }
    appendBE(out, text.size(), 2);
    for (char c : text) {
        out.push_back(static_cast<u8>(c));
    }
    return true;
}

// A u16 byte count and UTF-16 big-endian units; false when it does not fit.
inline bool appendWStringBE(std::vector<u8>& out, const std::wstring& text) {
    if (text.size() * 2 > 0xFFFF) {
        return false;
    }
    appendBE(out, text.size() * 2, 2);
    for (wchar_t c : text) {
        appendBE(out, static_cast<u16>(c), 2);
    }
    return true;
}

}  // namespace kx::tools
