// Round trips: every encoder through the whole-block and the streaming decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/compression/block_stream.h"
#include "core/compression/compression.h"
#include "tests/core/compression/aligned_bytes.h"
#include "tests/core/compression/sample_data.h"

namespace kx::compression {
namespace {

using test::AlignedBytes;
using test::Shape;

// Stands for one encoder plus its token or symbol form, so that one test body can run over them
// all. A new value needs a case in methodName, encode and streamFor, and a place in kMethods.
enum class Method { kRunLength, kLZ, kLZExtended, kHuffman8, kHuffman4 };

const Method kMethods[] = {Method::kRunLength, Method::kLZ, Method::kLZExtended, Method::kHuffman8,
                           Method::kHuffman4};

// EncodeLarge takes its gtest case names from here, so the strings must differ and hold only
// letters, digits and underscores.
const char* methodName(Method m) {
    switch (m) {
        case Method::kRunLength: return "rle";
        case Method::kLZ: return "lz";
        case Method::kLZExtended: return "lz_extended";
        case Method::kHuffman8: return "huffman8";
        case Method::kHuffman4: return "huffman4";
    }
    return "?";
}

// The size of out is the capacity given to the encoder, so callers set the limit by sizing the
// vector. A return of 0 means that no block was made.
u32 encode(Method m, const std::vector<u8>& data, std::vector<u8>& out) {
    const u32 size = static_cast<u32>(data.size());
    switch (m) {
        case Method::kRunLength: return encodeRunLength(data.data(), size, out.data(), out.size());
        case Method::kLZ: return encodeLZ(data.data(), size, out.data(), out.size(), false);
        case Method::kLZExtended: return encodeLZ(data.data(), size, out.data(), out.size(), true);
        case Method::kHuffman8:
            return encodeHuffman(data.data(), size, out.data(), out.size(), false);
        case Method::kHuffman4:
            return encodeHuffman(data.data(), size, out.data(), out.size(), true);
    }
    return 0;
}

// Both LZ forms share one stream class, as do both Huffman widths: the stream has to learn the
// form from the block's header, since nothing else tells it.
std::unique_ptr<BlockStream> streamFor(Method m) {
    switch (m) {
        case Method::kRunLength: return std::make_unique<RunLengthStream>();
        case Method::kLZ:
        case Method::kLZExtended: return std::make_unique<LZStream>();
        case Method::kHuffman8:
        case Method::kHuffman4: return std::make_unique<HuffmanStream>();
    }
    return nullptr;
}

// Decodes the block whole and in parts of random sizes; both must give data.
void expectDecodes(Method m, const AlignedBytes& block, const std::vector<u8>& data) {
    std::vector<u8> out(data.size());
    ASSERT_TRUE(decompress(block.data(), block.size(), out.data(), out.size()));
    EXPECT_TRUE(out == data);

    // Clears the bytes of the first decoding, which would otherwise satisfy the last comparison
    // even if the stream wrote nothing.
    std::fill(out.begin(), out.end(), 0);
    auto stream = streamFor(m);
    stream->init(out.data(), out.size());
    // Seeded by the data size, so a failing case is split the same way on the next run. A part may
    // end inside the header, a token or a bit word, and the stream must carry its state across.
    std::mt19937 rng(static_cast<u32>(data.size()));
    s64 result = 0;
    for (size_t at = 0; at < block.size();) {
        const size_t part = std::min<size_t>(block.size() - at, 1 + rng() % 9000);
        result = stream->feed(block.data() + at, part);
        // Negative results are errors and positive ones mean unfinished output; only the last part
        // has to bring 0.
        ASSERT_GE(result, 0);
        at += part;
    }
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stream->done());
    EXPECT_TRUE(out == data);
}

// Encodes with m; 0 when m cannot make the data smaller.
u32 roundTrip(Method m, const std::vector<u8>& data) {
    std::vector<u8> encoded(data.size());  // always enough: a block is smaller than its data
    const u32 n = encode(m, data, encoded);
    if (n == 0) {
        return 0;
    }
    EXPECT_LT(n, data.size());
    EXPECT_EQ(n % 4, 0u);
    EXPECT_EQ(getDecompressedSize(encoded.data(), n), data.size());
    expectDecodes(m, AlignedBytes(encoded.data(), n), data);
    return n;
}

// Sizes 0 and 1 are smaller than any header, while 70000 (0x11170) needs the third size byte of
// the short one.
TEST(Encode, RoundTripsAllShapesAndSizes) {
    for (const Shape shape : {Shape::kText, Shape::kRepetitive, Shape::kRandom, Shape::kTiles}) {
        for (const size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{70000}}) {
            const std::vector<u8> data = test::makeSample(shape, size);
            for (const Method m : kMethods) {
                SCOPED_TRACE(std::string(test::shapeName(shape)) + " " + std::to_string(size) +
                             " " + methodName(m));
                const u32 n = roundTrip(m, data);
                // Tested before the shape, because at these sizes even structured data gives no
                // block.
                if (size <= 1) {
                    EXPECT_EQ(n, 0u) << "a header alone is larger";
                } else if (shape == Shape::kRandom) {
                    EXPECT_EQ(n, 0u) << "noise does not shrink";
                } else if (shape == Shape::kText && m == Method::kRunLength) {
                    EXPECT_EQ(n, 0u) << "text has no runs";
                } else {
                    EXPECT_GT(n, 0u) << "structured data shrinks";
                }
            }
        }
    }
}

