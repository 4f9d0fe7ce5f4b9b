// Randomised mutation of valid blocks: flipped, cut, stretched and spliced
// bytes must fail cleanly or decode alike through every decoder.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/compression/compression.h"
#include "tests/core/compression/decoder_check.h"
#include "tests/core/compression/sample_data.h"

namespace kx::compression {
namespace {

std::vector<std::vector<u8>> seedBlocks() {
    std::vector<std::vector<u8>> seeds;
    for (const test::Shape shape : {test::Shape::kText, test::Shape::kTiles}) {
        const std::vector<u8> data = test::makeSample(shape, 600);
        for (const test::Encoder encode : test::kEncoders) {
            std::vector<u8> block(data.size());
            const u32 n =
                encode(data.data(), static_cast<u32>(data.size()), block.data(), block.size());
            if (n > 0) {
                // Cuts the buffer to the block, so that edits land in encoded bytes and not in the
                // unused room behind them.
                block.resize(n);
                seeds.push_back(block);
            }
        }
    }
    return seeds;
}

// 00, 80 and 81 have no seed of their own. They have no stream either, so for them checkDecoders
// runs only the whole-block decoder.
const u8 kMethodBytes[] = {0x00, 0x10, 0x11, 0x24, 0x28, 0x30, 0x80, 0x81};

TEST(Mutation, DamagedBlocksFailCleanly) {
    const std::vector<std::vector<u8>> seeds = seedBlocks();
    // Two shapes by five encoders make ten, and one refusal leaves nine; a change in what an
    // encoder refuses shows up here.
    ASSERT_EQ(seeds.size(), 9u);  // all but run-length on text
    std::mt19937 rng(2024);
    for (int round = 0; round < 4000; ++round) {
        std::vector<u8> block = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // A cut at position 0 empties the block, and the next edit would then take a remainder by
        // zero.
        for (int e = 0; e < edits && !block.empty(); ++e) {
            const size_t at = rng() % block.size();
            switch (rng() % 5) {
                case 0: block[at] ^= static_cast<u8>(1u << (rng() % 8)); break;
                case 1: block[at] = static_cast<u8>(rng()); break;
                case 2: block.resize(at); break;
                // The position is below the size, so the 1 to 40 equal bytes push a tail back and
                // never just follow the block.
                case 3:
                    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at), 1 + rng() % 40,
                                 static_cast<u8>(rng()));
                    break;
                case 4:
                    // Method byte of another kind, same body.
                    block[0] = kMethodBytes[rng() % std::size(kMethodBytes)];
                    break;
            }
        }
        ASSERT_TRUE(test::checkDecoders(block.data(), block.size())) << "round " << round;
    }
}

TEST(Mutation, EncodersRoundTripArbitraryBytes) {
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        std::vector<u8> data(rng() % 3000);
        // 1 gives a single repeated byte, 256 something near noise. Small alphabets yield blocks
        // to decode; with large ones an encoder may return 0, which checkEncoders skips.
        const u32 alphabet = 1 + rng() % 256;
        for (u8& b : data) {
            b = static_cast<u8>(rng() % alphabet);
        }
        ASSERT_TRUE(test::checkEncoders(data.data(), data.size())) << "round " << round;
    }
}

}  // namespace
}  // namespace kx::compression
