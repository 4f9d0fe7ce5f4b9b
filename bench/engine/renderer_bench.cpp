// Frame time of N textured, alpha-blended quads at 1280 x 720 through the
// renderer and the device layer, against the same quads drawn straight through
// OpenGL in the same run. Counters report the layer's draw calls and state
// changes per frame; the "overhead" counter is the layer's frame time over the
// direct one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/engine/bench_device.h"
#include "core/math/random.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "port/d3d9/device.h"
#include "port/d3d9/direct_gl.h"

namespace kx::engine::renderer {
namespace {

constexpr s32 kWidth = 1280, kHeight = 720;
constexpr u32 kTextures = 4;
constexpr float kSize = 16.0f;

struct Scene {
    bool ok = false;
    std::vector<std::shared_ptr<Texture>> textures;
};

Scene& scene() {
    static Scene s = [] {
        Scene made;
        if (!bench::openBenchDevice(kWidth, kHeight)) {
            return made;
        }
        for (u32 i = 0; i < kTextures; ++i) {
            auto t = Texture::create(16, 16);
            TextureLock lock = t->lock();
            for (s32 y = 0; y < 16; ++y) {
                for (s32 x = 0; x < 16; ++x) {
                    lock.setPixel(x, y, {u8(64 * i), u8(x * 16), u8(y * 16), 200});
                }
            }
            made.textures.push_back(std::move(t));
        }
        made.ok = true;
        return made;
    }();
    return s;
}

// The HUD camera's world: x right, y up from -height at the bottom.
std::vector<d3d9::DirectVertex> makeQuads(s64 n, bool hudSpace) {
    math::Random random(1);
    std::vector<d3d9::DirectVertex> v;
    v.reserve(size_t(n) * 4);
    for (s64 i = 0; i < n; ++i) {
        const float x = float(random.getNext(kWidth - u32(kSize)));
        const float y = float(random.getNext(kHeight - u32(kSize)));
        const float s = hudSpace ? -1.0f : 1.0f;
        const u32 colour = 0xC0FFFFFF;
        v.push_back({x, s * y, 0, colour, 0, 0});
        v.push_back({x + kSize, s * y, 0, colour, 1, 0});
        v.push_back({x, s * (y + kSize), 0, colour, 0, 1});
        v.push_back({x + kSize, s * (y + kSize), 0, colour, 1, 1});
    }
    return v;
}

// One frame of the quads through the renderer's HUD pass, finished on the GPU.
void drawLayerFrame(const Scene& s, const std::vector<d3d9::DirectVertex>& quads, s64 n) {
    Renderer& r = *Renderer::getInstance();
    d3d9::Device& device = *Renderer::device();
    bench::hudFrame([&] {
        r.setVertexFormat(2 | 4);
        for (s64 i = 0; i < n; ++i) {
            r.setTexture(s.textures[size_t(i) % kTextures]);
            device.drawPrimitiveUp(d3d9::Primitive::TriangleStrip, 2, &quads[size_t(i) * 4],
                                   sizeof(d3d9::DirectVertex));
        }
    });
    d3d9::finishGl();
}

std::vector<d3d9::BaseTexture*> deviceTextures(const Scene& s, s64 n) {
    std::vector<d3d9::BaseTexture*> textures;
    for (s64 i = 0; i < n; ++i) {
        textures.push_back(s.textures[size_t(i) % kTextures]->getDeviceTexture());
    }
    return textures;
}

// The same frame straight through OpenGL.
void drawDirectFrame(const std::vector<d3d9::BaseTexture*>& textures,
                     const std::vector<d3d9::DirectVertex>& quads) {
    Renderer::device()->clear(d3d9::ClearTarget | d3d9::ClearZBuffer, 0xFF000000, 1.0f, 0);
    d3d9::drawQuadsDirect(textures, quads, kWidth, kHeight);
    d3d9::finishGl();
}

void BM_LayerQuads(benchmark::State& state) {
    Scene& s = scene();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    const s64 n = state.range(0);
    const auto quads = makeQuads(n, true);
    d3d9::Device& device = *Renderer::device();
    d3d9::Counters perFrame;
    for (auto _ : state) {
        device.resetCounters();
        drawLayerFrame(s, quads, n);
        perFrame = device.counters();
    }
    state.counters["draws"] = double(perFrame.drawCalls);
    state.counters["stateCalls"] = double(perFrame.stateCalls);
    state.counters["stateChanges"] = double(perFrame.stateChanges);
    state.counters["textureBinds"] = double(perFrame.textureBinds);
}

void BM_DirectQuads(benchmark::State& state) {
    Scene& s = scene();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    const s64 n = state.range(0);
    const auto quads = makeQuads(n, false);
    const auto textures = deviceTextures(s, n);
    for (auto _ : state) {
        drawDirectFrame(textures, quads);
    }
    state.counters["draws"] = double(n);
}

// Both ways in one benchmark, alternating, so that the ratio compares frames
// drawn under the same conditions.
void BM_LayerOverDirect(benchmark::State& state) {
    Scene& s = scene();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    const s64 n = state.range(0);
    const auto hud = makeQuads(n, true);
    const auto direct = makeQuads(n, false);
    const auto textures = deviceTextures(s, n);
    const bench::Alternated t = bench::alternate(
        state, [&] { drawLayerFrame(s, hud, n); }, [&] { drawDirectFrame(textures, direct); });
    const double frames = double(state.iterations());
    state.counters["layerMs"] = t.engine / frames * 1e3;
    state.counters["directMs"] = t.direct / frames * 1e3;
    state.counters["overhead"] = t.direct > 0 ? t.engine / t.direct : 0;
}

BENCHMARK(BM_LayerQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectQuads)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerOverDirect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx::engine::renderer