// One case per method, so that the large runs go side by side.
class EncodeLarge : public testing::TestWithParam<Method> {};

TEST_P(EncodeLarge, RoundTripsBeyondTheShortHeader) {
    const Method m = GetParam();
    const std::vector<u8> data = test::makeSample(Shape::kRepetitive, kMaxShortHeaderSize + 3);
    std::vector<u8> encoded(data.size());
    const u32 n = encode(m, data, encoded);
    ASSERT_GT(n, 0u);
    // 8-byte form: only the method byte, then the size word
    EXPECT_EQ(encoded[1] | encoded[2] | encoded[3], 0);
    EXPECT_EQ(getDecompressedSize(encoded.data(), n), data.size());
    const AlignedBytes block(encoded.data(), n);
    std::vector<u8> out(data.size());
    ASSERT_TRUE(decompress(block.data(), block.size(), out.data(), out.size()));
    EXPECT_TRUE(out == data);

    // The streams read the same header; a maximum size keeps this short.
    constexpr u32 kPrefix = 1 << 16;
    std::vector<u8> prefix(kPrefix);
    auto stream = streamFor(m);
    stream->init(prefix.data(), prefix.size(), kPrefix);
    // The whole block goes in at once, yet the stream has to stop after 65536 output bytes and
    // report 0 with input left over.
    EXPECT_EQ(stream->feed(block.data(), block.size()), 0);
    EXPECT_TRUE(stream->done());
    EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), data.begin()));
}

INSTANTIATE_TEST_SUITE_P(Methods, EncodeLarge, testing::ValuesIn(kMethods),
                         [](const testing::TestParamInfo<Method>& info) {
                             return std::string(methodName(info.param));
                         });

// A stored block is larger than its data, so the room comes from getRawBlockSize and must be
// filled exactly. The last size is one past what the short header can state.
TEST(Encode, RawRoundTrips) {
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{4096}, size_t{kMaxShortHeaderSize + 1}}) {
        SCOPED_TRACE(size);
        const std::vector<u8> data = test::makeSample(Shape::kRandom, size);
        AlignedBytes block(getRawBlockSize(static_cast<u32>(size)));
        const u32 n = encodeRaw(data.data(), static_cast<u32>(size), block.data(), block.size());
        ASSERT_EQ(n, block.size());
        EXPECT_EQ(n % 4, 0u);
        EXPECT_EQ(getDecompressedSize(block.data(), n), size);
        std::vector<u8> out(size);
        ASSERT_TRUE(decompress(block.data(), n, out.data(), out.size()));
        EXPECT_TRUE(out == data);
        EXPECT_EQ(encodeRaw(data.data(), static_cast<u32>(size), block.data(), block.size() - 1),
                  0u);
    }
}

TEST(Encode, StaysWithinCapacity) {
    const std::vector<u8> data = test::makeSample(Shape::kTiles, 4096);
    for (const Method m : kMethods) {
        SCOPED_TRACE(methodName(m));
        std::vector<u8> full(data.size());
        const u32 n = encode(m, data, full);
        ASSERT_GT(n, 4u);
        // One byte short: refused, and nothing written past the end.
        std::vector<u8> room(n);
        // Marks the last byte: if the encoder left its padding unwritten, the final comparison
        // would find CD here where full has 0.
        room.back() = 0xCD;
        std::vector<u8> shortRoom(room.begin(), room.end() - 1);
        EXPECT_EQ(encode(m, data, shortRoom), 0u);
        EXPECT_EQ(encode(m, data, room), n);
        EXPECT_TRUE(room == std::vector<u8>(full.begin(), full.begin() + n));
    }
}

