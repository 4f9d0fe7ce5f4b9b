// Fuzz entry point for the splash, credits and ending files: the input stands for the
// one its first byte names, and the sequence runs to its end with skips at the
// frames the next bytes choose.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/sequences/credits_sequence.h"
#include "game/sequences/ending_sequence.h"
#include "game/sequences/splash_sequence.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

const char* const kFiles[] = {"splash/splash.xml", "credits/credits_normal.xml",
                              "ending/ending.xml"};
std::vector<bool> skips;
size_t frame = 0;

bool scriptedSkip() {
    return !skips.empty() && skips[frame % skips.size()];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (size_t i = 0; i < 3; ++i) {
        std::vector<kx::u8> seed{kx::u8(i), 0x55};
        const std::vector<kx::u8> file = kx::fuzz::dataFile(kFiles[i]);
        seed.insert(seed.end(), file.begin(), file.end());
        kx::fuzz::addSeed("sequence" + std::to_string(i), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    kx::test::MemoryFileSystem files(0);
    const size_t which = data[0] % 3;
    skips.clear();
    for (int bit = 0; bit < 8; ++bit) {
        skips.push_back((data[1] >> bit & 1) != 0);
    }
    frame = 0;
    files.put(kFiles[which], std::vector<kx::u8>(data + 2, data + size));
    pollimo::sequences::Sequence::skipInput = scriptedSkip;
    std::unique_ptr<pollimo::sequences::Sequence> sequence;
    switch (which) {
        case 0: sequence = std::make_unique<pollimo::sequences::SplashSequence>(); break;
        case 1: sequence = std::make_unique<pollimo::sequences::CreditsSequence>(); break;
        default: sequence = std::make_unique<pollimo::sequences::EndingSequence>(); break;
    }
    // Ten minutes of frames at most: a sequence whose screens all last for ever ends there.
    for (; frame < 6000 && !sequence->isFinished(); ++frame) {
        sequence->update(0.1f);
    }
    return 0;
}
