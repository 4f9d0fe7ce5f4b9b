#include "core/math/random.h"

#include "core/system/timer.h"

namespace kx::math {

Random::Random(u32 seed, bool flag, u32 word) : flag_(flag), word_(word) {
    if (seed == 0) {
        const system::Timer* timer = system::Timer::getInstance();
        seed = timer ? static_cast<u32>(timer->getMicroSeconds()) : 0;
    }
    setSeed(seed);
}

void Random::setSeed(u32 seed) {
    state_ = seed;
    seed_ = seed;
    multiplier_ = kMultiplier;
    increment_ = kIncrement;
}

u32 Random::getNext(u32 range) {
    state_ = state_ * multiplier_ + increment_;
    const u32 v = static_cast<u32>(state_ >> 32);
    if (range == 0) {
        return v;
    }
    return static_cast<u32>((static_cast<u64>(v) * range) >> 32);
}

Random& Random::getStatic() {
    static Random instance(0, false, 0);
    return instance;
}

float randomUnit() {
    const u32 v = Random::getStatic().getNext(4294967295u);
    return static_cast<float>(v / 4294967295.0);
}

}  // namespace kx::math
