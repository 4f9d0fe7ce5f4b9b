// A tile layer of the level drawn from its atlas ("tiles/" + the layer's
// name): the static tiles written once, the animated ones rewritten when
// their frames change, and at high quality in worlds 1 and 2 an overlay of
// the tiles the world effect masks (waterfalls, lights).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/quads/quad_buffer.h"
#include "game/common/types.h"
#include "game/gamelayers/game_layer.h"
#include "game/gamelayers/tile_quads.h"
#include "game/levels/tile_animation.h"

namespace kx::engine::renderer {
class Texture;
}
namespace pollimo::levels {
class TileLayerData;
}

namespace pollimo::gamelayers {

class TileLayer : public GameLayer {
public:
    static constexpr s32 kTileSize = 32;
    // Visual quality that draws overlays.
    static constexpr s32 kOverlayQuality = 3;

    // The level's world and the visual quality at setup choose the overlay.
    explicit TileLayer(s32 world);
    ~TileLayer() override;

    // Null when the data is null or its atlas cannot be loaded.
    static TileLayer* create(const levels::TileLayerData* data, s32 world);

    bool setup(const levels::TileLayerData* data);
    void clear();
    // Rebuilds every quad from the data as it is now (after cells changed).
    void buildStatic();
    // The animated quads are rebuilt at the next update.
    void markDirty() { dirty = true; }

    void render() override;
    void renderOverlay() override;
    void update() override;

    size_t getStaticQuadCount() const { return staticQuads ? staticQuads->size() : 0; }
    size_t getAnimatedQuadCount() const { return animated.size(); }
    bool hasOverlay() const { return overlay != nullptr; }

    std::shared_ptr<kx::engine::renderer::Texture> atlas;
    s32 columns = 0, rows = 0;
    const levels::TileLayerData* data = nullptr;
    std::array<const levels::TileAnimation*, 256> frameTable{};
    std::unique_ptr<TileQuads> staticQuads;
    std::unique_ptr<TileQuads> animatedQuads;
    std::vector<kx::engine::renderer::BatchQuad> animated;
    // Per animated quad: its tile index and the frame it shows.
    std::vector<u8> animatedTiles;
    std::vector<s32> shownFrames;
    std::unique_ptr<TileQuads> overlay;
    bool dirty = false;
    s32 world;

private:
    // False for a tile that lies outside the atlas (or an atlas without tiles).
    bool inAtlas(s32 tile) const { return tile >= 0 && tile < columns * rows; }
    kx::engine::renderer::BatchQuad quadOf(s32 row, s32 column, s32 tile) const;
    void setTexCoords(kx::engine::renderer::BatchQuad& quad, s32 tile) const;
    void refreshFrameTable();
    void rebuildAnimated();
    void buildOverlay();
    // The overlay's tile for a tile index, or -1 for none.
    s32 overlayTile(s32 tile) const;
};

}  // namespace pollimo::gamelayers
