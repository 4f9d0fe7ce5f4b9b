// Drawing costs at 1280 x 720, each against the same work drawn straight
// through OpenGL in the same run (alternating frames, so both see the same
// conditions): quads through a QuadBuffer, a long paragraph laid out and
// rasterised into a texture, and the post-processing chain with one effect.
// The "ratio" counters are the engine's time over the direct time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine/bench_device.h"
#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/math/random.h"
#include "engine/asset_locator.h"
#include "engine/cache/shader_cache.h"
#include "engine/font/glyph_set.h"
#include "engine/quads/quad_buffer.h"
#include "engine/quads/quad_sprite.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/scene/camera.h"
#include "engine/shaders/filter.h"
#include "engine/shaders/screen_effect.h"
#include "engine/shaders/shader.h"
#include "port/d3d9/device.h"
#include "port/d3d9/direct_gl.h"
#include "port/d3dx9/direct_draw.h"
#include "tools/effect/effect_writer.h"
#include "tools/font/glyph_font_writer.h"

namespace kx::engine::renderer {
namespace {

constexpr s32 kWidth = 1280, kHeight = 720;

// Used by both the engine's Invert technique and the direct chain, so both run the same fragment
// program. A channel of 0.25 comes out as 0.75, and alpha is forced to 1.
const char* const kInvert =
    "#version 120\nuniform sampler2D screen;\nuniform vec2 inverseScreenSize;\n"
    "void main() {\n"
    "    vec4 c = texture2D(screen, gl_TexCoord[0].xy + 0.5 * inverseScreenSize);\n"
    "    gl_FragColor = vec4(1.0 - c.rgb, 1.0);\n}\n";

// State shared by the benchmarks in this file. ok stays false when no device opened, and texture
// is then null, so each benchmark tests ok before using anything else.
struct Setup {
    bool ok = false;
    std::string folder;
    std::shared_ptr<fs::FileSystem> files;
    std::shared_ptr<Texture> texture;
};

// Does its work on the first call only, so one window and one device serve all the benchmarks. The
// scratch folder becomes the working directory, and the font and effect files generated later are
// written there.
Setup& setup() {
    static Setup s = [] {
        Setup made;
        made.folder = (std::filesystem::temp_directory_path() / "kx-draw-bench").string();
        std::filesystem::create_directories(made.folder);
        made.files = fs::WindowsFileSystem::create(0);
        fs::setWorkingDir(made.folder + "/", 0);
        if (!bench::openBenchDevice(kWidth, kHeight)) {
            return made;
        }
        made.texture = Texture::create(16, 16);
        {
            // The inner block ends the lock before the texture is handed out for drawing.
            TextureLock lock = made.texture->lock();
            for (s32 y = 0; y < 16; ++y) {
                for (s32 x = 0; x < 16; ++x) {
                    // Red grows with x and green with y, from 0 to 240 in steps of 16.
                    lock.setPixel(x, y, {u8(x * 16), u8(y * 16), 128, 200});
                }
            }
        }
        made.ok = true;
        return made;
    }();
    return s;
}

// n quads of 16 pixels at random places; y negated for the HUD camera's world.
std::vector<BatchQuad> randomQuads(u32 n, bool hudSpace) {
    // The fixed seed makes two calls with the same n give the same places. The benchmarks rely on
    // this when they build one list for the engine and one for the direct path.
    math::Random random(7);
    std::vector<BatchQuad> quads(n);
    const float s = hudSpace ? -1.0f : 1.0f;
    for (BatchQuad& q : quads) {
        const float x = float(random.getNext(kWidth - 16)), y = float(random.getNext(kHeight - 16));
        // Corners go bottom left, top left, bottom right, top right. For x = 100 and y = 50 the
        // first is (100, 66) on screen and (100, -66) in HUD space.
        q.v[0] = {x, s * (y + 16), 0, 0xC0FFFFFF, 0, 1};
        q.v[1] = {x, s * y, 0, 0xC0FFFFFF, 0, 0};
        q.v[2] = {x + 16, s * (y + 16), 0, 0xC0FFFFFF, 1, 1};
        q.v[3] = {x + 16, s * y, 0, 0xC0FFFFFF, 1, 0};
    }
    return quads;
}

// Turns summed seconds into work per millisecond. With 10000 quads a frame, 100 frames and 0.5 s,
// that is 1000000 / 500 = 2000 quads per millisecond. A ratio above 1 means the engine took
// longer.
void report(benchmark::State& state, const bench::Alternated& t, const char* unit, double work) {
    const double frames = double(state.iterations());
    state.counters[std::string("engine") + unit] = work * frames / (t.engine * 1e3);
    state.counters[std::string("direct") + unit] = work * frames / (t.direct * 1e3);
    state.counters["ratio"] = t.direct > 0 ? t.engine / t.direct : 0;
}

void BM_QuadBuffer(benchmark::State& state) {
    Setup& s = setup();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    const u32 n = u32(state.range(0));
    QuadBuffer buffer(n, s.texture, 1);
    const auto hud = randomQuads(n, true);
    const auto direct = randomQuads(n, false);
    d3d9::Device& device = *Renderer::device();
    const bench::Alternated t = bench::alternate(
        state,
        [&] {
            bench::hudFrame([&] {
                // Refilled and uploaded in every frame, so the engine's time includes moving the
                // vertices, just as the direct path is handed its whole array each time.
                buffer.setQuads(hud, 0);
                buffer.upload();
                buffer.render();
            });
            // Waits for the GPU inside the timed section. Otherwise this way's unfinished drawing
            // would be charged to the other one.
            d3d9::finishGl();
        },
        [&] {
            device.clear(d3d9::ClearTarget, 0xFF000000, 1.0f, 0);
            d3dx9::drawQuadBatchDirect(s.texture->getDeviceTexture(), direct.data(), n, kWidth,
                                       kHeight);
            d3d9::finishGl();
        });
    // Quads per millisecond.
    report(state, t, "QuadsPerMs", double(n));
}

std::wstring paragraph() {
    const std::wstring sentence =
        L"Pemo hops over the ledge, counts the eggs that are left and wonders which of the "
        L"four worlds hides the last one. ";
    std::wstring text;
    for (int i = 0; i < 12; ++i) {
        // The sentence ends in a space, so the copies join at a word break. Twelve of them make
        // 1356 characters.
        text += sentence;
    }
    return text;
}

// The glyphs of a set side by side in one texture, for the direct path.
struct Atlas {
    std::shared_ptr<Texture> texture;
    // Top left pixel of each glyph in the atlas. The keys are the set's own glyph pointers, so an
    // atlas is of use only with the set it was made from, and while that set lives.
    std::map<const glyph::Glyph*, std::pair<s32, s32>> places;
};

// Packs the glyphs in rows from left to right, each row as high as its tallest glyph. Only the
// width is tested, so the set is expected to fit into 512 rows.
Atlas makeAtlas(const glyph::GlyphSet& set) {
    Atlas a;
    a.texture = Texture::create(512, 512);
    TextureLock lock = a.texture->lock();
    lock.clear();
    s32 x = 0, y = 0, rowHeight = 0;
    for (const auto& [code, g] : set.glyphs) {
        const auto* bitmap = dynamic_cast<const glyph::GlyphBitmap*>(g);
        // Glyphs of another kind have no pixels to copy. They get no place, and glyphQuads then
        // draws nothing for them.
        if (bitmap == nullptr) {
            continue;
        }
        // Starts a new row when the glyph would cross the right edge: at x = 505 a glyph 10 wide
        // would end at 515, so it moves to x = 0 below the current row.
        if (x + g->width > 512) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        for (s32 r = 0; r < g->height; ++r) {
            for (s32 c = 0; c < g->width; ++c) {
                // The colour is plain white and the shape lies in the alpha alone.
                lock.setPixel(x + c, y + r, {255, 255, 255, bitmap->alphaAt(r, c)});
            }
        }
        a.places[g] = {x, y};
        x += g->width;
        rowHeight = std::max<s32>(rowHeight, g->height);
    }
    return a;
}

// The same layout as the box text (wrapped lines, kerning), as glyph quads.
std::vector<BatchQuad> glyphQuads(const glyph::GlyphSet& set, const Atlas& atlas,
                                  const std::wstring& text, s32 width) {
    std::vector<std::wstring> lines;
    set.wrapLines(text, lines, width, 0, 0);
    std::vector<BatchQuad> quads;
    // y of the line's baseline, counted downwards from the top of the text.
    s32 baseline = set.lineHeight;
    for (const std::wstring& line : lines) {
        s32 x = 0;
        const glyph::Glyph* previous = nullptr;
        for (wchar_t ch : line) {
            const glyph::Glyph* g = set.getGlyph(ch);
            // A character without a glyph, such as a space may be, only moves the pen by the word
            // spacing. Clearing previous keeps kerning from reaching across the gap.
            if (g == nullptr) {
                x += set.wordSpacing;
                previous = nullptr;
                continue;
            }
            // Kerning depends on the pair, so it shifts the pen before this glyph is placed.
            x += set.getKerning(previous, g);
            const auto place = atlas.places.find(g);
            if (place != atlas.places.end()) {
                // The ascent is measured up from the baseline: with a baseline of 20 and an ascent
                // of 12 the quad's top is at 8.
                const float x0 = float(x), y0 = float(baseline - g->getAscent());
                const float x1 = x0 + g->width, y1 = y0 + g->height;
                // Atlas pixels become texture coordinates by dividing by its size, so pixel 128 is
                // 0.25.
                const float u0 = float(place->second.first) / 512,
                            v0 = float(place->second.second) / 512;
                const float u1 = u0 + float(g->width) / 512, v1 = v0 + float(g->height) / 512;
                BatchQuad q;
                q.v[0] = {x0, y1, 0, 0xFFFFFFFF, u0, v1};
                q.v[1] = {x0, y0, 0, 0xFFFFFFFF, u0, v0};
                q.v[2] = {x1, y1, 0, 0xFFFFFFFF, u1, v1};
                q.v[3] = {x1, y0, 0, 0xFFFFFFFF, u1, v0};
                quads.push_back(q);
            }
            // Moves on even when the glyph had no place in the atlas. The cast keeps the pen on
            // whole pixels.
            x += s32(g->advance) + set.charSpacing;
            previous = g;
        }
        baseline += set.lineHeight + set.lineSpacing;
    }
    return quads;
}

void BM_TextParagraph(benchmark::State& state) {
    Setup& s = setup();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    std::string error;
    const auto font = tools::font::rasteriseFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                 16, tools::font::latinCodes(), 8, &error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto bytes = tools::font::writeGlyphFont(*font);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before GlyphSet opens it.
    std::ofstream(s.folder + "/font.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    glyph::GlyphSet set("font.bin", 1, 4, 2);
    const std::wstring text = paragraph();
    // Made once, outside the timing. The direct path therefore draws from finished glyph pixels,
    // while the engine writes the text into its texture again in each frame.
    const Atlas atlas = makeAtlas(set);
    auto target = Texture::create(512, 512);
    auto sprite = QuadSprite::createFromTexture(target);
    sprite->x = 256;
    sprite->y = 256;
    d3d9::Device& device = *Renderer::device();
    const bench::Alternated t = bench::alternate(
        state,
        [&] {
            {
                // The lock has to end before the sprite draws from the same texture, hence the
                // inner block. Clearing removes the text of the previous frame.
                TextureLock lock = target->lock();
                lock.clear();
                glyph::Box used;
                set.drawTextInBox(used, text, lock, math::ColorRGBA(255, 255, 255, 255),
                                  glyph::Left, glyph::Top, 0, 0, 0, 0, 0);
            }
            bench::hudFrame([&] {
                sprite->update();
                sprite->render();
            });
            d3d9::finishGl();
        },
        [&] {
            // Laid out again in each frame, because the engine's drawTextInBox also repeats its
            // layout.
            const auto quads = glyphQuads(set, atlas, text, 512);
            device.clear(d3d9::ClearTarget, 0xFF000000, 1.0f, 0);
            d3dx9::drawQuadBatchDirect(atlas.texture->getDeviceTexture(), quads.data(),
                                       u32(quads.size()), kWidth, kHeight);
            d3d9::finishGl();
        });
    // Paragraphs per millisecond.
    report(state, t, "ParagraphsPerMs", 1.0);
}

// The smallest effect the chain can run: it hands its filter to the base class and switches itself
// on, adding no parameters or passes.
class InvertEffect : public pp::Effect {
public:
    explicit InvertEffect(std::shared_ptr<pp::Filter> f) {
        filter = std::move(f);
        setEnabled(true);
    }
};

void BM_PostProcessChain(benchmark::State& state) {
    Setup& s = setup();
    if (!bench::deviceReady(state, s.ok)) {
        return;
    }
    tools::effect::EffectSource fx = tools::effect::postprocessEffect();
    fx.programs.push_back({"invert", tools::effect::passThroughVertexProgram(), kInvert});
    // The new pass copies the render states of the first technique's first pass, so only its
    // program differs. The name is the one Filter::create asks for below.
    fx.techniques.push_back({"Invert", {{"invert", fx.techniques[0].passes[0].states}}});
    const std::string effectText = tools::effect::writeEffect(fx);
    // The locator supplies the file name for the same asset that ShaderCache::get requests below,
    // so the file must be written before that call.
    const std::string path = s.folder + "/" +
                             AssetLocator::getInstance()->getAssetFileName(
                                 AssetID("postprocess", "fx.shaders"), AssetType::Effect);
    std::ofstream(path, std::ios::binary) << effectText;
    auto shader = ShaderCache::get("postprocess", "fx.shaders", false, 0);
    if (!shader || !shader->effect) {
        state.SkipWithError("the screen effect did not load");
        return;
    }
    // The processor belongs to the renderer and outlives this benchmark, which is why it is shut
    // down again at the end.
    pp::PostProcessor& chain = *Renderer::getInstance()->getPostProcessor();
    chain.init(pp::Filter::create(shader, "Normal"));
    chain.active = true;
    InvertEffect invert(pp::Filter::create(shader, "Invert"));
    const u32 n = 100;
    QuadBuffer buffer(n, s.texture, 1);
    const auto hud = randomQuads(n, true);
    const auto direct = randomQuads(n, false);
    // Filled and uploaded once, unlike in BM_QuadBuffer: the frames timed here only render the
    // quads, which puts the weight on the passes.
    buffer.setQuads(hud, 0);
    buffer.upload();
    // Taken from a fresh copy of the effect source. It gives the direct chain its vertex program
    // and the plain fragment program that goes with kInvert.
    const tools::effect::Program copy = tools::effect::postprocessEffect().programs[0];
    d3dx9::DirectScreenChain straightChain(kWidth, kHeight, copy.vertex, kInvert, copy.fragment);
    if (!straightChain.ok()) {
        state.SkipWithError("the direct chain did not build");
        return;
    }
    Renderer& r = *Renderer::getInstance();
    // Both clear each image before its pass draws into it. The engine's frame
    // also clears the back buffer at its start, which the direct chain, laying
    // its last image over the whole of it, leaves out: most of what the ratio
    // keeps above 1.
    const bench::Alternated t = bench::alternate(
        state,
        [&] {
            r.beginFrame();
            const Viewport& viewport = Renderer::viewports()[0];
            r.beginViewport(viewport, true);
            // The quads are in HUD space but have to be drawn before the effect, so the camera is
            // applied by hand here instead of through beginHud.
            r.getHudCamera()->apply();
            buffer.render();
            invert.apply();
            // Nothing is drawn between these two calls; they keep the frame in its usual order,
            // with the HUD after the effects.
            r.beginHud();
            r.endHud();
            r.endViewport(viewport);
            r.endFrame();
            d3d9::finishGl();
        },
        [&] {
            straightChain.beginScene();
            // The scene must be drawn between beginScene and finish, the counterpart of rendering
            // before invert.apply() above.
            d3dx9::drawQuadBatchDirect(s.texture->getDeviceTexture(), direct.data(), n, kWidth,
                                       kHeight);
            straightChain.finish();
            d3d9::finishGl();
        });
    const double frames = double(state.iterations());
    // Time per frame instead of a rate, so report() is not used: 0.5 s over 100 frames gives 5 ms.
    state.counters["engineMsPerFrame"] = t.engine / frames * 1e3;
    state.counters["directMsPerFrame"] = t.direct / frames * 1e3;
    state.counters["ratio"] = t.direct > 0 ? t.engine / t.direct : 0;
    chain.shutdown();
    // Lets go of the filter given to init(), which the renderer's processor would otherwise go on
    // holding after this benchmark.
    chain.screenFilter.reset();
}

// The argument is the number of quads in a frame, read through state.range(0).
BENCHMARK(BM_QuadBuffer)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextParagraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostProcessChain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kx::engine::renderer
