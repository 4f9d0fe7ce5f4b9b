// A screen-sized, transparent image into which the overlays of the level's
// last layers are drawn; world effects read it as their "Mask".
#pragma once

#include <memory>

#include "game/common/types.h"

namespace kx::engine::renderer {
class Texture;
}
namespace kx::engine::renderer::pp {
class RenderTarget;
}
namespace pollimo::gamelayers {
class GameLayerList;
}

namespace pollimo::effects {

class LayerMask {
public:
    LayerMask();
    ~LayerMask();
    LayerMask(const LayerMask&) = delete;
    LayerMask& operator=(const LayerMask&) = delete;

    // Clears the image, draws the overlays of up to `lastLayers` layers from
    // the end of the list (fewer when the list is shorter; earlier ones first)
    // and puts the device's render target back. Nothing happens when the
    // current target cannot be kept.
    void render(const gamelayers::GameLayerList& layers, s32 lastLayers);
    std::shared_ptr<kx::engine::renderer::Texture> getTexture() const;

    std::shared_ptr<kx::engine::renderer::pp::RenderTarget> target;
};

}  // namespace pollimo::effects
