/*
 * Passes drawing and smoothing on to a list of borrowed sprite pointers.
 */
#include "game/gamelayers/sprite_layer.h"

#include <algorithm>

#include "game/sprites/renderable.h"

namespace pollimo::gamelayers {

void SpriteLayer::add(sprites::Renderable* renderable) {
    if (renderable != nullptr) {
        renderables.push_back(renderable);
    }
}

void SpriteLayer::remove(sprites::Renderable* renderable) {
    // A sprite must be taken out before it is destroyed, once for each time it was added, or
    // render follows a dangling pointer.
    const auto it = std::find(renderables.begin(), renderables.end(), renderable);
    if (it != renderables.end()) {
        renderables.erase(it);
    }
}

void SpriteLayer::render() {
    if (!visible) {
        return;
    }
    for (sprites::Renderable* r : renderables) {
        r->render(255);
    }
}

// Sprites added later do not get this setting.
void SpriteLayer::setSmoothing(bool on) {
    for (sprites::Renderable* r : renderables) {
        r->setSmoothing(on);
    }
}

}  // namespace pollimo::gamelayers
