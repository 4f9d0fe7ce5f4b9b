/*
 * Writes typed values as fixed-width bytes. The typed writers lead to writeValue, which encodes
 * the value in the stream's byte order and passes the bytes to write, the one place that tests the
 * state and calls the sink.
 */
#include "core/streams/bo_stream.h"

#include <bit>

namespace kx::streams {

BOStream& BOStream::writeValue(u64 value, u32 size) {
    // Room for the widest value, so size must not exceed 8.
    u8 bytes[8];
    encode(value, bytes, size);
    return write(bytes, size);
}

BOStream& BOStream::write(const void* buffer, u32 size) {
    if (!good()) {
        addState(stateRefused);
        return *this;
    }
    if (writeRaw(buffer, size) < size) {
        // Later writes are then refused until the state is reset, so no bytes follow the gap.
        addState(stateError);
    }
    return *this;
}

BOStream& BOStream::writeU8(u8 value) {
    return writeValue(value, 1);
}
BOStream& BOStream::writeS8(s8 value) {
    return writeValue(static_cast<u8>(value), 1);
}
BOStream& BOStream::writeChar(char value) {
    return writeValue(static_cast<u8>(value), 1);
}
BOStream& BOStream::writeBool(bool value) {
    return writeValue(value ? 1 : 0, 1);
}
BOStream& BOStream::writeU16(u16 value) {
    return writeValue(value, 2);
}
BOStream& BOStream::writeS16(s16 value) {
    return writeValue(static_cast<u16>(value), 2);
}
BOStream& BOStream::writeU32(u32 value) {
    return writeValue(value, 4);
}
BOStream& BOStream::writeS32(s32 value) {
    return writeValue(static_cast<u32>(value), 4);
}
BOStream& BOStream::writeReal(float value) {
    // Sends the bit pattern: 1.0f is 0x3F800000, in little-endian order the bytes 00 00 80 3F.
    return writeU32(std::bit_cast<u32>(value));
}
BOStream& BOStream::writeU64(u64 value) {
    return writeValue(value, 8);
}
BOStream& BOStream::writeS64(s64 value) {
    return writeValue(static_cast<u64>(value), 8);
}
BOStream& BOStream::writeDouble(double value) {
    return writeU64(std::bit_cast<u64>(value));
}

}  // namespace kx::streams
