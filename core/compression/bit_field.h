// Bit fields: a field of a byte, and elements of a fixed bit width packed
// into a byte array from the lowest bit of its first byte.
#pragma once

#include <cstddef>
#include <optional>

#include "core/code/types.h"

namespace kx::compression {

// The field of `width` bits from bit `position` (0 = lowest); the field is cut
// at the byte's end.
u32 readBits(u8 byte, u32 position, u32 width);
// The byte with that field replaced by the low bits of value.
u8 writeBits(u8 byte, u32 position, u32 width, u32 value);

// Element `index` of `width`-bit elements (1 to 32) packed into size bytes;
// nothing when the element does not lie wholly inside them.
std::optional<u32> readElement(const u8* data, size_t size, u32 index, u32 width);
// Stores the low bits of value as that element; false, writing nothing, when
// it does not lie wholly inside the bytes.
bool writeElement(u8* data, size_t size, u32 index, u32 width, u32 value);

}  // namespace kx::compression
