/*
 * Draws layer overlays into an own render target by switching the device to it for the length of
 * render and then switching back.
 */
#include "game/effects/layer_mask.h"

#include <algorithm>

#include "engine/renderer/renderer.h"
#include "engine/shaders/render_target.h"
#include "game/gamelayers/game_layer_list.h"
#include "port/d3d9/device.h"

namespace pollimo::effects {

using kx::engine::renderer::Renderer;
using kx::engine::renderer::pp::RenderTarget;

LayerMask::LayerMask() : target(RenderTarget::createScreenSized()) {
    if (target) {
        // Alpha 0 as well as black, so places that no overlay covers stay empty in the mask.
        target->clearColor = kx::math::ColorRGBA(0, 0, 0, 0);
    }
}

LayerMask::~LayerMask() = default;

std::shared_ptr<kx::engine::renderer::Texture> LayerMask::getTexture() const {
    return target ? target->getTexture() : nullptr;
}

void LayerMask::render(const gamelayers::GameLayerList& layers, s32 lastLayers) {
    kx::d3d9::Device* device = Renderer::device();
    if (device == nullptr || !target) {
        return;
    }
    const std::shared_ptr<kx::d3d9::Surface> kept = device->getRenderTarget(0);
    // Checked before begin(): with no target to return to, later drawing would land in the mask.
    if (!kept) {
        return;
    }
    target->begin();
    // From the last layer back, so that a nearer layer's overlay lies under
    // the one behind it.
    const s32 n = layers.count();
    // With 5 layers and lastLayers 2, i runs 4, 3; with a single layer the max stops it at 0.
    for (s32 i = n - 1; i >= std::max(0, n - lastLayers); --i) {
        layers.at(i)->renderOverlay();
    }
    device->setRenderTarget(0, kept);
}

}  // namespace pollimo::effects
