// The frame limiter at rest: frames of 16 ms with no work in them, through the
// shell's limiter and through a loop of zero-length sleeps (the reference it
// must match for accuracy). "cores" is the main thread's CPU time per second
// of frames; "spreadUs" the standard deviation of the frame time and "lateUs"
// the mean time past the whole-millisecond target.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>

#include "bench/support/ratio_reporter.h"
#include "core/system/timer.h"
#include "platform/app/frame_limiter.h"
#include "port/win/clock.h"

namespace {

using kx::s32;
using kx::s64;
using kx::u64;

constexpr s32 kFrameMs = 16;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void spinUntil(u64 startMs, s32 targetMs) {
    const kx::system::Timer* timer = kx::system::Timer::getInstance();
    while (static_cast<s32>(static_cast<u64>(timer->getMilliSeconds()) - startMs) < targetMs) {
        port::win::sleep(0);
    }
}

template <typename Wait>
void frames(benchmark::State& state, const Wait& wait) {
    const kx::system::Timer* timer = kx::system::Timer::getInstance();
    double sum = 0, squares = 0, late = 0, worst = 0;
    // Start on a millisecond edge, as frames after the first do: otherwise the
    // first frame is short by wherever in its millisecond the run began.
    spinUntil(u64(timer->getMilliSeconds()), 1);
    s64 previous = timer->getMicroSeconds();
    const double cpu0 = threadSeconds();
    const s64 wall0 = previous;
    for (auto _ : state) {
        const u64 start = u64(timer->getMilliSeconds());
        wait(start, kFrameMs);
        const s64 now = timer->getMicroSeconds();
        const double frame = double(now - previous);
        previous = now;
        sum += frame;
        squares += frame * frame;
        late += double(now - s64(start + kFrameMs) * 1000);
        worst = std::max(worst, std::abs(frame - kFrameMs * 1000.0));
    }
    const double n = double(state.iterations());
    const double mean = sum / n;
    state.counters["cores"] = (threadSeconds() - cpu0) / (double(previous - wall0) * 1e-6);
    state.counters["frameUs"] = mean;
    state.counters["spreadUs"] = std::sqrt(std::max(0.0, squares / n - mean * mean));
    state.counters["lateUs"] = late / n;
    state.counters["worstUs"] = worst;
}

void BM_Limiter(benchmark::State& state) {
    frames(state, kx::app::waitForFrameEnd);
}

void BM_YieldLoop(benchmark::State& state) {
    frames(state, spinUntil);
}

BENCHMARK(BM_Limiter)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YieldLoop)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return kx::bench::runWithRatios(argc, argv, [](const kx::bench::RatioReporter& reporter) {
        for (const char* counter : {"cores", "spreadUs", "lateUs", "worstUs"}) {
            reporter.printCounterRatio("BM_Limiter/iterations:300", "BM_YieldLoop/iterations:300",
                                       counter);
        }
    });
}
