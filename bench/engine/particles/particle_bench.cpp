// Cost of one emitter against the 16.7 ms frame: an update and a draw at 1000,
// 5000 and 10000 live particles, and a restart that pre-generates 251 steps.
// "us" is the mean time of one call in microseconds, "ofFrame" that time as a
// fraction of a 60 Hz frame. The draw waits for the device (one pixel read back),
// so that it counts the rasterising too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "bench/engine/bench_device.h"
#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/math/random.h"
#include "engine/particles/particle_effect_manager.h"
#include "engine/particles/particle_emitter.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/etx/etx_writer.h"

namespace kx::engine::particles {
namespace {

// Times one emitter's update, draw and pre-generating restart with a steady clock read around the
// call under test, and reports the mean cost as counters. world() does the shared set-up once, on
// first use: device, file system, a small texture and the manager. Each benchmark leaves early
// when that failed. start() puts the burst out before the clock runs, so the update and draw loops
// measure a filled emitter and not its first frame.
constexpr double kFrameSeconds = 1.0 / 60.0;

struct World {
    bool ok = false;
    testing::TempFolder folder;
};

World& world() {
    // Made on the first call and kept for the whole run. When the device does not open, ok stays
    // false and later calls do not try again.
    static World* w = [] {
        auto* made = new World();
        if (!bench::openBenchDevice(640, 480)) {
            return made;
        }
        fs::registerFileSystem(new fs::WindowsFileSystem(0), 0);
        fs::setWorkingDir(made->folder.winPath(), 0);
        std::vector<u32> pixels(16 * 16, 0x80FFC040);
        const std::vector<u8> png = tools::etx::encodePng(pixels, 16, 16, true);
        made->folder.writeFile("textures/spark.png", std::string(png.begin(), png.end()));
        ParticleEmitter::useTextureFiles = true;
        ParticleEffectManager::createInstance(true);
        // Seeded once for the process, not once per benchmark, so what a benchmark draws from the
        // shared generator depends on which ones ran before it.
        math::Random::getStatic().setSeed(7);
        made->ok = true;
        return made;
    }();
    return *w;
}

ParticleEmitterSettings settings(s32 particles) {
    ParticleEmitterSettings s;
    // The cast limits the argument to 32767; the largest one registered is 10000.
    s.maxParticles = s16(particles);
    s.textureName = "spark.png";
    s.emissionType = ParticleEmitterSettings::Burst;
    s.emissionParticles = float(particles);
    s.emissionShape = ParticleEmitterSettings::Rectangle;
    s.rectMinX = -300, s.rectMaxX = 300, s.rectMinY = -220, s.rectMaxY = -20;
    s.lifeMin = s.lifeMax = 1e9f;  // all stay alive
    s.velocityMinX = -5, s.velocityMaxX = 5, s.velocityMinY = 0, s.velocityMaxY = 10;
    s.forceMinY = -0.1f, s.forceMaxY = 0.1f;
    s.weightMinStart = s.weightMaxStart = 1, s.weightMinEnd = s.weightMaxEnd = 0.5f;
    s.rotationMaxSpeed = 90;
    s.sizeMinStart = 8, s.sizeMaxStart = 16, s.sizeMinEnd = s.sizeMaxEnd = 4;  // 8 to 16 pixels
    s.colorEnabled = true;
    s.fadeIn = 0.1f;
    return s;
}

// Call it after the loop, when iterations() is the full count. A total of 0.5 s over 1000
// iterations gives us = 500 and ofFrame = 0.0005 * 60 = 0.03.
void report(benchmark::State& state, double seconds) {
    const double each = seconds / double(state.iterations());
    state.counters["us"] = each * 1e6;
    state.counters["ofFrame"] = each / kFrameSeconds;
}

using Clock = std::chrono::steady_clock;

// The emitter with its burst of n particles out and one frame gone.
void start(ParticleEmitter& e, s32 n, const math::Vector3& origin) {
    e.setup(settings(n));
    e.origin = origin;
    e.restart();
    e.update(0.0167f);
}

void BM_EmitterUpdate(benchmark::State& state) {
    if (!bench::deviceReady(state, world().ok)) {
        return;
    }
    ParticleEmitter e("bench");
    start(e, s32(state.range(0)), {0, -240, 0});
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        e.update(0.0167f);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    // Read after the loop, so it shows whether the particles asked for are still alive at the end
    // of the timing.
    state.counters["live"] = double(e.getParticleCount());
    report(state, seconds);
}

void BM_EmitterDraw(benchmark::State& state) {
    if (!bench::deviceReady(state, world().ok)) {
        return;
    }
    ParticleEmitter e("bench");
    // Counted from this origin, the emission rectangle spans x 20 to 620 and y -460 to -260,
    // inside the 640 x 480 screen, so new particles are not clipped away. The update benchmark
    // draws nothing and needs no such place.
    start(e, s32(state.range(0)), {320, -240, 0});
    d3d9::Device& device = *renderer::Renderer::device();
    std::vector<u32> pixel;
    double seconds = 0;
    for (auto _ : state) {
        bench::hudFrame([&] {
            // The clock starts inside the frame callback, so what hudFrame does before and after
            // it is left out of the counters.
            const auto t0 = Clock::now();
            e.render();
            device.readPixels(320, 240, 1, 1, pixel);
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        });
    }
    report(state, seconds);
}

void BM_RestartWithPreGeneration(benchmark::State& state) {
    if (!bench::deviceReady(state, world().ok)) {
        return;
    }
    ParticleEmitterSettings s = settings(2000);
    s.emissionType = ParticleEmitterSettings::Continuous;
    s.emissionParticles = 200;
    // Replaces the endless lives of settings(). With 1 to 2 s against 10 s of pre-generation,
    // particles die and are replaced during the restart.
    s.lifeMin = 1, s.lifeMax = 2;
    s.preGenTime = 10, s.preGenStep = 0.01f;  // 251 steps of 0.04 s
    ParticleEmitter e("bench");
    e.setup(s);
    double seconds = 0;
    for (auto _ : state) {
        // Done before the clock is read, so that only restart() with its pre-generation is
        // counted.
        e.kill();
        const auto t0 = Clock::now();
        e.restart();
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["live"] = double(e.getParticleCount());
    report(state, seconds);
}

// The unit scales only the library's own time columns; the counters from report() do not depend on
// it.
BENCHMARK(BM_EmitterUpdate)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmitterDraw)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RestartWithPreGeneration)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kx::engine::particles
