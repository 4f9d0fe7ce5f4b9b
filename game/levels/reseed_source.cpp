/*
 * Supplies seeds from a source set by the caller, or without one from the low 32 bits of the
 * timer's microseconds, or 0 when there is no timer.
 */
#include "game/levels/reseed_source.h"

#include "core/system/timer.h"

namespace pollimo::levels {

namespace {

SeedSource& source() {
    static SeedSource current;
    return current;
}

}  // namespace

void setReseedSource(SeedSource s) {
    source() = std::move(s);
}

u32 nextReseed() {
    if (source()) {
        return source()();
    }
    const kx::system::Timer* timer = kx::system::Timer::getInstance();
    return timer ? static_cast<u32>(timer->getMicroSeconds()) : 0;
}

}  // namespace pollimo::levels
