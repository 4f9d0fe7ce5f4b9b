/*
 * Carries a world's look to its shader technique. setLook stores the values and loads the filter
 * and noise volume; fetchParameterHandles then looks up the handles through which setParameters
 * and updateParameters send the values, so it has to run before them. The private final hooks in
 * the class forward to these three virtuals, which is where a world adds its own values. Without a
 * compiled effect they all return early.
 */
#include "game/effects/world_effect.h"

#include <algorithm>
#include <iterator>

#include "engine/cache/shader_cache.h"
#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"
#include "engine/shaders/filter.h"
#include "engine/shaders/shader.h"

namespace pollimo::effects {

using kx::engine::renderer::Shader;
using kx::engine::renderer::ShaderCache;
using kx::engine::renderer::pp::Filter;

std::shared_ptr<Shader> loadPostprocessShader() {
    return ShaderCache::get("postprocess", "fx.shaders", false, 0);
}

std::shared_ptr<Filter> createPostprocessFilter(const std::string& technique) {
    std::shared_ptr<Shader> shader = loadPostprocessShader();
    // No shader means no filter; effectOf then gives null and the senders skip their work.
    return shader ? Filter::create(std::move(shader), technique) : nullptr;
}

WorldEffect::~WorldEffect() = default;

void WorldEffect::loadShader(const std::string& technique) {
    // Handles fetched from an earlier effect stay in the members until fetchParameterHandles runs
    // again.
    filter = createPostprocessFilter(technique);
}

void WorldEffect::setNoiseTexture(const kx::engine::AssetID& id) {
    noiseTexture = kx::engine::renderer::Texture3DCache::get(id, false, 0);
}

// The arrays are copied, so look may be a temporary, as it is in the worlds' constructors.
// cameraOffset is left alone.
void WorldEffect::setLook(const Look& look) {
    distortion = look.distortion;
    std::copy(std::begin(look.noiseScale), std::end(look.noiseScale), noiseScale);
    std::copy(std::begin(look.textureAnimation), std::end(look.textureAnimation), textureAnimation);
    loadShader(look.technique);
    setNoiseTexture(kx::engine::AssetID(look.noiseVolume, "fx.shaders"));
}

void WorldEffect::setCameraOffset(float x, float y) {
    cameraOffset[0] = x;
    cameraOffset[1] = y;
}

kx::d3dx9::Effect* effectOf(const Filter* filter) {
    // Any of the three links may be missing. The pointer is borrowed from the shader, so use it at
    // once and do not store it.
    return filter != nullptr && filter->getShader() ? filter->getShader()->effect.get() : nullptr;
}

kx::d3dx9::Effect* WorldEffect::shaderEffect() const {
    return effectOf(filter.get());
}

void WorldEffect::fetchParameterHandles() {
    kx::d3dx9::Effect* fx = shaderEffect();
    if (fx == nullptr) {
        return;
    }
    noiseHandle_ = fx->getParameterByName("Noise");
    noiseScaleHandle_ = fx->getParameterByName("noiseScale");
    textureAnimationHandle_ = fx->getParameterByName("textureAnimation");
    distortionHandle_ = fx->getParameterByName("distortion");
    cameraOffsetHandle_ = fx->getParameterByName("cameraOffset");
}

void WorldEffect::setParameters() {
    kx::d3dx9::Effect* fx = shaderEffect();
    if (fx == nullptr) {
        return;
    }
    // Null clears the slot, so a missing volume does not leave another world's noise bound in the
    // shared shader.
    fx->setTexture(noiseHandle_, noiseTexture ? noiseTexture->volume : nullptr);
    fx->setFloat(distortionHandle_, distortion);
    fx->setFloatArray(noiseScaleHandle_, noiseScale, 2);
    fx->setFloatArray(textureAnimationHandle_, textureAnimation, 3);
}

void WorldEffect::updateParameters() {
    if (kx::d3dx9::Effect* fx = shaderEffect()) {
        // Changes to distortion, noiseScale or textureAnimation are not sent here; they wait for
        // the next setParameters.
        fx->setFloatArray(cameraOffsetHandle_, cameraOffset, 2);
    }
}

// Empty rather than pure, so worlds without a mask need no override.
void WorldEffect::renderMask(const gamelayers::GameLayerList&) {}

}  // namespace pollimo::effects
