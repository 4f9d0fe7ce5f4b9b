// Streaming decoders: parts of any size, their error codes and the maximum size.
#include "core/compression/block_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/core/compression/aligned_bytes.h"

namespace kx::compression {
namespace {

using test::AlignedBytes;

// Feeds the block in parts of partSize bytes; the last result.
s64 feedInParts(BlockStream& stream, const AlignedBytes& block, size_t partSize) {
    s64 result = 0;
    for (size_t at = 0; at < block.size(); at += partSize) {
        result = stream.feed(block.data() + at, std::min(partSize, block.size() - at));
        if (result < 0) {
            break;
        }
    }
    return result;
}

enum class Kind { kRunLength, kLZ, kHuffman };

std::unique_ptr<BlockStream> makeStream(Kind kind) {
    switch (kind) {
        case Kind::kRunLength: return std::make_unique<RunLengthStream>();
        case Kind::kLZ: return std::make_unique<LZStream>();
        case Kind::kHuffman: return std::make_unique<HuffmanStream>();
    }
    return nullptr;
}

struct StreamCase {
    const char* name;
    Kind kind;
    AlignedBytes block;
    std::string expected;
    // Passed to init; 0 sets no maximum.
    u32 maxSize = 0;
};

// A block starts with a method byte and a 24-bit size, low byte first; a size of 0 means that a
// 32-bit size follows. In run-length data, flag 82 is a run of 2 + 3 = 5 and flag 01 is 1 + 1 = 2
// literals. LZ flag bits are read from the top, where 0 is a literal and 1 a reference. The
// Huffman bits sit in a little-endian word, so 0110 is in its last byte.
std::vector<StreamCase> goodCases() {
    return {
        // run-length, size 7: literals a b (flag 01), run of 5 x (flag 82)
        {"rle", Kind::kRunLength, {0x30, 0x07, 0x00, 0x00, 0x01, 'a', 'b', 0x82, 'x'}, "abxxxxx"},
        // LZ short, size 6: flag 40, a, token 20 00 (length 5, distance 1)
        {"lz", Kind::kLZ, {0x10, 0x06, 0x00, 0x00, 0x40, 'a', 0x20, 0x00}, "aaaaaa"},
        // LZ extended, size 24, maximum 24: flag 60 = literal, references of 3
        // and 4 bytes: a; 00 00 00 = length 17 distance 1; 10 00 00 00 = length
        // 273, cut to the 6 still missing
        {"lz_extended_cut",
         Kind::kLZ,
         {0x11, 0x18, 0x00, 0x00, 0x60, 'a', 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00},
         std::string(24, 'a'),
         24},
        // LZ short, 8-byte header, size 4: flag 00, a b c d
        {"lz_long_header",
         Kind::kLZ,
         {0x10, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'},
         "abcd"},
        // Huffman 8-bit, size 4: T=01, root C0, leaves a b, bits 0110
        {"huffman",
         Kind::kHuffman,
         {0x28, 0x04, 0x00, 0x00, 0x01, 0xC0, 'a', 'b', 0x00, 0x00, 0x00, 0x60},
         "abba"},
    };
}

TEST(BlockStream, DecodesInPartsOfAnySize) {
    for (const StreamCase& c : goodCases()) {
        // Part size 1 splits headers, tokens and the Huffman word at each byte, so a decoder has
        // to carry its state between calls.
        for (const size_t part : {size_t{1}, size_t{3}, size_t{5}, c.block.size()}) {
            SCOPED_TRACE(std::string(c.name) + " part " + std::to_string(part));
            // The filler shows up in the comparison if a byte is never written.
            std::string out(c.expected.size(), '?');
            auto stream = makeStream(c.kind);
            stream->init(out.data(), out.size(), c.maxSize);
            EXPECT_FALSE(stream->done());
            EXPECT_EQ(feedInParts(*stream, c.block, part), 0);
            EXPECT_TRUE(stream->done());
            EXPECT_EQ(stream->written(), out.size());
            EXPECT_EQ(out, c.expected);
        }
    }
}

TEST(BlockStream, ReportsProgress) {
    const AlignedBytes block{0x10, 0x06, 0x00, 0x00, 0x40, 'a', 0x20, 0x00};
    std::string out(6, '?');
    LZStream stream;
    stream.init(out.data(), out.size());
    EXPECT_EQ(stream.feed(block.data(), 2), 6);  // header bytes still missing (8 at most)
    // The first result counted header bytes, 8 - 2 = 6. This one counts output: the header is
    // complete after 4 bytes because its size is not 0, and 6 bytes are still to be written.
    EXPECT_EQ(stream.feed(block.data() + 2, 2), 6);
    // The flag byte and one literal arrive, so 6 - 1 = 5 bytes remain.
    EXPECT_EQ(stream.feed(block.data() + 4, 2), 5);
    EXPECT_FALSE(stream.done());
    EXPECT_EQ(stream.feed(block.data() + 6, 2), 0);
    EXPECT_TRUE(stream.done());
    EXPECT_EQ(stream.feed(block.data(), 4), 0);  // a little left over is padding
}

struct ErrorCase {
    const char* name;
    Kind kind;
    AlignedBytes block;
    size_t capacity;
    s64 expected;
};

// Each case breaks one rule of a format and expects that rule's own code. The two tail cases mark
// the limit for input after the end of the data: 32 extra bytes are accepted, 33 are not.
TEST(BlockStream, ErrorCodes) {
    AlignedBytes longTail{0x30, 0x01, 0x00, 0x00, 0x00, 'a'};
    // The block itself ends after 6 bytes; resize adds 33 zero bytes behind it.
    longTail.resize(6 + 33);
    AlignedBytes shortTail = longTail;
    shortTail.resize(6 + 32);
    const std::vector<ErrorCase> cases = {
        {"rle_wrong_method",
         Kind::kRunLength,
         {0x31, 0x01, 0x00, 0x00, 0x00, 'a'},
         1,
         kStreamWrongMethod},
        {"lz_wrong_method", Kind::kLZ, {0x30, 0x01, 0x00, 0x00, 0x00, 'a'}, 1, kStreamWrongMethod},
        {"huffman_wrong_method", Kind::kHuffman, {0x20, 0x01, 0x00, 0x00}, 1, kStreamWrongMethod},
        {"left_over_33", Kind::kRunLength, longTail, 1, kStreamLeftOver},
        {"left_over_32", Kind::kRunLength, shortTail, 1, 0},
        // run of 3 into 2 bytes
        {"rle_run_overrun",
         Kind::kRunLength,
         {0x30, 0x02, 0x00, 0x00, 0x80, 'x'},
         2,
         kStreamOverrun},
        {"rle_literal_overrun",
         Kind::kRunLength,
         {0x30, 0x01, 0x00, 0x00, 0x01, 'a', 'b'},
         1,
         kStreamOverrun},
        // copy of 5 when 4 are missing
        {"lz_copy_overrun",
         Kind::kLZ,
         {0x10, 0x05, 0x00, 0x00, 0x40, 'a', 0x20, 0x00},
         5,
         kStreamOverrun},
        {"lz_before_start",
         Kind::kLZ,
         {0x10, 0x05, 0x00, 0x00, 0x80, 0x20, 0x00},
         5,
         kStreamBadReference},
        // 4-bit symbols allow T up to 15
        {"huffman4_table_large", Kind::kHuffman,
         [] {
             // A table size byte T stands for (T + 1) * 2 bytes, so T = 16 needs 34 after the
             // 4-byte header. The whole table is present, which leaves T itself, above 15, as the
             // thing to refuse.
             AlignedBytes b(4 + 34);
             b.data()[0] = 0x24;
             b.data()[1] = 0x04;
             b.data()[4] = 16;
             b.data()[5] = 0xC0;
             return b;
         }(),
         4, kStreamBadTable},
        {"huffman_child_outside",
         Kind::kHuffman,
         {0x28, 0x04, 0x00, 0x00, 0x01, 0xC1, 'a', 'b'},
         4,
         kStreamBadTable},
        {"too_large", Kind::kRunLength, {0x30, 0x05, 0x00, 0x00, 0x82, 'x'}, 4, kStreamTooLarge},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte more than the stream is told about, to catch a write past the capacity.
        std::vector<u8> out(c.capacity + 1, 0xCD);
        auto stream = makeStream(c.kind);
        stream->init(out.data(), c.capacity);
        EXPECT_EQ(stream->feed(c.block.data(), c.block.size()), c.expected);
        EXPECT_EQ(out.back(), 0xCD) << "wrote past the capacity";
        if (c.expected < 0) {
            EXPECT_FALSE(stream->done());
            // A failed stream keeps its code whatever is fed next, so a caller may check after the
            // last part.
            EXPECT_EQ(stream->feed(c.block.data(), 1), c.expected) << "errors stay";
        }
    }
}

TEST(BlockStream, MaximumSizeCutsTheOutput) {
    // run-length, size 10: run of 10 x, then 40 bytes of tail
    AlignedBytes block{0x30, 0x0A, 0x00, 0x00, 0x87, 'x'};
    // 40 bytes is more than the 32 normally accepted after the data, but output cut by a maximum
    // does not count them as an error.
    block.resize(6 + 40);
    std::string out(4, '?');
    RunLengthStream stream;
    // The maximum of 4 also has to apply before the size check: the header asks for 10 bytes,
    // which would be too large for this buffer.
    stream.init(out.data(), out.size(), 4);
    EXPECT_EQ(stream.feed(block.data(), block.size()), 0);
    EXPECT_TRUE(stream.done());
    EXPECT_EQ(out, "xxxx");
}

TEST(BlockStream, InitIgnoresNullDestination) {
    std::string out(5, '?');
    RunLengthStream stream;
    stream.init(out.data(), out.size());
    // Has no effect: the stream keeps the destination and size from the first call.
    stream.init(nullptr, 5);
    const AlignedBytes block{0x30, 0x05, 0x00, 0x00, 0x82, 'x'};
    EXPECT_EQ(stream.feed(block.data(), block.size()), 0);
    EXPECT_EQ(out, "xxxxx");
}

TEST(BlockStream, UninitialisedStreamHasNoRoom) {
    LZStream stream;
    const AlignedBytes block{0x10, 0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd'};
    // Without init the capacity is 0, so the size of 4 in the header is refused before anything is
    // written.
    EXPECT_EQ(stream.feed(block.data(), block.size()), kStreamTooLarge);
}

}  // namespace
}  // namespace kx::compression
