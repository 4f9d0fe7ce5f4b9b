/*
 * Checks reading and writing of bit fields, first within one byte and then as packed elements in a
 * byte array. Positions count from the lowest bit, and element i starts at bit i * width. Fields
 * that leave a single byte are cut, while elements that leave the array are refused whole.
 */
#include "core/compression/bit_field.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx::compression {
namespace {

TEST(BitField, ByteFields) {
    struct Case {
        u8 byte;
        u32 position, width;
        u32 read;
        u32 value;
        u8 written;
    };
    const Case cases[] = {
        {0b10110100, 0, 4, 0b0100, 0b1111, 0b10111111},
        {0b10110100, 4, 4, 0b1011, 0b0000, 0b00000100},
        {0b10110100, 2, 3, 0b101, 0b010, 0b10101000},
        {0b10110100, 7, 1, 1, 0, 0b00110100},
        {0b10110100, 6, 4, 0b10, 0b01, 0b01110100},  // cut at the byte's end
        {0xFF, 0, 8, 0xFF, 0x1234, 0x34},             // value cut to the width
        {0xFF, 8, 1, 0, 0, 0xFF},                     // outside the byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.byte) << " " << c.position << " " << c.width);
        // For position 2 and width 3, 10110100 reads 101; writing 010 there gives 10101000 with
        // the other bits kept.
        EXPECT_EQ(readBits(c.byte, c.position, c.width), c.read);
        EXPECT_EQ(writeBits(c.byte, c.position, c.width, c.value), c.written);
    }
}

TEST(BitField, ElementsSpanBytes) {
    // 12-bit elements 0xABC, 0x123 packed from the low bit: BC 3A 12
    std::vector<u8> data = {0xBC, 0x3A, 0x12};
    EXPECT_EQ(readElement(data.data(), data.size(), 0, 12), 0xABCu);
    EXPECT_EQ(readElement(data.data(), data.size(), 1, 12), 0x123u);
    // Element 2 would need bits 24 to 35, but three bytes end at bit 23.
    EXPECT_EQ(readElement(data.data(), data.size(), 2, 12), std::nullopt);
    EXPECT_EQ(readElement(data.data(), data.size(), 3, 4), 0x3u);
    // Starts at bit 12: D goes into the high half of byte 1, FE fills byte 2, and the low half A
    // stays.
    EXPECT_TRUE(writeElement(data.data(), data.size(), 1, 12, 0xFED));
    EXPECT_EQ(data, (std::vector<u8>{0xBC, 0xDA, 0xFE}));
    EXPECT_FALSE(writeElement(data.data(), data.size(), 2, 12, 0));
    EXPECT_EQ(data, (std::vector<u8>{0xBC, 0xDA, 0xFE}));

    std::vector<u8> words(8, 0);
    EXPECT_TRUE(writeElement(words.data(), words.size(), 1, 32, 0x89ABCDEF));
    EXPECT_EQ(readElement(words.data(), words.size(), 1, 32), 0x89ABCDEFu);
    EXPECT_EQ(words[4], 0xEF);
    EXPECT_EQ(readElement(words.data(), words.size(), 0, 33), std::nullopt);
    EXPECT_EQ(readElement(words.data(), words.size(), 0, 0), std::nullopt);
    EXPECT_EQ(readElement(nullptr, 8, 0, 8), std::nullopt);
}

}  // namespace
}  // namespace kx::compression
