/*
 * Checks Crc32 against known results and against a slow bit-by-bit version written here. The
 * one-shot calculate and the running update must agree however the input is split, and the lookup
 * table is shared through a count of live instances. Because one test expects that count to start
 * at zero, no Crc32 may outlive its test.
 */
#include "core/code/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace kx::code {
namespace {

const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

TEST(Crc32, CheckValues) {
    Crc32 crc;
    EXPECT_EQ(crc.calculate(bytes(""), 0), 0u);
    EXPECT_EQ(crc.calculate(bytes("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(crc.calculate(bytes("The quick brown fox jumps over the lazy dog"), 43), 0x414FA339u);
    // calculate leaves the running value at its starting state, so it can be mixed with update.
    EXPECT_EQ(crc.getValue(), 0xFFFFFFFFu);
}

TEST(Crc32, UpdateInPartsMatchesWhole) {
    const char* text = "123456789";
    Crc32 crc;
    crc.update(bytes(text), 4);
    crc.update(bytes(text + 4), 5);
    EXPECT_EQ(crc.getCrc(), 0xCBF43926u);

    // getValue is the running state, not the finished checksum, so it can seed another instance
    // that carries on from there.
    Crc32 resumed(crc.getValue());
    resumed.update(bytes(text), 0);
    EXPECT_EQ(resumed.getCrc(), 0xCBF43926u);
    resumed.setValue(0xFFFFFFFFu);
    resumed.update(bytes(text), 9);
    EXPECT_EQ(resumed.getCrc(), 0xCBF43926u);
}

TEST(Crc32, TableLivesWhileAnyInstanceDoes) {
    ASSERT_EQ(Crc32::tableUsers(), 0);
    auto first = std::make_unique<Crc32>();
    {
        Crc32 second;
        Crc32 copy(second);
        // Three users: first, second and the copy, which must be counted too or the table would go
        // while still in use.
        EXPECT_EQ(Crc32::tableUsers(), 3);
    }
    EXPECT_EQ(Crc32::tableUsers(), 1);
    EXPECT_EQ(first->calculate(bytes("123456789"), 9), 0xCBF43926u);
    first.reset();
    EXPECT_EQ(Crc32::tableUsers(), 0);
    // The count has dropped to zero, so the table must be set up again.
    Crc32 later;
    EXPECT_EQ(later.calculate(bytes("123456789"), 9), 0xCBF43926u);
}

// One bit at a time, straight from the polynomial: the reference for the word-wise paths.
u32 bitwiseCrc(const unsigned char* data, size_t length) {
    u32 value = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        value ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Bits are taken lowest first, so the value shifts right and the polynomial is the
            // bit-reversed form.
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
    }
    return ~value;
}

// Lengths around every block size of the fast paths, at unaligned starts, whole and fed in
// two uneven parts.
TEST(Crc32, LongBuffersAndTheirTailsMatchTheBitwiseResult) {
    // Three spare bytes let the longest run, 69999 bytes, start at offset 3.
    std::vector<unsigned char> data(70000 + 3);
    u32 x = 99;
    for (unsigned char& b : data) {
        x = x * 1103515245u + 12345u;
        // Takes bits 23 to 30; the low bits of such a generator repeat quickly.
        b = static_cast<unsigned char>(x >> 23);
    }
    Crc32 crc;
    for (size_t length : {1,   7,   8,   9,   15,  16,  17,   63,   64,   65,    127,
                          255, 256, 257, 271, 319, 320, 1000, 4096, 4111, 65536, 69999}) {
        for (size_t offset : {0, 1, 3}) {
            const unsigned char* p = data.data() + offset;
            const u32 expected = bitwiseCrc(p, length);
            EXPECT_EQ(crc.calculate(p, static_cast<s32>(length)), expected)
                << length << " bytes from " << offset;
            Crc32 parts;
            // Length 64 splits into 21 and 43, and length 1 into 0 and 1, so an empty first part
            // is covered too.
            const size_t first = length / 3;
            parts.update(p, static_cast<s32>(first));
            parts.update(p + first, static_cast<s32>(length - first));
            EXPECT_EQ(parts.getCrc(), expected) << length << " bytes in two parts";
        }
    }
}

}  // namespace
}  // namespace kx::code
