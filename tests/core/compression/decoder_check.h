// One hostile input through every decoder, shared by the fuzz target and the
// mutation test. Memory errors are the sanitizers' to find; this checks that
// the whole-block and streaming decoders agree and that encoders round-trip.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "core/code/types.h"
#include "core/compression/block_stream.h"
#include "core/compression/compression.h"

namespace kx::compression::test {

// Outputs larger than this are not worth allocating for a check.
inline constexpr size_t kCheckMaxOutput = 1 << 20;

inline std::unique_ptr<BlockStream> streamForHeader(u8 first) {
    switch (first) {
        case 0x30: return std::make_unique<RunLengthStream>();
        case 0x10:
        case 0x11: return std::make_unique<LZStream>();
        case 0x24:
        case 0x28: return std::make_unique<HuffmanStream>();
        default: return nullptr;
    }
}

// Feeds in parts whose sizes follow a small generator seeded by the input.
inline s64 feedScattered(BlockStream& stream, const u8* data, size_t size) {
    u32 state = static_cast<u32>(size) * 2654435761u + 1;
    s64 result = 0;
    for (size_t at = 0; at < size;) {
        state = state * 1103515245u + 12345u;
        const size_t part = std::min<size_t>(size - at, 1 + (state >> 16) % 67);
        result = stream.feed(data + at, part);
        if (result < 0) {
            return result;
        }
        at += part;
    }
    return result;
}

inline bool checkDecoders(const u8* input, size_t inputSize) {
    // The decoders want an aligned source; so does a real file buffer.
    std::vector<u32> words(inputSize / 4 + 1, 0);
    u8* block = reinterpret_cast<u8*>(words.data());
    if (inputSize > 0) {
        std::memcpy(block, input, inputSize);
    }
    const size_t size = getDecompressedSize(block, inputSize);
    if (inputSize < 4 || size > kCheckMaxOutput) {
        std::vector<u8> none(1);
        return !decompress(block, inputSize, none.data(), 1) || size == 1;
    }

    std::vector<u8> whole(size);
    const bool wholeOk = decompress(block, inputSize, whole.data(), size);

    std::unique_ptr<BlockStream> stream = streamForHeader(block[0]);
    if (stream == nullptr) {
        return true;
    }
    // Strict: the block's size exactly, no long tail.
    std::vector<u8> strict(size);
    stream->init(strict.data(), size);
    const s64 strictResult = feedScattered(*stream, block, inputSize);
    if (strictResult < -7 || (strictResult == 0) != stream->done()) {
        return false;
    }
    if (stream->done() && (!wholeOk || strict != whole)) {
        return false;
    }
    // Cut at the size, as the whole-block decoders: the same verdict and bytes.
    if (size > 0) {
        std::vector<u8> cut(size);
        stream->init(cut.data(), size, static_cast<u32>(size));
        const bool cutOk = feedScattered(*stream, block, inputSize) == 0 && stream->done();
        if (cutOk != wholeOk || (cutOk && cut != whole)) {
            return false;
        }
    }
    return true;
}

using Encoder = u32 (*)(const void* data, u32 size, void* destination, size_t capacity);

// Every compressing encoder with each of its token or symbol forms.
inline constexpr Encoder kEncoders[] = {
    encodeRunLength,
    [](const void* d, u32 n, void* o, size_t c) { return encodeLZ(d, n, o, c, false); },
    [](const void* d, u32 n, void* o, size_t c) { return encodeLZ(d, n, o, c, true); },
    [](const void* d, u32 n, void* o, size_t c) { return encodeHuffman(d, n, o, c, false); },
    [](const void* d, u32 n, void* o, size_t c) { return encodeHuffman(d, n, o, c, true); },
};

// Every encoder on the input as data: each block must decode to it.
inline bool checkEncoders(const u8* data, size_t size) {
    const u32 n = static_cast<u32>(size);
    std::vector<u32> blockWords(size / 4 + 1);
    u8* block = reinterpret_cast<u8*>(blockWords.data());
    std::vector<u8> out(size);
    for (const Encoder encode : kEncoders) {
        const u32 blockSize = encode(data, n, block, size);
        if (blockSize == 0) {
            continue;
        }
        if (blockSize >= size || !decompress(block, blockSize, out.data(), size) ||
            (size > 0 && std::memcmp(out.data(), data, size) != 0)) {
            return false;
        }
    }
    return true;
}

}  // namespace kx::compression::test
