// A 64-bit linear congruential generator, and the process-wide default one
// that particles, monsters, the hero and the tiles draw from.
#pragma once

#include "core/code/types.h"

namespace kx::math {

class Random {
public:
    // A seed of 0 takes the low 32 bits of the clock in microseconds. The
    // flag and word are kept for callers and not read.
    explicit Random(u32 seed = 0, bool flag = false, u32 word = 0);

    // A seed of 0 stays 0 here.
    void setSeed(u32 seed);
    u32 getSeed() const { return seed_; }

    // range 0: the upper 32 bits of the next state; else a value from 0 to
    // range - 1.
    u32 getNext(u32 range);

    // The default instance, seeded from the clock on first use.
    static Random& getStatic();

private:
    static constexpr u64 kMultiplier = 0x5D588B656C078965ull;
    static constexpr u64 kIncrement = 2531011;

    u64 state_ = 0;
    u64 multiplier_ = kMultiplier;
    u64 increment_ = kIncrement;
    u32 seed_ = 0;
    bool flag_;
    u32 word_;
};

// From 0 to 1 inclusive, from the default instance.
float randomUnit();

}  // namespace kx::math
