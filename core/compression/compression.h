// Compressed data blocks: a little-endian header naming the method and the
// decompressed size, then stored, LZ, Huffman, run-length or difference data.
//
// Every decoder is bounded by the source's length and by the destination's
// size and reports whether the block decoded completely; a false result means
// the destination holds no usable data.
#pragma once

#include <cstddef>

#include "core/code/types.h"

namespace kx::compression {

// Method bits (the header's first byte & 0xF0).
inline constexpr u32 kTypeRaw = 0x00;
inline constexpr u32 kTypeLZ = 0x10;
inline constexpr u32 kTypeHuffman = 0x20;
inline constexpr u32 kTypeRunLength = 0x30;
inline constexpr u32 kTypeDifference = 0x80;

// Sizes above this need the 8-byte header.
inline constexpr u32 kMaxShortHeaderSize = 0xFFFFFF;

// The header's first byte & 0xF0; 0 for a null pointer.
u32 getType(const void* block);

// The decompressed size: H >> 8 when the first word H is 256 or more, else
// the second word; 0 for a null pointer. Reads up to 8 bytes unchecked: use the
// bounded form for data of unknown length.
u32 getDecompressedSize(const u32* block);

// As above, but 0 when the header does not fit in sourceSize bytes.
u32 getDecompressedSize(const void* block, size_t sourceSize);

// Decodes a whole block of any method. Fails (and leaves the destination
// untouched) for a null pointer, a source not aligned to 4 bytes, a short
// header, an unknown method or a destinationSize other than the block's
// decompressed size; fails mid-way for data that runs past the source's end or
// refers outside the output. destination may be null only for a size of 0.
bool decompress(const void* source, size_t sourceSize, void* destination,
                size_t destinationSize);

// The single-method decoders: the same checks, and the block must be of their
// method.
bool copyRaw(const void* source, size_t sourceSize, void* destination, size_t destinationSize);
bool decodeLZ(const void* source, size_t sourceSize, void* destination, size_t destinationSize);
bool decodeHuffman(const void* source, size_t sourceSize, void* destination,
                   size_t destinationSize);
bool decodeRunLength(const void* source, size_t sourceSize, void* destination,
                     size_t destinationSize);
bool decodeDifference(const void* source, size_t sourceSize, void* destination,
                      size_t destinationSize);

// Encoders. Each writes a block of its method (the 4-byte header, or the
// 8-byte form for a size of 0 or above kMaxShortHeaderSize) padded with zero
// bytes to a multiple of 4, and returns the block's size; 0 when the block
// would not be smaller than the input or does not fit in capacity. A capacity
// of `size` bytes is always enough.
u32 encodeRunLength(const void* data, u32 size, void* destination, size_t capacity);
u32 encodeLZ(const void* data, u32 size, void* destination, size_t capacity, bool extended);
u32 encodeHuffman(const void* data, u32 size, void* destination, size_t capacity, bool fourBit);

// A stored block; never refuses for size, only for capacity, which must hold
// getRawBlockSize(size) bytes.
u32 encodeRaw(const void* data, u32 size, void* destination, size_t capacity);
size_t getRawBlockSize(u32 size);

}  // namespace kx::compression
