/*
 * Builds little-endian integers from single bytes, so the result does not depend on the host's
 * byte order, and keeps moves within range. A failed integer read leaves the caller's value as it
 * was.
 */
#include "audio/codec/file_reader.h"

namespace kx::audio::codec {

bool FileReader::readU16(u16& value) {
    u8 b[2];
    if (!read(b, 2))
        return false;
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    value = static_cast<u16>(b[0] | (b[1] << 8));
    return true;
}

bool FileReader::readS16(s16& value) {
    u16 v;
    if (!readU16(v))
        return false;
    value = static_cast<s16>(v);
    return true;
}

bool FileReader::readU32(u32& value) {
    u8 b[4];
    if (!read(b, 4))
        return false;
    // Each byte is widened before its shift; as a plain int, the top byte could be shifted into
    // the sign bit.
    value = static_cast<u32>(b[0]) | static_cast<u32>(b[1]) << 8 | static_cast<u32>(b[2]) << 16 |
            static_cast<u32>(b[3]) << 24;
    return true;
}

u32 FileReader::remaining() {
    u32 pos = position();
    u32 len = length();
    // A position past the end counts as nothing left instead of wrapping to a huge number.
    return pos < len ? len - pos : 0;
}

bool FileReader::skip(u32 size) {
    // Checked against what is left, so the sum below cannot wrap.
    if (size > remaining())
        return false;
    return seekTo(position() + size);
}

bool FileReader::seekTo(u32 position) {
    // The file layer seeks by signed 32-bit offsets.
    if (!file_ || position > 0x7FFFFFFFu)
        return false;
    return file_->seek(static_cast<s32>(position), fs::seekorigin::begin);
}

}  // namespace kx::audio::codec
