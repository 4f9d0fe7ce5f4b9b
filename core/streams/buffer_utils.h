// Byte cursors over memory: a pointer to the next byte and the count of bytes that
// remain, both advanced by each operation and never moved past the end. Values are
// big-endian; strings carry a u16 length in front.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::code::bufferutils {

// 0 and remaining set to 0 (cursor kept) when fewer than 2 bytes remain.
u16 getU16(const u8*& cursor, u32& remaining);
// Empty, with the cursor at the end, when fewer bytes remain than the length says.
std::string getString(const u8*& cursor, u32& remaining);
// A byte length and that many bytes of big-endian UTF-16 units; empty when short
// (cursor at the end) or when the length is odd (those bytes skipped).
std::wstring getWString(const u8*& cursor, u32& remaining);
// Writes the length and the bytes, or nothing: false, with remaining set to 0, when
// the string is longer than the length field holds or does not fit whole.
bool putString(u8*& cursor, u32& remaining, const std::string& text);

}  // namespace kx::code::bufferutils
