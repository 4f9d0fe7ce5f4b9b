// Whole-block decoding: hand-made blocks of each method, and damaged ones.
#include "core/compression/compression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/compression/aligned_bytes.h"

namespace kx::compression {
namespace {

using test::AlignedBytes;

std::vector<u8> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::string alternating(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += i % 2 == 0 ? 'a' : 'b';
    }
    return s;
}

struct GoodBlock {
    const char* name;
    AlignedBytes block;
    std::vector<u8> expected;
};

std::vector<GoodBlock> goodBlocks() {
    return {
        // stored, size 3: header 00 03 00 00, then the bytes
        {"raw", {0x00, 0x03, 0x00, 0x00, 'x', 'y', 'z', 0}, bytesOf("xyz")},
        // LZ short, size 4: flag 00 (all literals), a b c d; stops mid-flag
        {"lz_literals", {0x10, 0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'}, bytesOf("abcd")},
        // LZ short, size 6: flag 40 (literal, reference), a, token 20 00 =
        // length 2 + 3, distance 0 + 1: overlaps what it writes
        {"lz_overlap", {0x10, 0x06, 0x00, 0x00, 0x40, 'a', 0x20, 0x00}, bytesOf("aaaaaa")},
        // LZ short, 8-byte header: 10 00 00 00, size word 4, flag 00, a b c d
        {"lz_long_header",
         {0x10, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'},
         bytesOf("abcd")},
        // LZ extended, size 0x14C: flag 38 = literal, literal, three references, literal
        //   a, b
        //   01 20 01     N=0: length (1 << 4 | 2) + 17 = 35, distance (0 << 8 | 1) + 1 = 2
        //   10 01 20 01  N=1: length (0 << 12 | 1 << 4 | 2) + 273 = 291, distance 2
        //   20 00        N=2: length 3, distance 1
        //   z
        {"lz_extended",
         {0x11, 0x4C, 0x01, 0x00, 0x38, 'a', 'b', 0x01, 0x20, 0x01, 0x10, 0x01, 0x20, 0x01, 0x20,
          0x00, 'z'},
         bytesOf(alternating(328) + "bbbz")},
        // Huffman 8-bit, size 4: table T=01: root C0 (offset 0, both children
        // leaves) at byte 1, children a, b at bytes 2, 3; codes a=0 b=1; bits
        // 0110 in the top of the word 0x60000000
        {"huffman8", {0x28, 0x04, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0x00, 0x00, 0x00, 0x60},
         bytesOf("abba")},
        // Huffman 8-bit, size 4: table T=03 (8 bytes): root 80 (child 0 leaf)
        // with children a and the node C1 at bytes 2, 3; C1 has offset 1, so its
        // leaves b, c lie at (3 & ~1) + 1 * 2 + 2 = 6 and 7; a=0 b=10 c=11; bits
        // 0 10 11 0 = 0x58000000
        {"huffman8_offset",
         {0x28, 0x04, 0x00, 0x00, 0x03, 0x80, 'a', 0xC1, 0x00, 0x00, 'b', 'c', 0x00, 0x00, 0x00,
          0x58},
         bytesOf("abca")},
        // Huffman 4-bit, size 4 (8 symbols, first in the low nibble): table T=01:
        // C0, leaves 1, 2; symbols 1 2 1 2 2 1 1 1 = bits 01011000
        {"huffman4", {0x24, 0x04, 0x00, 0x00, 0x01, 0xC0, 0x01, 0x02, 0x00, 0x00, 0x00, 0x58},
         {0x21, 0x21, 0x12, 0x11}},
        // run-length, size 5: flag 82 = run of 2 + 3, byte x
        {"rle_run", {0x30, 0x05, 0x00, 0x00, 0x82, 'x'}, bytesOf("xxxxx")},
        // run-length, size 6: flag 01 = two literals a b, flag 80 = run of 3 c,
        // flag 04 = five literals, cut to the one byte still missing
        {"rle_cut",
         {0x30, 0x06, 0x00, 0x00, 0x01, 'a', 'b', 0x80, 'c', 0x04, 'd', 'e', 'f', 'g', 'h'},
         bytesOf("abcccd")},
        // difference 8-bit, size 3: 1 2 3 -> running sums 1 3 6
        {"diff8", {0x80, 0x03, 0x00, 0x00, 1, 2, 3, 0}, {1, 3, 6}},
        // difference 16-bit, size 4: FFFF, 0002 -> FFFF, 0001 (mod 65536)
        {"diff16", {0x81, 0x04, 0x00, 0x00, 0xFF, 0xFF, 0x02, 0x00}, {0xFF, 0xFF, 0x01, 0x00}},
        // difference 16-bit, odd size 3: 0001, then half a unit 05 -> 01 00 06
        {"diff16_odd", {0x81, 0x03, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00}, {0x01, 0x00, 0x06}},
        // difference 8-bit, 8-byte header: 80 00 00 00, size word 3, 1 2 3
        {"diff8_long_header",
         {0x80, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 1, 2, 3, 0},
         {1, 3, 6}},
        // stored, size 0: 8-byte header with a size word of 0
        {"raw_empty", {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {}},
    };
}

TEST(Decompress, HandMadeBlocks) {
    for (const GoodBlock& c : goodBlocks()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getDecompressedSize(c.block.data(), c.block.size()), c.expected.size());
        EXPECT_EQ(getDecompressedSize(reinterpret_cast<const u32*>(c.block.data())),
                  c.expected.size());
        std::vector<u8> out(c.expected.size() + 1, 0xCD);
        ASSERT_TRUE(decompress(c.block.data(), c.block.size(), out.data(), c.expected.size()));
        EXPECT_EQ(std::vector<u8>(out.begin(), out.end() - 1), c.expected);
        EXPECT_EQ(out.back(), 0xCD) << "wrote past the size";
    }
}

TEST(Decompress, EmptyBlockNeedsNoDestination) {
    const AlignedBytes block{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(decompress(block.data(), block.size(), nullptr, 0));
}

TEST(Decompress, HeaderQueries) {
    const AlignedBytes shortHeader{0x10, 0x34, 0x12, 0x00};
    const AlignedBytes longHeader{0x28, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(getType(shortHeader.data()), 0x10u);
    EXPECT_EQ(getType(longHeader.data()), 0x20u);
    EXPECT_EQ(getType(nullptr), 0u);
    EXPECT_EQ(getDecompressedSize(nullptr), 0u);
    EXPECT_EQ(getDecompressedSize(reinterpret_cast<const u32*>(shortHeader.data())), 0x1234u);
    EXPECT_EQ(getDecompressedSize(reinterpret_cast<const u32*>(longHeader.data())), 0x12345678u);
    EXPECT_EQ(getDecompressedSize(longHeader.data(), 8), 0x12345678u);
    EXPECT_EQ(getDecompressedSize(longHeader.data(), 7), 0u);
    EXPECT_EQ(getDecompressedSize(shortHeader.data(), 3), 0u);
    EXPECT_EQ(getDecompressedSize(nullptr, 8), 0u);
}

struct BadBlock {
    const char* name;
    AlignedBytes block;
    size_t destinationSize;
};

TEST(Decompress, MalformedBlocksFail) {
    const std::vector<BadBlock> cases = {
        {"header_short", {0x10, 0x04, 0x00}, 4},
        {"long_header_short", {0x10, 0x00, 0x00, 0x00, 0x04, 0x00}, 4},
        {"unknown_type_40", {0x40, 0x01, 0x00, 0x00, 'a'}, 1},
        {"unknown_type_f0", {0xF0, 0x01, 0x00, 0x00, 'a'}, 1},
        {"size_larger_than_destination", {0x00, 0x04, 0x00, 0x00, 'a', 'b', 'c', 'd'}, 3},
        {"size_smaller_than_destination", {0x00, 0x04, 0x00, 0x00, 'a', 'b', 'c', 'd'}, 5},
        {"raw_short", {0x00, 0x04, 0x00, 0x00, 'a', 'b', 'c'}, 4},
        {"lz_no_flag", {0x10, 0x04, 0x00, 0x00}, 4},
        {"lz_literal_short", {0x10, 0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c'}, 4},
        {"lz_token_short", {0x10, 0x06, 0x00, 0x00, 0x40, 'a', 0x20}, 6},
        // first item a reference: there is nothing before it
        {"lz_before_start", {0x10, 0x04, 0x00, 0x00, 0x80, 0x10, 0x00}, 4},
        // distance 2 after one byte
        {"lz_distance_too_far", {0x10, 0x04, 0x00, 0x00, 0x40, 'a', 0x10, 0x01}, 4},
        {"lz_extended_token4_short", {0x11, 0x08, 0x01, 0x00, 0x40, 'a', 0x10, 0x00, 0x00}, 264},
        {"lz_extended_token3_short", {0x11, 0x20, 0x00, 0x00, 0x40, 'a', 0x00, 0x00}, 32},
        {"huffman_param_0", {0x20, 0x04, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0, 0, 0, 0x60}, 4},
        {"huffman_param_6", {0x26, 0x04, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0, 0, 0, 0x60}, 4},
        // root offset 63: children at 128, outside the 4-byte table
        {"huffman_child_outside", {0x28, 0x04, 0x00, 0x00, 0x01, 0xFF, 'a', 'b', 0, 0, 0, 0x60}, 4},
        // root's child 1 an inner node whose children lie past the table
        {"huffman_inner_outside", {0x28, 0x04, 0x00, 0x00, 0x01, 0x80, 'a', 0x00, 0, 0, 0, 0x60}, 4},
        // 4-bit symbols with T=16
        {"huffman4_table_large", [] {
             AlignedBytes b(4 + 34 + 4);
             b.data()[0] = 0x24;
             b.data()[1] = 0x04;
             b.data()[4] = 16;
             b.data()[5] = 0xC0;
             return b;
         }(), 4},
        {"huffman_table_short", {0x28, 0x04, 0x00, 0x00, 0x03, 0xC0, 'a', 'b'}, 4},
        // one bit per symbol: the word holds 32 of the 64 symbols
        {"huffman_bits_short", {0x28, 0x40, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0, 0, 0, 0x60}, 64},
        {"huffman_partial_word", {0x28, 0x04, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0, 0, 0}, 4},
        {"rle_no_flag", {0x30, 0x04, 0x00, 0x00}, 4},
        {"rle_run_byte_missing", {0x30, 0x04, 0x00, 0x00, 0x81}, 4},
        {"rle_literals_short", {0x30, 0x04, 0x00, 0x00, 0x03, 'a', 'b'}, 4},
        {"diff8_short", {0x80, 0x04, 0x00, 0x00, 1, 2, 3}, 4},
        {"diff16_short", {0x81, 0x04, 0x00, 0x00, 1, 2, 3}, 4},
    };
    for (const BadBlock& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> out(c.destinationSize + 1, 0xCD);
        EXPECT_FALSE(decompress(c.block.data(), c.block.size(), out.data(), c.destinationSize));
        EXPECT_EQ(out.back(), 0xCD) << "wrote past the size";
    }
}

TEST(Decompress, RejectedBlocksLeaveDestinationUntouched) {
    AlignedBytes block{0x00, 0x04, 0x00, 0x00, 'a', 'b', 'c', 'd', 0};
    std::vector<u8> out(4, 0xCD);
    const std::vector<u8> untouched = out;

    // Unaligned: the same block one byte further on.
    AlignedBytes shifted(block.size() + 1);
    std::memcpy(shifted.data() + 1, block.data(), block.size());
    EXPECT_FALSE(decompress(shifted.data() + 1, block.size(), out.data(), 4));
    EXPECT_FALSE(decompress(block.data(), block.size(), nullptr, 4));
    EXPECT_FALSE(decompress(nullptr, block.size(), out.data(), 4));
    block.data()[0] = 0x50;
    EXPECT_FALSE(decompress(block.data(), block.size(), out.data(), 4));
    EXPECT_EQ(out, untouched);
}

TEST(Decompress, SingleMethodDecodersRejectOtherMethods) {
    const AlignedBytes raw{0x00, 0x01, 0x00, 0x00, 'a', 0, 0, 0};
    const AlignedBytes rle{0x30, 0x01, 0x00, 0x00, 0x00, 'a', 0, 0};
    u8 out = 0;
    EXPECT_TRUE(copyRaw(raw.data(), raw.size(), &out, 1));
    EXPECT_FALSE(decodeLZ(raw.data(), raw.size(), &out, 1));
    EXPECT_FALSE(decodeHuffman(raw.data(), raw.size(), &out, 1));
    EXPECT_FALSE(decodeRunLength(raw.data(), raw.size(), &out, 1));
    EXPECT_FALSE(decodeDifference(raw.data(), raw.size(), &out, 1));
    EXPECT_FALSE(copyRaw(rle.data(), rle.size(), &out, 1));
    EXPECT_TRUE(decodeRunLength(rle.data(), rle.size(), &out, 1));
    EXPECT_EQ(out, 'a');
}

}  // namespace
}  // namespace kx::compression
