/*
 * Turns raw bytes from readRaw into typed values. The typed readers go through readAs to
 * readValue, which fetches the bytes and has decode assemble them in the stream's byte order; read
 * passes bytes on untouched. They share one state: after a short delivery, further reads are
 * refused without asking the source until the state is reset.
 */
#include "core/streams/bi_stream.h"

#include <bit>
#include <type_traits>

namespace kx::streams {

u64 BIOStreamBase::decode(const u8* bytes, u32 size) const {
    u64 value = 0;
    for (u32 i = 0; i < size; ++i) {
        u32 shift = littleEndian_ ? 8 * i : 8 * (size - 1 - i);
        // Widened to 64 bits before the shift, which can reach 56. The bytes 34 12 (hex) give
        // 0x1234 in little-endian order and 0x3412 in big-endian order.
        value |= u64{bytes[i]} << shift;
    }
    return value;
}

void BIOStreamBase::encode(u64 value, u8* bytes, u32 size) const {
    for (u32 i = 0; i < size; ++i) {
        u32 shift = littleEndian_ ? 8 * i : 8 * (size - 1 - i);
        bytes[i] = static_cast<u8>(value >> shift);
    }
}

bool BIStream::readValue(u32 size, u64& value) {
    // End of data alone does not make fail() true, but one more read adds the refused bit: 2 | 4 =
    // 6.
    if (!good()) {
        addState(stateRefused);
        return false;
    }
    u8 bytes[8] = {};
    if (readRaw(bytes, size) < size) {
        setState(stateEndOfData);
        return false;
    }
    value = decode(bytes, size);
    return true;
}

template <class T>
BIStream& BIStream::readAs(T& out) {
    static_assert(sizeof(T) <= 8 && sizeof(bool) == 1, "the stream's widths are the types' sizes");
    u64 v;
    // v is set only on success, so it must not be used outside this branch.
    if (readValue(sizeof(T), v)) {
        if constexpr (std::is_same_v<T, bool>) {
            out = v != 0;
        } else if constexpr (std::is_same_v<T, float>) {
            out = std::bit_cast<float>(static_cast<u32>(v));
        } else if constexpr (std::is_same_v<T, double>) {
            out = std::bit_cast<double>(v);
        } else {
            // Signed types keep the bit pattern: the byte 0xFF read into an s8 gives -1.
            out = static_cast<T>(v);
        }
    }
    return *this;
}

BIStream& BIStream::readBool(bool& out) {
    return readAs(out);
}
BIStream& BIStream::readU8(u8& out) {
    return readAs(out);
}
BIStream& BIStream::readS8(s8& out) {
    return readAs(out);
}
BIStream& BIStream::readChar(char& out) {
    return readAs(out);
}
BIStream& BIStream::readU16(u16& out) {
    return readAs(out);
}
BIStream& BIStream::readS16(s16& out) {
    return readAs(out);
}
BIStream& BIStream::readU32(u32& out) {
    return readAs(out);
}
BIStream& BIStream::readS32(s32& out) {
    return readAs(out);
}
BIStream& BIStream::readU64(u64& out) {
    return readAs(out);
}
BIStream& BIStream::readS64(s64& out) {
    return readAs(out);
}
BIStream& BIStream::readReal(float& out) {
    return readAs(out);
}
BIStream& BIStream::readDouble(double& out) {
    return readAs(out);
}

BIStream& BIStream::read(void* buffer, u32 size) {
    if (!good()) {
        addState(stateRefused);
        return *this;
    }
    if (readRaw(buffer, size) < size) {
        setState(stateEndOfData);
    }
    return *this;
}

}  // namespace kx::streams
