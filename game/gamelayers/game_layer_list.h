// The level's layers in drawing order; the list owns them.
#pragma once

#include <memory>
#include <vector>

#include "game/common/types.h"
#include "game/gamelayers/game_layer.h"

namespace pollimo::gamelayers {

class GameLayerList {
public:
    GameLayerList() = default;
    ~GameLayerList() = default;
    GameLayerList(const GameLayerList&) = delete;
    GameLayerList& operator=(const GameLayerList&) = delete;

    s32 count() const { return s32(layers_.size()); }
    bool contains(const GameLayer* layer) const;
    // Takes ownership; null and layers already listed are ignored (a listed
    // layer is not deleted: the list still owns it).
    void add(GameLayer* layer);
    // Null out of range.
    GameLayer* at(s32 n) const;
    void updateAll();
    void renderAll();
    void deleteAll() { layers_.clear(); }

private:
    std::vector<std::unique_ptr<GameLayer>> layers_;
};

}  // namespace pollimo::gamelayers
