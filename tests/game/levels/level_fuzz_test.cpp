// A short, deterministic fuzzing pass over the level reader: compiled levels,
// packed every way, mutated by byte changes, hostile counts and sizes, cuts and
// insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/game/common/byte_mutation.h"
#include "tests/game/levels/level_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace pollimo::levels {
namespace {

TEST(LevelFuzz, MutatedLevelsStayInBounds) {
    const test::lt::LevelSource sample = test::sampleLevel();
    const std::vector<std::vector<u8>> seeds = {
        test::lt::writePayload(sample),
        test::levelFile(sample, test::lt::Packing::Stored),
        test::levelFile(sample, test::lt::Packing::LZ),
        test::levelFile(sample, test::lt::Packing::RunLength),
        test::levelFile(sample, test::lt::Packing::Huffman),
    };
    std::mt19937 rng(20261231);
    for (const std::vector<u8>& start : seeds) {
        std::vector<u8> current = start;
        for (int i = 0; i < 2000; ++i) {
            std::vector<u8> input = pollimo::test::mutateBytes(current, rng, 1);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            if (i % 8 == 0 && input.size() < 2048) {
                current = input;
            }
        }
    }
}

}  // namespace
}  // namespace pollimo::levels
