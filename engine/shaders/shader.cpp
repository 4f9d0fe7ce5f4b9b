/*
 * Loads a compiled effect from an asset and ties its life to the Direct3D device through the
 * registered callbacks. The effect pointer is null until a load succeeds and again after the
 * device is destroyed, so users must test it.
 */
#include "engine/shaders/shader.h"

#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "engine/asset_locator.h"
#include "engine/renderer/renderer.h"
#include "port/d3dx9/effect.h"

namespace kx::engine::renderer {

Shader::Shader(const AssetID& id) : id(id) {
    registerResource(this);
}

Shader::~Shader() {
    unregisterResource(this);
}

bool Shader::load(fs::File& file) {
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return true;
    }
    const std::shared_ptr<code::Buffer> content = file.getContent();
    if (!content || content->isEmpty()) {
        return false;
    }
    const Renderer* renderer = Renderer::getInstance();
    // Effects created with the same pool can share parameters; without a renderer the effect
    // stands alone.
    effect =
        d3dx9::createEffect(*device, content->getData(), size_t(content->getSize()),
                            renderer != nullptr ? renderer->getEffectPool() : nullptr, nullptr);
    return effect != nullptr;
}

void Shader::onDeviceCreated() {
    if (effect) {
        return;
    }
    const AssetLocator* locator = AssetLocator::getInstance();
    if (locator == nullptr) {
        return;
    }
    if (std::shared_ptr<fs::File> file = locator->open(id, AssetType::Effect)) {
        // The result is not needed here: a failed load leaves the effect null, and the next device
        // creation tries again.
        load(*file);
    }
}

void Shader::onDeviceLost() {
    if (effect) {
        effect->onLostDevice();
    }
}

void Shader::onDeviceReset() {
    if (effect) {
        effect->onResetDevice();
    }
}

void Shader::onDeviceDestroyed() {
    effect.reset();
}

}  // namespace kx::engine::renderer
