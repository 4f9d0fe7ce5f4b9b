// Deterministic sample data of the shapes the engine compresses: text, runs,
// noise and tile grids like a level's layers.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::compression::test {

// Builds byte vectors of an exact length, each shape giving a compressor a different kind of
// redundancy to find. The shape picks one generator, and a single random engine started from the
// seed makes its choices, so a repeated call with the same arguments gives the same bytes. The
// generators overshoot and a common last step cuts the result to length.
enum class Shape { kText, kRepetitive, kRandom, kTiles };

inline const char* shapeName(Shape shape) {
    switch (shape) {
        case Shape::kText: return "text";
        case Shape::kRepetitive: return "repetitive";
        case Shape::kRandom: return "random";
        case Shape::kTiles: return "tiles";
    }
    return "?";
}

inline std::vector<u8> makeSample(Shape shape, size_t size, u32 seed = 1) {
    std::mt19937 rng(seed);
    std::vector<u8> out;
    // The longest overshoot is one 300-byte period added at size - 1, which ends at size + 299, so
    // the vector does not reallocate while it grows.
    out.reserve(size + 300);
    switch (shape) {
        case Shape::kText: {
            static const char* const words[] = {
                "the",    "egg",    "hero",  "walks", "over",    "a",      "bridge",
                "of",     "crates", "and",   "falls", "into",    "water",  "monster",
                "switch", "brick",  "level", "world", "forest",  "castle", "sewer",
                "bubble", "freeze", "ghost", "trap",  "teleport"};
            while (out.size() < size) {
                const std::string w = words[rng() % std::size(words)];
                out.insert(out.end(), w.begin(), w.end());
                out.push_back(rng() % 12 == 0 ? '\n' : ' ');
            }
            break;
        }
        case Shape::kRepetitive: {
            // A 300-byte period of runs, repeated.
            std::vector<u8> period;
            while (period.size() < 300) {
                period.insert(period.end(), 1 + rng() % 12, static_cast<u8>('A' + rng() % 6));
            }
            // Runs are up to 12 bytes long, so the loop can end at 311 bytes; the last run is cut
            // to keep the period at 300.
            period.resize(300);
            while (out.size() < size) {
                out.insert(out.end(), period.begin(), period.end());
            }
            break;
        }
        case Shape::kRandom:
            while (out.size() < size) {
                out.push_back(static_cast<u8>(rng()));
            }
            break;
        case Shape::kTiles: {
            // Rows of 40 big-endian u16 tile ids: mostly empty, stretches of
            // ground, a few scattered tiles; rows often repeat the one above.
            std::vector<u8> row(80, 0);
            while (out.size() < size) {
                // One draw in three leaves row as it was, which repeats the row above, or gives an
                // empty row if it is the first.
                if (rng() % 3 != 0) {
                    for (size_t x = 0; x < 40; ++x) {
                        u16 tile = 0;
                        // Of 100 values, 0 to 19 give the ground tile, 20 to 24 a tile from 0x0200
                        // to 0x022f, and the other 75 leave the cell empty.
                        const u32 r = rng() % 100;
                        if (r < 20) {
                            tile = 0x0101;
                        } else if (r < 25) {
                            tile = static_cast<u16>(0x0200 + rng() % 48);
                        }
                        row[2 * x] = static_cast<u8>(tile >> 8);
                        row[2 * x + 1] = static_cast<u8>(tile);
                    }
                }
                out.insert(out.end(), row.begin(), row.end());
            }
            break;
        }
    }
    // This may cut a word, a period or a tile row in the middle; size 0 gives an empty vector.
    out.resize(size);
    return out;
}

}  // namespace kx::compression::test
