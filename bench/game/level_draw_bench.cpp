// A level frame at 1280 x 720: a 100 x 100 level of four tile layers, one cell
// in ten animated (a new frame every update), drawn through the game's layers
// against the same quads drawn straight through OpenGL in the same run; with
// argument 1 also through the bubble world's effect, against the same effect
// program in a direct chain. The direct chain binds no volume texture: there
// the noise is read from the frame image instead, one fetch for one fetch.
// Counters: the time per frame of
// both, their ratio, and the bytes sent to the GPU per frame next to what the
// animated tiles alone need.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/bench_device.h"
#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "engine/asset_locator.h"
#include "engine/quads/quad_buffer.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/camera.h"
#include "game/effects/bubble_effect.h"
#include "game/gamelayers/game_layer_list.h"
#include "game/gamelayers/tile_layer.h"
#include "game/levels/tile_layer_data.h"
#include "port/d3d9/device.h"
#include "port/d3d9/direct_gl.h"
#include "port/d3dx9/direct_draw.h"
#include "tools/etx/etx_writer.h"
#include "tools/fxgen/fx_images.h"

namespace pollimo {
namespace {

using kx::engine::renderer::BatchQuad;
using kx::engine::renderer::Renderer;

// Builds a four-layer level and draws each frame twice, through the game's layers and through
// direct OpenGL calls, with bench::alternate() running the two ways in turn. setup() writes the
// atlas and the effect to a temporary folder and opens the device once per process. Level holds
// the tile data that both ways read, and its animation step is taken in the engine's half, so the
// direct half that follows shows the same tiles. The direct chain gets its programs by cutting
// them out of the same effect file.
constexpr s32 kWidth = 1280, kHeight = 720;
constexpr s32 kCells = 100, kLayers = 4;
// Tiles of the 512 x 512 atlas: 16 columns.
constexpr s32 kColumns = 16;

struct Setup {
    bool ok = false;
    std::string folder;
    std::shared_ptr<kx::fs::FileSystem> files;
};

// A file that cannot be opened gives an empty vector and no error. For the effect file this shows
// later, when fragmentOf() finds none of its markers.
std::vector<u8> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Setup& setup() {
    static Setup s = [] {
        Setup made;
        made.folder = (std::filesystem::temp_directory_path() / "pollimo-level-bench").string();
        std::filesystem::create_directories(made.folder);
        made.files = kx::fs::WindowsFileSystem::create(0);
        kx::fs::setWorkingDir(made.folder + "/", 0);
        std::vector<u32> atlas(512 * 512);
        for (size_t i = 0; i < atlas.size(); ++i) {
            // Tile number of the pixel's 32 x 32 square. Pixel i = 16936 is row 33, column 40, so
            // t = 1 * 16 + 1 = 17.
            const u32 t = u32((i / 512 / 32) * kColumns + i % 512 / 32);
            // The multiplier is odd, so the low 24 bits differ for each of the 256 tiles: every
            // tile gets a flat colour of its own, fully opaque.
            atlas[i] = 0xFF000000u | (t * 2654435761u & 0xFFFFFFu);
        }
        namespace etx = kx::tools::etx;
        const std::vector<u8> effect =
            readFile(std::string(POLLIMO_SOURCE_DIR) + "/data/fx/shaders/F062FE451D2B1F39.fxo");
        // The chain stops at the first step that fails. The device is opened last, once the files
        // are on disk.
        made.ok = etx::writeFile(made.folder + "/textures/tiles/atlas.png",
                                 etx::encodePng(atlas, 512, 512, false)) &&
                  etx::writeFile(made.folder + "/namespace.txt",
                                 {'f', 'x', '.', 's', 'h', 'a', 'd', 'e', 'r', 's'}) &&
                  etx::writeFile(made.folder + "/" +
                                     etx::AssetSet::assetPath("postprocess", "fx.shaders", ".fxo"),
                                 effect) &&
                  kx::tools::fxgen::writeEffectTextures(made.folder) &&
                  kx::engine::bench::openBenchDevice(kWidth, kHeight);
        if (made.ok) {
            kx::engine::AssetLocator::getInstance()->loadNamespaces();
        }
        return made;
    }();
    return s;
}

// Every cell of every layer holds a tile; codes 1 to 4 of every tenth cell
// animate through the next four codes.
struct Level {
    // Every layer's data is given the address of this map, so a Level has to stay where it was
    // built. Being declared first, the map also outlives the layers.
    levels::TileAnimationMap animations;
    std::vector<std::unique_ptr<levels::TileLayerData>> layers;

