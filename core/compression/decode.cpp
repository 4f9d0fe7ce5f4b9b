// Whole-block decoders. Each checks the header against the source and the
// destination before writing, and every read of the data against the source.
#include <cstdint>
#include <cstring>

#include "core/compression/block_stream.h"
#include "core/compression/compression.h"

namespace kx::compression {

namespace {

// Assembled byte by byte, so the result depends on neither the host's byte order nor p's
// alignment. The casts come before the shifts because a promoted byte of 0x80 or more shifted by
// 24 would not fit in a signed int.
u32 readLE32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

// Filled by readHeader and meaningful only when it returned true. dataOffset is then 4 or 8 and
// never more than sourceSize, so callers may subtract it from sourceSize without wrapping.
struct Header {
    u8 first = 0;
    u32 size = 0;
    size_t dataOffset = 0;
};

// Reads the header of a block that the caller decodes into destinationSize
// bytes; false for a null or unaligned source, a short header or a size other
// than destinationSize.
bool readHeader(const void* source, size_t sourceSize, const void* destination,
                size_t destinationSize, Header& header) {
    if (source == nullptr || reinterpret_cast<std::uintptr_t>(source) % 4 != 0 || sourceSize < 4) {
        return false;
    }
    const u8* block = static_cast<const u8*>(source);
    const u32 h = readLE32(block);
    header.first = block[0];
    // The bytes 10 20 00 00 give h = 0x2010: first byte 0x10, size 0x20 = 32, data at offset 4.
    header.size = h >> 8;
    header.dataOffset = 4;
    // Zero in the upper 24 bits marks the long form, whose second word holds the size. An empty
    // block takes this path too, with a second word of 0.
    if (header.size == 0) {
        if (sourceSize < 8) {
            return false;
        }
        header.size = readLE32(block + 4);
        header.dataOffset = 8;
    }
    // An exact match is required, so past this point h.size and destinationSize are
    // interchangeable and the decoders can use h.size as their output bound.
    if (header.size != destinationSize) {
        return false;
    }
    return destination != nullptr || destinationSize == 0;
}

// Runs a streaming decoder over a whole block of the method that `accepts`
// names, cutting overlong runs as the whole-block form always has.
bool decodeWithStream(BlockStream& stream, bool (*accepts)(u8 first), const void* source,
                      size_t sourceSize, void* destination, size_t destinationSize) {
    Header h;
    // The header is read first because h.first means nothing until readHeader succeeds.
    if (!readHeader(source, sourceSize, destination, destinationSize, h) || !accepts(h.first)) {
        return false;
    }
    // An empty block is complete without any data, and its destination may be null, so the stream
    // is never started.
    if (h.size == 0) {
        return true;
    }
    // The cast to u32 loses nothing: destinationSize has just been matched against a u32 header
    // field.
    stream.init(destination, destinationSize, static_cast<u32>(destinationSize));
    return stream.feed(source, sourceSize) == 0 && stream.done();
}

}  // namespace

u32 getType(const void* block) {
    return block == nullptr ? 0 : *static_cast<const u8*>(block) & 0xF0u;
}

u32 getDecompressedSize(const u32* block) {
    if (block == nullptr) {
        return 0;
    }
    const u8* bytes = reinterpret_cast<const u8*>(block);
    const u32 h = readLE32(bytes);
    // h >= 256 is the same test as a non-zero 24-bit size field; the method byte alone can reach
    // only 255.
    return h >= 256 ? h >> 8 : readLE32(bytes + 4);
}

// A result of 0 can also mean a block that really is empty, so it does not by itself tell a bad
// header from a good one.
u32 getDecompressedSize(const void* block, size_t sourceSize) {
    if (block == nullptr || sourceSize < 4) {
        return 0;
    }
    const u8* bytes = static_cast<const u8*>(block);
    const u32 h = readLE32(bytes);
    if (h >= 256) {
        return h >> 8;
    }
    return sourceSize < 8 ? 0 : readLE32(bytes + 4);
}

bool decompress(const void* source, size_t sourceSize, void* destination, size_t destinationSize) {
    // getType reads the first byte without knowing the length, so an empty source has to be
    // refused here. The remaining header checks are left to the chosen decoder.
    if (source == nullptr || sourceSize == 0) {
        return false;
    }
    switch (getType(source)) {
        case kTypeRaw: return copyRaw(source, sourceSize, destination, destinationSize);
        case kTypeLZ: return decodeLZ(source, sourceSize, destination, destinationSize);
        case kTypeHuffman: return decodeHuffman(source, sourceSize, destination, destinationSize);
        case kTypeRunLength:
            return decodeRunLength(source, sourceSize, destination, destinationSize);
        case kTypeDifference:
            return decodeDifference(source, sourceSize, destination, destinationSize);
        default: return false;
    }
}

bool copyRaw(const void* source, size_t sourceSize, void* destination, size_t destinationSize) {
    Header h;
    if (!readHeader(source, sourceSize, destination, destinationSize, h) ||
        (h.first & 0xF0) != kTypeRaw || sourceSize - h.dataOffset < h.size) {
        return false;
    }
    // memcpy must not be given a null pointer even for zero bytes, and destination may be null
    // when the size is 0.
    if (h.size > 0) {
        std::memcpy(destination, static_cast<const u8*>(source) + h.dataOffset, h.size);
    }
    return true;
}

bool decodeLZ(const void* source, size_t sourceSize, void* destination, size_t destinationSize) {
    Header h;
    if (!readHeader(source, sourceSize, destination, destinationSize, h) ||
        (h.first & 0xF0) != kTypeLZ) {
        return false;
    }
    // Any non-zero low nibble selects the extended form, with its three reference lengths; the
    // encoder writes 1.
    const bool extended = (h.first & 0x0F) != 0;
    const u8* src = static_cast<const u8*>(source) + h.dataOffset;
    const u8* const srcEnd = static_cast<const u8*>(source) + sourceSize;
    u8* const outBegin = static_cast<u8*>(destination);
    u8* out = outBegin;
    u8* const outEnd = outBegin + h.size;

    // The output size alone ends decoding, so padding after the last item is ignored.
    while (out < outEnd) {
        if (src == srcEnd) {
            return false;
        }
        u32 flags = *src++;
        // Flags are used from the highest bit down: 0 is a literal byte, 1 a reference. With 0x40
        // the first item is a literal and the second a reference. The last flag byte may be only
        // partly used, hence the second test on out.
        for (int item = 0; item < 8 && out < outEnd; ++item, flags <<= 1) {
            if ((flags & 0x80) == 0) {
                if (src == srcEnd) {
                    return false;
                }
                *out++ = *src++;
                continue;
            }
            const size_t left = static_cast<size_t>(srcEnd - src);
            if (left < 2) {
                return false;
            }
            size_t length = 0;
            size_t distance = 0;
            const u32 n = src[0] >> 4;
            if (!extended) {
                // Lengths 3 to 18, distances 1 to 4096: the bytes 20 03 mean length 5, distance 4.
                length = n + 3;
                distance = ((src[0] & 0x0Fu) << 8 | src[1]) + 1;
                src += 2;
            } else if (n == 0) {
                if (left < 3) {
                    return false;
                }
                // Lengths 17 to 272: the bytes 01 20 05 give 0x12 + 17 = 35 and distance 6.
                length = ((src[0] & 0x0Fu) << 4 | src[1] >> 4) + 17;
                distance = ((src[1] & 0x0Fu) << 8 | src[2]) + 1;
                src += 3;
            } else if (n == 1) {
                if (left < 4) {
                    return false;
                }
                // Lengths 273 to 65808, continuing where the three-byte form stops.
                length = ((src[0] & 0x0Fu) << 12 | u32(src[1]) << 4 | src[2] >> 4) + 273;
                distance = ((src[2] & 0x0Fu) << 8 | src[3]) + 1;
                src += 4;
            } else {
                // n is 2 to 15 here, giving lengths 3 to 16; 0 and 1 are taken as markers for the
                // longer forms.
                length = n + 1;
                distance = ((src[0] & 0x0Fu) << 8 | src[1]) + 1;
                src += 2;
            }
            // A reference may reach back only to bytes already written, so one at the very start
            // of the output always fails.
            if (distance > static_cast<size_t>(out - outBegin)) {
                return false;
            }
            const size_t missing = static_cast<size_t>(outEnd - out);
            // A reference running past the end is cut, not refused: length 18 with 5 bytes missing
            // copies 5.
            if (length > missing) {
                length = missing;
            }
            const u8* from = out - distance;
            // Distance 16 or more keeps each load clear of its own store, and the room test covers
            // the rounded-up length: 20 bytes need 32 free.
            if (distance >= 16 && length <= 64 &&
                static_cast<size_t>(outEnd - out) >= ((length + 15) & ~size_t{15})) {
                // Fixed 16-byte moves, each reading only bytes already written;
                // the few past `length` are rewritten by what follows.
                for (size_t k = 0; k < length; k += 16) {
                    std::memcpy(out + k, from + k, 16);
                }
                out += length;
                continue;
            }
            // An overlapping copy repeats the last `distance` bytes: copy whole
            // periods, each chunk from the start, so the chunks double and
            // never overlap what they read.
            size_t chunk = distance;
            // from stays fixed while out advances. Distance 3 and length 10 copy chunks of 3, 6
            // and 1.
            while (length > 0) {
                const size_t n = chunk < length ? chunk : length;
                std::memcpy(out, from, n);
                out += n;
                length -= n;
                chunk = static_cast<size_t>(out - from);
            }
        }
    }
    return true;
}

bool decodeHuffman(const void* source, size_t sourceSize, void* destination,
                   size_t destinationSize) {
    // The low nibble is the symbol width in bits, so only 4 and 8 are accepted.
    HuffmanStream stream;
    return decodeWithStream(
        stream, [](u8 first) { return first == 0x24 || first == 0x28; }, source, sourceSize,
        destination, destinationSize);
}

bool decodeRunLength(const void* source, size_t sourceSize, void* destination,
                     size_t destinationSize) {
    // The whole first byte must match, so unlike LZ a non-zero low nibble is refused.
    RunLengthStream stream;
    return decodeWithStream(
        stream, [](u8 first) { return first == kTypeRunLength; }, source, sourceSize, destination,
        destinationSize);
}

bool decodeDifference(const void* source, size_t sourceSize, void* destination,
                      size_t destinationSize) {
    Header h;
    if (!readHeader(source, sourceSize, destination, destinationSize, h) ||
        (h.first & 0xF0) != kTypeDifference || sourceSize - h.dataOffset < h.size) {
        return false;
    }
    const u8* in = static_cast<const u8*>(source) + h.dataOffset;
    u8* out = static_cast<u8*>(destination);
    // A low nibble of 1 sums little-endian 16-bit units; any other value sums single bytes.
    if ((h.first & 0x0F) == 1) {
        u32 sum = 0;
        size_t i = 0;
        for (; i + 1 < h.size; i += 2) {
            // The sum wraps at 16 bits and carries between the bytes: FF 00 01 00 decodes to FF 00
            // 00 01.
            sum = (sum + (u32(in[i]) | u32(in[i + 1]) << 8)) & 0xFFFF;
            out[i] = static_cast<u8>(sum);
            out[i + 1] = static_cast<u8>(sum >> 8);
        }
        // An odd size ends in half a unit: its low byte, the high byte taken as 0.
        if (i < h.size) {
            out[i] = static_cast<u8>(sum + in[i]);
        }
    } else {
        u8 sum = 0;
        for (size_t i = 0; i < h.size; ++i) {
            // Wraps modulo 256, which is how a falling value is stored: 05 FF decodes to 05 04.
            sum = static_cast<u8>(sum + in[i]);
            out[i] = sum;
        }
    }
    return true;
}

}  // namespace kx::compression
