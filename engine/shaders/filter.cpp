/*
 * Draws a full-screen quad once per pass of an effect technique, with setInput supplying the image
 * and an optional target receiving the result. Without a loaded effect, render does nothing.
 */
#include "engine/shaders/filter.h"

#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "engine/shaders/render_target.h"
#include "engine/shaders/shader.h"
#include "port/d3dx9/effect.h"

namespace kx::engine::renderer::pp {

Filter::Filter(std::shared_ptr<Shader> shader, const std::string& technique)
    : shader(std::move(shader)), technique(technique) {}

Filter::~Filter() = default;

std::shared_ptr<Filter> Filter::create(std::shared_ptr<Shader> shader,
                                       const std::string& technique) {
    return std::make_shared<Filter>(std::move(shader), technique);
}

// The effect parameter is written here and not in render, so the effect must already be loaded for
// the image to reach it. A null texture clears the parameter.
void Filter::setInput(std::shared_ptr<Texture> texture) {
    input = std::move(texture);
    if (shader && shader->effect) {
        shader->effect->setTexture("ScreenBuffer", input ? input->texture : nullptr);
    }
}

void Filter::render() {
    if (!shader || !shader->effect) {
        return;
    }
    // Beginning the target also clears it; with no target, the draws land in whatever is currently
    // bound.
    if (target) {
        target->begin();
    }
    d3dx9::Effect& fx = *shader->effect;
    fx.setTechnique(technique);
    u32 passes = 0;
    if (!fx.begin(&passes, 0)) {
        return;
    }
    const Renderer* renderer = Renderer::getInstance();
    for (u32 i = 0; i < passes; ++i) {
        fx.beginPass(i);
        if (renderer != nullptr) {
            renderer->getPostProcessor()->renderQuad();
        }
        fx.endPass();
    }
    fx.end();
}

}  // namespace kx::engine::renderer::pp
