/*
 * Reads big-endian values by checking remaining_ first and then moving cursor_ and remaining_
 * together, so the two keep naming the same end of the buffer.
 */
#include "game/common/byte_cursor.h"

#include "core/streams/buffer_utils.h"

namespace pollimo {

namespace {
constexpr u32 bytesOf(u32 wanted, u32 left) { return wanted < left ? wanted : left; }
}  // namespace

u8 ByteCursor::readU8() {
    if (remaining_ < 1) {
        return 0;
    }
    --remaining_;
    return *cursor_++;
}

u16 ByteCursor::readU16() {
    if (remaining_ < 2) {
        // A lone last byte is dropped as well, so a loop that runs until atEnd() finishes on a
        // cut-off record.
        skip(remaining_);
        return 0;
    }
    return kx::code::bufferutils::getU16(cursor_, remaining_);
}

u32 ByteCursor::readU32() {
    if (remaining_ < 4) {
        skip(remaining_);
        return 0;
    }
    // Bytes 00 00 01 02 give 258. The casts come before the shifts, since a top byte of 0x80 or
    // more would overflow a signed int.
    const u32 value = (u32(cursor_[0]) << 24) | (u32(cursor_[1]) << 16) |
                      (u32(cursor_[2]) << 8) | u32(cursor_[3]);
    cursor_ += 4;
    remaining_ -= 4;
    return value;
}

std::string ByteCursor::readString() {
    if (remaining_ < 2) {
        skip(remaining_);
        return {};
    }
    return kx::code::bufferutils::getString(cursor_, remaining_);
}

std::wstring ByteCursor::readWString() {
    if (remaining_ < 2) {
        skip(remaining_);
        return {};
    }
    return kx::code::bufferutils::getWString(cursor_, remaining_);
}

const u8* ByteCursor::take(u32 count) {
    // Compares counts, not pointers, so a huge count cannot wrap round.
    if (remaining_ < count) {
        return nullptr;
    }
    const u8* bytes = cursor_;
    cursor_ += count;
    remaining_ -= count;
    return bytes;
}

void ByteCursor::skip(u32 count) {
    const u32 n = bytesOf(count, remaining_);
    cursor_ += n;
    remaining_ -= n;
}

}  // namespace pollimo
