// Mutations for the bounded fuzz passes over the game's readers: byte changes,
// hostile counts written over the data, cuts and insertions.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "game/common/types.h"

namespace pollimo::test {

// countBytes is the width of the counts the format carries (big-endian); they
// are overwritten by 0, 1 and the values around the signed limit and all ones.
inline std::vector<u8> mutateBytes(std::vector<u8> input, std::mt19937& rng, int countBytes) {
    const int steps = 1 + static_cast<int>(rng() % 3);
    for (int s = 0; s < steps; ++s) {
        const size_t at = input.empty() ? 0 : rng() % (input.size() + 1);
        switch (rng() % 4) {
            case 0:
                if (at < input.size()) {
                    input[at] = static_cast<u8>(rng());
                }
                break;
            case 1:
                if (at + size_t(countBytes) <= input.size()) {
                    const u64 top = u64(1) << (8 * countBytes - 1);
                    const u64 values[] = {0, 1, top - 1, top, top * 2 - 1};
                    const u64 v = values[rng() % 5];
                    for (int k = 0; k < countBytes; ++k) {
                        input[at + size_t(k)] = static_cast<u8>(v >> (8 * (countBytes - 1 - k)));
                    }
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

}  // namespace pollimo::test
