#include "core/streams/bi_stream.h"

#include <bit>

namespace kx::streams {

u64 BIOStreamBase::decode(const u8* bytes, u32 size) const {
    u64 value = 0;
    for (u32 i = 0; i < size; ++i) {
        u32 shift = littleEndian_ ? 8 * i : 8 * (size - 1 - i);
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

BIStream& BIStream::readBool(bool& out) {
    u64 v;
    if (readValue(1, v)) {
        out = v != 0;
    }
    return *this;
}

BIStream& BIStream::readU8(u8& out) {
    u64 v;
    if (readValue(1, v)) {
        out = static_cast<u8>(v);
    }
    return *this;
}

BIStream& BIStream::readS8(s8& out) {
    u64 v;
    if (readValue(1, v)) {
        out = static_cast<s8>(v);
    }
    return *this;
}

BIStream& BIStream::readChar(char& out) {
    u64 v;
    if (readValue(1, v)) {
        out = static_cast<char>(v);
    }
    return *this;
}

BIStream& BIStream::readU16(u16& out) {
    u64 v;
    if (readValue(2, v)) {
        out = static_cast<u16>(v);
    }
    return *this;
}

BIStream& BIStream::readS16(s16& out) {
    u64 v;
    if (readValue(2, v)) {
        out = static_cast<s16>(v);
    }
    return *this;
}

BIStream& BIStream::readU32(u32& out) {
    u64 v;
    if (readValue(4, v)) {
        out = static_cast<u32>(v);
    }
    return *this;
}

BIStream& BIStream::readS32(s32& out) {
    u64 v;
    if (readValue(4, v)) {
        out = static_cast<s32>(v);
    }
    return *this;
}

BIStream& BIStream::readU64(u64& out) {
    u64 v;
    if (readValue(8, v)) {
        out = v;
    }
    return *this;
}

BIStream& BIStream::readS64(s64& out) {
    u64 v;
    if (readValue(8, v)) {
        out = static_cast<s64>(v);
    }
    return *this;
}

BIStream& BIStream::readReal(float& out) {
    u64 v;
    if (readValue(4, v)) {
        out = std::bit_cast<float>(static_cast<u32>(v));
    }
    return *this;
}

BIStream& BIStream::readDouble(double& out) {
    u64 v;
    if (readValue(8, v)) {
        out = std::bit_cast<double>(v);
    }
    return *this;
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
