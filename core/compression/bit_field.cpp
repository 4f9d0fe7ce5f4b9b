/*
 * Reads and writes bit fields within one byte, and builds packed elements of up to 32 bits from
 * them. The element functions first check bounds through elementFits, then walk the bytes, moving
 * one piece per byte from the element's low end upwards.
 */
#include "core/compression/bit_field.h"

namespace kx::compression {

namespace {

u32 fieldMask(u32 position, u32 width) {
    if (position >= 8 || width == 0) {
        return 0;
    }
    // Position 6 with width 4 leaves 2 bits, giving the mask 0xC0. The cut also keeps the shift
    // below 32.
    const u32 bits = width > 8 - position ? 8 - position : width;
    return ((1u << bits) - 1) << position;
}

bool elementFits(const u8* data, size_t size, u32 index, u32 width) {
    if (data == nullptr || width == 0 || width > 32) {
        return false;
    }
    // Computed in 64 bits, since the end bit of a high index can exceed 32 bits.
    const u64 end = (u64{index} + 1) * width;
    return end <= u64{size} * 8;
}

}  // namespace

u32 readBits(u8 byte, u32 position, u32 width) {
    return (byte & fieldMask(position, width)) >> (position & 7);
}

u8 writeBits(u8 byte, u32 position, u32 width, u32 value) {
    const u32 mask = fieldMask(position, width);
    return static_cast<u8>((byte & ~mask) | ((value << (position & 7)) & mask));
}

std::optional<u32> readElement(const u8* data, size_t size, u32 index, u32 width) {
    if (!elementFits(data, size, index, width)) {
        return std::nullopt;
    }
    u64 bit = u64{index} * width;
    u32 value = 0;
    for (u32 done = 0; done < width;) {
        const u32 position = static_cast<u32>(bit % 8);
        // Takes what the element still needs or what the byte still has, whichever is less.
        // Element 1 of width 12 starts at bit 12: 4 bits from byte 1 become its low bits, then 8
        // bits from byte 2 follow.
        const u32 take = width - done < 8 - position ? width - done : 8 - position;
        value |= readBits(data[bit / 8], position, take) << done;
        done += take;
        bit += take;
    }
    return value;
}

bool writeElement(u8* data, size_t size, u32 index, u32 width, u32 value) {
    if (!elementFits(data, size, index, width)) {
        return false;
    }
    u64 bit = u64{index} * width;
    for (u32 done = 0; done < width;) {
        const u32 position = static_cast<u32>(bit % 8);
        const u32 take = width - done < 8 - position ? width - done : 8 - position;
        u8& byte = data[bit / 8];
        // Shifting by done brings the next unwritten bits to the bottom; writeBits masks off the
        // rest.
        byte = writeBits(byte, position, take, value >> done);
        done += take;
        bit += take;
    }
    return true;
}

}  // namespace kx::compression
