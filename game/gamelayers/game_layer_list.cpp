/*
 * Keeps the layers in one vector and runs updates and drawing through it from first to last.
 */
#include "game/gamelayers/game_layer_list.h"

#include <algorithm>

namespace pollimo::gamelayers {

bool GameLayerList::contains(const GameLayer* layer) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [layer](const auto& owned) { return owned.get() == layer; });
}

void GameLayerList::add(GameLayer* layer) {
    // Listing a layer twice would give it two owners and delete it twice.
    if (layer != nullptr && !contains(layer)) {
        layers_.emplace_back(layer);
    }
}

GameLayer* GameLayerList::at(s32 n) const {
    return n >= 0 && n < count() ? layers_[size_t(n)].get() : nullptr;
}

// Hidden layers are called too; checking visible is left to the layers.
void GameLayerList::updateAll() {
    for (const auto& layer : layers_) {
        layer->update();
    }
}

void GameLayerList::renderAll() {
    for (const auto& layer : layers_) {
        layer->render();
    }
}

}  // namespace pollimo::gamelayers