TEST(Encode, RunLengthLayout) {
    // "ab" then 5 x: literal group 01 a b, run 82 x; 4-byte header; padded to 12
    const std::vector<u8> data = {'a', 'b', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    // The input is 13 bytes (0D): a, b and eleven x. Flag 01 means 1 + 1 literals and flag 88 a
    // run of 8 + 3. Header 4, literals 3 and run 2 make 9 bytes, padded to 12; the 13th byte is
    // the vector's own zero.
    std::vector<u8> out(data.size());
    ASSERT_EQ(encodeRunLength(data.data(), static_cast<u32>(data.size()), out.data(), out.size()),
              12u);
    EXPECT_EQ(out,
              (std::vector<u8>{0x30, 0x0D, 0x00, 0x00, 0x01, 'a', 'b', 0x88, 'x', 0, 0, 0, 0}));
}

TEST(Encode, LongMatchesUseTheWideTokens) {
    // 300 equal bytes: a literal, then one 4-byte token with the extended
    // tokens; 17 two-byte tokens with the short ones.
    const std::vector<u8> data(300, 'q');
    std::vector<u8> out(data.size());
    const u32 extended = encodeLZ(data.data(), 300, out.data(), out.size(), true);
    // header 11 2C 01 00, flag 40, q, token 10 01 A0 00 (length 273 + 26, distance 1)
    EXPECT_EQ(extended, 12u);
    EXPECT_EQ(std::vector<u8>(out.begin(), out.begin() + 10),
              (std::vector<u8>{0x11, 0x2C, 0x01, 0x00, 0x40, 'q', 0x10, 0x01, 0xA0, 0x00}));
    // A short token covers at most 15 + 3 = 18 bytes, so the 299 after the literal take 17 tokens.
    // With 3 flag bytes that is 4 + 3 + 1 + 34 = 42, padded to 44.
    const u32 short_ = encodeLZ(data.data(), 300, out.data(), out.size(), false);
    EXPECT_GT(short_, 40u);
}

TEST(Encode, LzTakesTheLongestMatchAndTheNearestOfEqualOnes) {
    // A token holds length - 3 in its top four bits and distance - 1 in the other twelve: 30 06 is
    // 6 bytes from 7 back, 50 0D is 8 bytes from 14 back. Flag bits are read from the top, 1 for a
    // reference, so 01 is seven literals and a reference.
    const struct {
        std::string text;
        std::vector<u8> expected;
    } cases[] = {
        // "abcdef" twice more: both times from 7 back, not 14.
        {"abcdefQabcdefRabcdefS",
         {0x10, 0x15, 0x00, 0x00, 0x01, 'a', 'b', 'c', 'd', 'e', 'f', 'Q', 0x30, 0x06, 0x40, 'R',
          0x30, 0x06, 'S', 0x00}},
        // The last eight bytes: from 14 back, which matches all eight, not
        // from 5 back, which matches four.
        {"abcdefgh1abcd2abcdefgh",
         {0x10, 0x16, 0x00, 0x00, 0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x50, '1', 0x10,
          0x08, '2', 0x50, 0x0D}},
    };
    for (const auto& c : cases) {
        std::vector<u8> out(c.text.size());
        const u32 size =
            encodeLZ(c.text.data(), static_cast<u32>(c.text.size()), out.data(), out.size(), false);
        out.resize(size);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

// Children lie at (position & ~1) + offset * 2 + 2, so they start at most 63 * 2 + 2 = 128 bytes
// past their node's even position. An order of nodes that suits a balanced tree can break this
// limit in a lopsided one.
TEST(Encode, HuffmanTreesOfAnyShape) {
    // Symbol counts that make deep, wide and lopsided trees; each must lay out
    // within the table's 6-bit offsets.
    std::mt19937 rng(7);
    std::vector<std::vector<u32>> counts;
    // Fibonacci counts make a deep tree, as a merge tends to join the subtree so far with just the
    // next symbol. Symbols from 24 on keep a count of 1.
    std::vector<u32> fib(256, 1);
    for (size_t i = 2; i < 24; ++i) {
        fib[i] = fib[i - 1] + fib[i - 2];
    }
    counts.push_back(fib);
    std::vector<u32> wide(256, 40);
    // Three times all the others together (30600 against 255 * 40 = 10200), so symbol 0 sits right
    // under the root and 255 equal symbols crowd the other side.
    wide[0] = 40 * 255 * 3;
    counts.push_back(wide);
    for (int k = 0; k < 20; ++k) {
        std::vector<u32> c(256);
        for (u32& x : c) {
            const u32 r = rng() % 4;
            x = r == 0 ? 0 : r == 1 ? 1 : 1 + rng() % (1u << (rng() % 12));
        }
        counts.push_back(c);
    }
    for (size_t k = 0; k < counts.size(); ++k) {
        SCOPED_TRACE(k);
        std::vector<u8> data;
        for (u32 s = 0; s < 256; ++s) {
            data.insert(data.end(), counts[k][s], static_cast<u8>(s));
        }
        std::shuffle(data.begin(), data.end(), rng);
        EXPECT_GT(roundTrip(Method::kHuffman8, data), 0u);
        // The result is left open: the nibbles may be spread too evenly to shrink, and then 0 is
        // right.
        roundTrip(Method::kHuffman4, data);
    }
}

TEST(Encode, HuffmanSingleSymbol) {
    for (const bool fourBit : {false, true}) {
        // 0x77 repeats one nibble, where 'z' (0x7A) would give two 4-bit symbols. The root has two
        // children, so even a lone symbol costs one bit: 1000 bytes take 125 bytes of codes, or
        // 250 as 2000 nibbles.
        const std::vector<u8> data(1000, fourBit ? 0x77 : 'z');
        EXPECT_GT(roundTrip(fourBit ? Method::kHuffman4 : Method::kHuffman8, data), 0u);
    }
}

}  // namespace
}  // namespace kx::compression