    Level() {
        for (s32 tile = 0; tile < 4; ++tile) {
            // Keys count from 0 while codes count from 1: code 1 is looked up under key 0, as
            // directQuads() does with code - 1.
            animations[tile] = levels::TileAnimation{tile, 5 + tile, 5 + tile, 4, 1, 1};
        }
        for (s32 l = 0; l < kLayers; ++l) {
            auto data =
                std::make_unique<levels::TileLayerData>("atlas.png", kCells, kCells, &animations);
            for (s32 y = 0; y < kCells; ++y) {
                for (s32 x = 0; x < kCells; ++x) {
                    // Adding l shifts the pattern by one cell per layer, so the animated cells of
                    // the layers do not lie on top of each other. For example i = 10 gives the
                    // animated code 3, i = 20 gives 1, and i = 11 gives the still code 31. Still
                    // codes end at 219, which fits the u8, and no cell gets 0.
                    const s32 i = x + y * kCells + l;
                    data->set(x, y, u8(i % 10 == 0 ? 1 + i % 4 : 20 + i % 200));
                }
            }
            layers.push_back(std::move(data));
        }
    }
    void step() {
        for (auto& [tile, a] : animations) {
            a.step();
        }
    }
};

// The same quads as the layers, in pixels with y down, for the direct path.
std::vector<BatchQuad> directQuads(const levels::TileLayerData& data,
                                   const levels::TileAnimationMap& animations) {
    std::vector<BatchQuad> quads;
    for (s32 y = 0; y < kCells; ++y) {
        for (s32 x = 0; x < kCells; ++x) {
            s32 code = data.get(x, y);
            const auto it = animations.find(code - 1);
            if (it != animations.end()) {
                // The current frame is a code too, counted from 1, so the subtraction below holds
                // for animated and still tiles alike.
                code = it->second.current;
            }
            // Code 31 is tile 30, column 14 of row 1, which gives u0 = 0.875 and v0 = 0.0625. A
            // code of 0 would give -1; Level stores none.
            const s32 t = code - 1;
            // A tile is 32 pixels wide and the whole grid is shifted by half a pixel: column 3
            // runs from 95.5 to 127.5.
            const float x0 = float(x * 32) - 0.5f, y0 = float(y * 32) - 0.5f;
            const float u0 = float(t % kColumns) / kColumns, v0 = float(t / kColumns) / kColumns;
            const float u1 = u0 + 1.0f / kColumns, v1 = v0 + 1.0f / kColumns;
            BatchQuad q;
            // Corner order is bottom left, top left, bottom right, top right, with y growing
            // downwards; v1 therefore goes with y0 + 32.
            q.v[0] = {x0, y0 + 32, 0, 0xFFFFFFFF, u0, v1};
            q.v[1] = {x0, y0, 0, 0xFFFFFFFF, u0, v0};
            q.v[2] = {x0 + 32, y0 + 32, 0, 0xFFFFFFFF, u1, v1};
            q.v[3] = {x0 + 32, y0, 0, 0xFFFFFFFF, u1, v0};
            quads.push_back(q);
        }
    }
    return quads;
}

// The fragment program of a technique, cut from the effect file.
std::string fragmentOf(const std::string& effect, const std::string& program) {
    // The line break after the name keeps a longer name with the same beginning from matching. A
    // failed find() passes npos on to the next one, which then fails as well, so one test after
    // all three is enough.
    const size_t start = effect.find("program " + program + "\n");
    const size_t fragment = effect.find("fragment\n", start);
    const size_t end = effect.find("endprogram", fragment);
    if (start == std::string::npos || fragment == std::string::npos || end == std::string::npos) {
        return {};
    }
    // 9 is the length of "fragment" with its line break, so the text starts on the line after the
    // marker.
    return effect.substr(fragment + 9, end - fragment - 9);
}

// The effect's program for the direct chain, with its volume fetch turned
// into a fetch of the frame image; empty when the program is not as expected.
std::string withoutVolume(std::string program) {
    // Both strings must match the effect file to the character; any change of spacing or names
    // there makes this return an empty program.
    const std::string declaration = "uniform sampler3D noise;\n";
    const std::string fetch = "texture3D(noise, vec3(p + animation.xy * time, animation.z * time))";
    const size_t d = program.find(declaration), f = program.find(fetch);
    if (d == std::string::npos || f == std::string::npos) {
        return {};
    }
    // The fetch is replaced before the declaration is erased. The declaration stands earlier in
    // the program, so erasing it first would move the fetch and leave f pointing at the wrong
    // place.
    program.replace(f, fetch.size(), "texture2D(screen, fract(p + animation.xy * time))");
    program.erase(d, declaration.size());
    return program;
}

void BM_LevelFrame(benchmark::State& state) {
    Setup& s = setup();
    if (!kx::engine::bench::deviceReady(state, s.ok)) {
        return;
    }
    // Declared before the list, so that it is destroyed after the layers, which are created from
    // plain pointers to its data.
    Level level;
    gamelayers::GameLayerList list;
    for (const auto& data : level.layers) {
        list.add(gamelayers::TileLayer::create(data.get(), 4));
    }
    if (list.count() != kLayers) {
        state.SkipWithError("the atlas did not load");
        return;
    }
    const bool withEffect = state.range(0) != 0;
    Renderer& r = *Renderer::getInstance();
    auto& chain = *r.getPostProcessor();
    chain.init(effects::createPostprocessFilter("Normal"));
    // The filter is set up for both arguments; this flag alone turns the chain on or off.
    chain.active = withEffect;
    effects::BubbleEffect bubble;
    bubble.setEnabled(true);
    using kx::engine::scene::Camera;
    // The level's y runs downwards from 0 to negative values, so the middle of the first screen is
    // (640, -360).
    const kx::math::Vector3 centre(kWidth * 0.5f, -kHeight * 0.5f, 0);
    auto camera = Camera::createPerspective(centre + kx::math::Vector3(0, 0, 1), centre, 0.1f,
                                            8192.0f, 45.0f);
    // The first camera exists only to be asked for this distance; the second has the same lens and
    // stands that far from the centre.
    const float distance = camera->getDistanceForScreenHeight();
    camera = Camera::createPerspective(centre + kx::math::Vector3(0, 0, distance), centre, 0.1f,
                                       8192.0f, 45.0f);
    r.setCamera(camera, true, 0);

    const std::vector<u8> effectBytes =
        readFile(std::string(POLLIMO_SOURCE_DIR) + "/data/fx/shaders/F062FE451D2B1F39.fxo");
    const std::string effect(effectBytes.begin(), effectBytes.end());
    const std::string copyVertex =
        "#version 120\nvoid main() {\n    gl_Position = ftransform();\n"
        "    gl_FrontColor = gl_Color;\n    gl_TexCoord[0] = gl_MultiTexCoord0;\n}\n";
    // Built for argument 0 too, so an effect file that does not fit skips both runs.
    kx::d3dx9::DirectScreenChain straight(kWidth, kHeight, copyVertex,
                                          withoutVolume(fragmentOf(effect, "bubble")),
                                          fragmentOf(effect, "copy"));
    if (!straight.ok()) {
        state.SkipWithError("the direct chain did not build");
        return;
    }
    // The direct path draws with the layers' own texture. The cast holds because only TileLayers
    // were added to the list.
    auto atlas = static_cast<gamelayers::TileLayer*>(list.at(0))->atlas;
    kx::d3d9::Device& device = *Renderer::device();

    u64 uploaded = 0;
    // Counted once before the loop: the codes stored in the cells do not change, only the frame
    // each animation shows.
    size_t animatedQuads = 0;
    for (s32 i = 0; i < list.count(); ++i) {
        animatedQuads += static_cast<gamelayers::TileLayer*>(list.at(i))->getAnimatedQuadCount();
    }
    const kx::engine::bench::Alternated t = kx::engine::bench::alternate(
        state,
        [&] {
            level.step();
            // Reset just before updateAll() and read right after it, so uploaded holds what the
            // layer update sends and nothing from the drawing.
            device.resetCounters();
            list.updateAll();
            uploaded += device.counters().bytesUploaded;
            r.beginFrame();
            const auto& viewport = Renderer::viewports()[0];
            r.beginViewport(viewport, true);
            // The game draws every screen without depth testing.
            r.setZEnable(false);
            camera->apply();
            list.renderAll();
            bubble.apply();
            r.beginHud();
            r.endHud();
            r.endViewport(viewport);
            r.endFrame();
            // Waits for the GPU, so that the frame's drawing falls into its own half and does not
            // run on into the other.
            kx::d3d9::finishGl();
        },
        [&] {
            if (withEffect) {
                straight.beginScene();
            } else {
                device.clear(kx::d3d9::ClearTarget, 0xFF000000, 1.0f, 0);
            }
            for (const auto& data : level.layers) {
                // Rebuilt every frame, 10000 quads a layer, because the step in the engine's half
                // changes the tiles to show.
                const auto quads = directQuads(*data, level.animations);
                kx::d3dx9::drawQuadBatchDirect(atlas->getDeviceTexture(), quads.data(),
                                               u32(quads.size()), kWidth, kHeight);
            }
            if (withEffect) {
                straight.finish();
            }
            kx::d3d9::finishGl();
        });
    const double frames = double(state.iterations());
    state.counters["engineMsPerFrame"] = t.engine / frames * 1e3;
    state.counters["directMsPerFrame"] = t.direct / frames * 1e3;
    // Without any direct time the ratio is reported as 0 instead of dividing by zero.
    state.counters["ratio"] = t.direct > 0 ? t.engine / t.direct : 0;
    state.counters["uploadBytesPerFrame"] = double(uploaded) / frames;
    state.counters["animatedTileBytes"] = double(animatedQuads * sizeof(BatchQuad));
    // The renderer is shared by both arguments, so the chain, its filter and the camera are taken
    // off again before the next run.
    chain.shutdown();
    chain.screenFilter.reset();
    r.setCamera(nullptr, false, 0);
}

BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pollimo
