// Byte blocks at a 4-byte aligned address, as the decoders require.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "core/code/types.h"

namespace kx::compression::test {

// The bytes live in a vector of u32, which gives the 4-byte alignment; size_ holds the exact byte
// count. One word more than needed is kept, so 6 bytes take 3 words and data() is not null at size
// 0.
class AlignedBytes {
public:
    AlignedBytes() = default;
    explicit AlignedBytes(size_t size) : words_((size + 3) / 4 + 1, 0), size_(size) {}
    // Braces choose this constructor: {4} is one byte of value 4, while (4) is four zero bytes.
    AlignedBytes(std::initializer_list<int> bytes) : AlignedBytes(bytes.size()) {
        size_t i = 0;
        for (const int b : bytes) {
            data()[i++] = static_cast<u8>(b);
        }
    }
    AlignedBytes(const u8* bytes, size_t size) : AlignedBytes(size) {
        if (size > 0) {
            std::memcpy(data(), bytes, size);
        }
    }

    u8* data() { return reinterpret_cast<u8*>(words_.data()); }
    const u8* data() const { return reinterpret_cast<const u8*>(words_.data()); }
    size_t size() const { return size_; }
    void resize(size_t size) {
        words_.resize((size + 3) / 4 + 1, 0);
        size_ = size;
    }
    std::vector<u8> bytes() const { return {data(), data() + size_}; }

private:
    std::vector<u32> words_ = std::vector<u32>(1, 0);
    size_t size_ = 0;
};

}  // namespace kx::compression::test
