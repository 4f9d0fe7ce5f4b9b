// A short, deterministic fuzzing pass over the text-table reader: tables from the writer,
// mutated by byte changes, counts overwritten, cuts and insertions.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tests/core/loc/table_bytes.h"

// Declared by hand because the target has no header; signature and C linkage must match its
// definition, or the program does not link.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace kx {
namespace {

using test::tableBytes;

// Applies one to three random changes to its own copy of the input. The generator is passed by
// reference so that each call continues the sequence.
std::vector<u8> mutate(std::vector<u8> input, std::mt19937& rng) {
    const int steps = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < steps; ++s) {
        // Runs from 0 to the size inclusive: at the size an insertion appends and a cut changes
        // nothing, while the overwriting cases need their bounds checks.
        const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
            case 0:
                if (at < input.size()) {
                    input[at] = static_cast<u8>(rng());
                }
                break;
            case 1:
                // Counts are what the reader must not trust: large, small, negative.
                if (at + 1 < input.size()) {
                    static const u16 kCounts[] = {0, 1, 2, 0x7FFF, 0x8000, 0xFFFF};
                    const u16 count = kCounts[rng() % 6];
                    // Low byte first, so 0x7FFF is stored as FF 7F.
                    input[at] = static_cast<u8>(count);
                    input[at + 1] = static_cast<u8>(count >> 8);
                }
                break;
            case 2: input.resize(at); break;
            default:
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                             static_cast<u8>(rng()));
                break;
        }
    }
    return input;
}

// Has no expectations of its own: a bad access shows up as a crash or a sanitizer report.
TEST(LocFuzz, MutatedTablesStayInBounds) {
    const std::vector<std::vector<u8>> seeds = {
        tableBytes({{"en", "de"}, {{"MENU_YES", {L"Yes", L"Ja"}}, {"EMPTY", {L"", L"\x00E4"}}}}),
        tableBytes({{"de"}, {{"A", {L"a"}}, {"B", {L"bb"}}, {"C", {L"ccc"}}}}),
        tableBytes({{}, {{"A", {}}}}),
    };
    // The fixed seed makes each run produce the same inputs, so a failure can be repeated.
    std::mt19937 rng(20261231);
    for (const std::vector<u8>& start : seeds) {
        std::vector<u8> table = start;
        for (int i = 0; i < 5000; ++i) {
            std::vector<u8> input = mutate(table, rng);
            LLVMFuzzerTestOneInput(input.data(), input.size());
            // Every eighth result becomes the new base, so damage builds up beyond three changes;
            // the size limit keeps the base from growing without end.
            if (i % 8 == 0 && input.size() < 1024) {
                table = input;
            }
        }
    }
}

}  // namespace
}  // namespace kx
