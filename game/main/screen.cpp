/*
 * Holds the visual quality, the pixel shader support and whether post-processing runs, and applies
 * them to the renderer. Setting the quality or the shader support only stores a value;
 * applyVisualQuality makes it take effect, so the shader support must be set before that call.
 */
#include "game/main/screen.h"

#include "engine/cache/shader_cache.h"
#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/shaders/filter.h"

namespace pollimo::main {

namespace {

s32 visualQuality = Automatic;
bool pixelShaders = false;
bool postProcessing = false;

kx::engine::renderer::Renderer* renderer() { return kx::engine::renderer::Renderer::getInstance(); }

void switchPostProcessing(bool on) {
    kx::engine::renderer::Renderer* r = renderer();
    // Cleared first, so that each early return and a failed filter leave it false; only a
    // completed init sets it.
    postProcessing = false;
    if (!r || !r->getPostProcessor()) {
        return;
    }
    if (!on) {
        r->getPostProcessor()->shutdown();
        return;
    }
    auto shader = kx::engine::renderer::ShaderCache::get("postprocess", "fx.shaders", false, 0);
    auto filter = shader ? kx::engine::renderer::pp::Filter::create(shader, "Normal") : nullptr;
    if (filter) {
        r->getPostProcessor()->init(filter);
        postProcessing = true;
    }
}

// Does nothing without a renderer.
void setHalfRate(bool on) {
    if (kx::engine::renderer::Renderer* r = renderer()) {
        r->halfRate = on;
    }
}

}  // namespace

s32 getScreenWidth() { return renderer() ? renderer()->getScreenWidth() : 0; }
s32 getScreenHeight() { return renderer() ? renderer()->getScreenHeight() : 0; }

s32 getVisualQuality() { return visualQuality; }
void setVisualQuality(s32 quality) { visualQuality = quality; }
bool hasPixelShaders() { return pixelShaders; }
void setPixelShaders(bool supported) { pixelShaders = supported; }
bool isPostProcessingActive() { return postProcessing; }

void applyVisualQuality() {
    // The resolved value replaces the stored one: Automatic without pixel shaders becomes Low, and
    // a later call no longer sees Automatic, even if the support has changed since.
    if (visualQuality == Automatic) {
        visualQuality = pixelShaders ? High : Low;
    }
    if (visualQuality == High && !pixelShaders) {
        visualQuality = Low;
    }
    switch (visualQuality) {
        case Low:
            switchPostProcessing(false);
            setHalfRate(true);
            break;
        case Medium:
            switchPostProcessing(false);
            setHalfRate(false);
            break;
        case High:
            setHalfRate(false);
            switchPostProcessing(true);
            break;
        default:
            break;
    }
}

}  // namespace pollimo::main
