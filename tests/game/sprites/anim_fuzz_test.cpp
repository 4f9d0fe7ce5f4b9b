// A short, deterministic fuzzing pass over the .anim reader: compiled sets
// mutated by byte changes, hostile counts, cuts and insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/game/common/byte_mutation.h"
#include "tests/game/sprites/anim_fixture.h"

// Defined in the fuzz target's own source, which has no header; the C linkage has to match for the
// two to link.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace pollimo::sprites {
namespace {

// Nothing is asserted on the results: the test passes when no input crashes the reader or the
// playback.
TEST(AnimFuzz, MutatedSetsStayInBounds) {
    const std::vector<std::vector<u8>> seeds = {
        test::at::writeAnimSet(test::compiled("prefix p/\nanimation pemo_walkleft\nsheet w.png\n"
                                              "cell 64 64\nloop 0\nframe 2 0 move -16 0\n"
                                              "frame 2 1 move -16 0 offset 1 2 alpha 50\n"
                                              "animation b\nflip xy\nframe 1 -1\n")),
        test::at::writeAnimSet(test::compiled("animation a\nframe 1 0\n")),
    };
    // The fixed seed repeats the same random numbers in each run, so a failure can be reproduced.
    std::mt19937 rng(20261231);
    for (const std::vector<u8>& start : seeds) {
        std::vector<u8> current = start;
        for (int i = 0; i < 8000; ++i) {
            std::vector<u8> input = pollimo::test::mutateBytes(current, rng, 4);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            // Every eighth mutant becomes the new starting point, so changes pile up over the 8000
            // rounds. The size limit keeps insertions from growing the sets without end.
            if (i % 8 == 0 && input.size() < 1024) {
                current = input;
            }
        }
    }
}

}  // namespace
}  // namespace pollimo::sprites
