// A bounded reader over big-endian bytes: a read past the end gives 0 (or an
// empty string) and leaves the cursor at the end, so damaged data can shorten a
// record but never make its reader run off the buffer.
#pragma once

#include <string>

#include "game/common/types.h"

namespace pollimo {

class ByteCursor {
public:
    ByteCursor(const u8* data, u32 size) : cursor_(data), remaining_(data ? size : 0) {}

    u32 remaining() const { return remaining_; }
    bool atEnd() const { return remaining_ == 0; }

    u8 readU8();
    u16 readU16();
    s16 readS16() { return static_cast<s16>(readU16()); }
    u32 readU32();
    // A u16 byte count and that many bytes.
    std::string readString();
    // A u16 byte count and UTF-16 big-endian units; empty for an odd count.
    std::wstring readWString();
    // The next count bytes without copying, or null (cursor kept) when fewer remain.
    const u8* take(u32 count);
    // Skips count bytes, or to the end when fewer remain.
    void skip(u32 count);

private:
    const u8* cursor_;
    u32 remaining_;
};

}  // namespace pollimo
