/*
 * Strings travel as a length and then bytes, through a cursor and a remaining count that the
 * caller owns and that move together, so calls can be chained. Both string readers go through
 * takeSized, which gets its length from getU16. A call that runs short leaves remaining at 0,
 * after which reads give 0 or empty text and writes fail.
 */
#include "core/streams/buffer_utils.h"

#include <cstring>

namespace kx::code::bufferutils {

namespace {

void skipAll(const u8*& cursor, u32& remaining) {
    cursor += remaining;
    remaining = 0;
}

// Takes a u16 length and that many bytes; null with the cursor at the end when
// fewer bytes remain than the length says.
const u8* takeSized(const u8*& cursor, u32& remaining, u32& length) {
    length = getU16(cursor, remaining);
    // With fewer than 2 bytes left the length comes back as 0, so this test passes and the result
    // is an empty string, not null.
    if (remaining < length) {
        skipAll(cursor, remaining);
        return nullptr;
    }
    const u8* bytes = cursor;
    cursor += length;
    remaining -= length;
    return bytes;
}

}  // namespace

u16 getU16(const u8*& cursor, u32& remaining) {
    if (remaining < 2) {
        remaining = 0;
        return 0;
    }
    // Bytes 0x01 0x02 give 1 * 256 + 2 = 258.
    u16 value = static_cast<u16>(cursor[0] * 256 + cursor[1]);
    cursor += 2;
    remaining -= 2;
    return value;
}

std::string getString(const u8*& cursor, u32& remaining) {
    u32 length = 0;
    const u8* bytes = takeSized(cursor, remaining, length);
    if (!bytes) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

std::wstring getWString(const u8*& cursor, u32& remaining) {
    u32 length = 0;
    const u8* bytes = takeSized(cursor, remaining, length);
    std::wstring text;
    // takeSized has already stepped over the bytes, so an odd length loses this text but the next
    // read still starts in the right place.
    if (bytes && length % 2 == 0) {
        text.reserve(length / 2);
        for (u32 i = 0; i < length; i += 2) {
            text.push_back(static_cast<wchar_t>(bytes[i] * 256 + bytes[i + 1]));
        }
    }
    return text;
}

bool putString(u8*& cursor, u32& remaining, const std::string& text) {
    // The test for 2 comes before the subtraction, which would wrap round in unsigned arithmetic.
    // With 6 bytes remaining, a text of up to 4 fits.
    if (text.size() > 0xFFFF || remaining < 2 || remaining - 2 < text.size()) {
        remaining = 0;
        return false;
    }
    u32 length = static_cast<u32>(text.size());
    cursor[0] = static_cast<u8>(length >> 8);
    cursor[1] = static_cast<u8>(length);
    if (length > 0) {
        std::memcpy(cursor + 2, text.data(), length);
    }
    cursor += 2 + length;
    remaining -= 2 + length;
    return true;
}

}  // namespace kx::code::bufferutils
