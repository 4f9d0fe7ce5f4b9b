// Engine benchmarks: a renderer on a real device, wired to the framework's
// device callbacks as the shell wires it, and timing against direct GL.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "core/code/types.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"
#include "port/dxut/dxut.h"
#include "tests/support/renderer/shell_callbacks.h"

namespace kx::engine::bench {

// Opens a window and device of the given size; false where there is no display
// or GL to draw with. Without a display the offscreen video driver is used.
inline bool openBenchDevice(s32 width, s32 height) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    if (driver == nullptr || *driver == '\0') {
        setenv("SDL_VIDEODRIVER", display != nullptr && *display ? "x11" : "offscreen", 1);
    }
    renderer::Renderer::createInstance(false);
    dxut::setCallbacks(kx::test::shellCallbacks());
    return dxut::init() && dxut::createWindow(L"bench", false) &&
           dxut::createDevice(true, width, height);
}

// One frame with draw in the HUD pass of the first viewport.
template <typename F>
void hudFrame(const F& draw) {
    renderer::Renderer& r = *renderer::Renderer::getInstance();
    r.beginFrame();
    const renderer::Viewport& viewport = renderer::Renderer::viewports()[0];
    r.beginViewport(viewport, true);
    r.beginHud();
    draw();
    r.endHud();
    r.endViewport(viewport);
    r.endFrame();
}

// False, with the benchmark skipped, where the device did not open.
inline bool deviceReady(benchmark::State& state, bool opened) {
    if (!opened) {
        state.SkipWithError("no GL device");
        return false;
    }
    return true;
}

// Seconds spent in each way of drawing the same work over all iterations.
struct Alternated {
    double engine = 0, direct = 0;
};

// Runs both ways once an iteration, one after the other, so that both see the
// same conditions. Each way waits for the GPU itself.
template <typename Engine, typename Direct>
Alternated alternate(benchmark::State& state, const Engine& engine, const Direct& direct) {
    using Clock = std::chrono::steady_clock;
    Alternated seconds;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine();
        const auto t1 = Clock::now();
        direct();
        const auto t2 = Clock::now();
        seconds.engine += std::chrono::duration<double>(t1 - t0).count();
        seconds.direct += std::chrono::duration<double>(t2 - t1).count();
    }
    return seconds;
}

}  // namespace kx::engine::bench
