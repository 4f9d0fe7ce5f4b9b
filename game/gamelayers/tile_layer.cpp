/*
 * Builds textured quads for a grid of tile codes and draws them from one atlas. Tiles without an
 * animation go into staticQuads, animated ones into animatedQuads, and worlds 1 and 2 can also get
 * an overlay that is drawn separately. setup loads the atlas and builds all of them; update then
 * follows the current frame of each animation and sends new quads only on a change. The layer data
 * and its animations are borrowed and must outlive the layer's use of them.
 */
#include "game/gamelayers/tile_layer.h"

#include "engine/renderer/texture.h"
#include "game/levels/tile_layer_data.h"
#include "game/main/screen.h"
#include "game/paths/paths.h"
#include "game/res/resources.h"

namespace pollimo::gamelayers {

using kx::engine::renderer::BatchQuad;

TileLayer::TileLayer(s32 world) : world(world) {}

TileLayer::~TileLayer() = default;

// The caller owns the returned layer; when data is null or setup fails, the new layer is deleted
// and null comes back.
TileLayer* TileLayer::create(const levels::TileLayerData* data, s32 world) {
    auto layer = std::make_unique<TileLayer>(world);
    return data != nullptr && layer->setup(data) ? layer.release() : nullptr;
}

void TileLayer::clear() {
    atlas.reset();
    columns = rows = 0;
    data = nullptr;
    frameTable.fill(nullptr);
    staticQuads.reset();
    animatedQuads.reset();
    animated.clear();
    animatedTiles.clear();
    shownFrames.clear();
    overlay.reset();
    dirty = false;
}

bool TileLayer::setup(const levels::TileLayerData* layerData) {
    clear();
    if (layerData == nullptr) {
        return false;
    }
    atlas = res::loadTexture(paths::getTilesPath() + layerData->getName());
    if (!atlas) {
        clear();
        return false;
    }
    atlas->setAddressMode(0, 0);
    atlas->setFilter(1, 1, 0);
    // An atlas narrower or lower than a tile holds none: its cells draw nothing.
    columns = s32(atlas->getWidth()) / kTileSize;
    rows = s32(atlas->getHeight()) / kTileSize;
    data = layerData;
    staticQuads = std::make_unique<TileQuads>(atlas, 0);
    animatedQuads = std::make_unique<TileQuads>(atlas, 1);
    buildStatic();
    return true;
}

void TileLayer::setTexCoords(BatchQuad& quad, s32 tile) const {
    const float w = float(atlas->getWidth()), h = float(atlas->getHeight());
    // Tiles are numbered row by row: with 16 columns, tile 37 sits in column 5 of row 2. The
    // callers test inAtlas first, since columns can be 0.
    const float u0 = float((tile % columns) * kTileSize) / w;
    const float v0 = float((tile / columns) * kTileSize) / h;
    const float u1 = u0 + float(kTileSize) / w, v1 = v0 + float(kTileSize) / h;
    // Bottom-left, top-left, bottom-right, top-right.
    const float uv[4][2] = {{u0, v1}, {u0, v0}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].u = uv[i][0];
        quad.v[i].v = uv[i][1];
    }
}

BatchQuad TileLayer::quadOf(s32 row, s32 column, s32 tile) const {
    // Half a pixel off, so that texel centres meet pixel centres.
    const float x0 = float(column * kTileSize) - 0.5f, x1 = x0 + float(kTileSize);
    // World y grows upward, so each row lies one tile lower than the one before.
    const float y0 = 0.5f - float(row * kTileSize), y1 = y0 - float(kTileSize);
    BatchQuad q;
    const float xy[4][2] = {{x0, y1}, {x0, y0}, {x1, y1}, {x1, y0}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xy[i][0];
        q.v[i].y = xy[i][1];
    }
    setTexCoords(q, tile);
    return q;
}

void TileLayer::refreshFrameTable() {
    frameTable.fill(nullptr);
    const levels::TileAnimationMap* animations = data != nullptr ? data->getAnimations() : nullptr;
    if (animations == nullptr) {
        return;
    }
    // The table points into the animation map, so it has to be refilled when the map changes.
    for (const auto& [tile, animation] : *animations) {
        if (tile >= 0 && tile < s32(frameTable.size())) {
            frameTable[size_t(tile)] = &animation;
        }
    }
}

void TileLayer::buildStatic() {
    if (data == nullptr || !staticQuads) {
        return;
    }
    refreshFrameTable();
    std::vector<BatchQuad> quads;
    for (s32 row = 0; row < data->getHeight(); ++row) {
        for (s32 column = 0; column < data->getWidth(); ++column) {
            const s32 code = data->get(column, row);
            // Code 0 is an empty cell and code n is tile n - 1, so code 38 shows tile 37. Animated
            // tiles are left to rebuildAnimated, otherwise they would be drawn twice.
            if (code != 0 && frameTable[size_t(code - 1)] == nullptr && inAtlas(code - 1)) {
                quads.push_back(quadOf(row, column, code - 1));
            }
        }
    }
    staticQuads->assign(quads);
    rebuildAnimated();
    dirty = false;
    buildOverlay();
}

void TileLayer::rebuildAnimated() {
    // The three lists run in parallel: entry i is one cell's quad, its tile and the frame shown,
    // where frames count from 1 like the codes.
    animated.clear();
    animatedTiles.clear();
    shownFrames.clear();
    for (s32 row = 0; row < data->getHeight(); ++row) {
        for (s32 column = 0; column < data->getWidth(); ++column) {
            const s32 code = data->get(column, row);
            const levels::TileAnimation* a = code != 0 ? frameTable[size_t(code - 1)] : nullptr;
            if (a != nullptr && a->current > 0 && inAtlas(a->current - 1)) {
                animated.push_back(quadOf(row, column, a->current - 1));
                animatedTiles.push_back(u8(code - 1));
                shownFrames.push_back(a->current);
            }
        }
    }
    animatedQuads->assign(animated);
}

// Gives the tile to draw in the overlay, or -1 for none. In world 2 the tiles 247 to 255 all
// become 234, and one block is kept as it is: tile 170 is row 5, column 10 and stays, tile 180 is
// column 20 and drops out. The width of 32 is fixed here and does not follow the atlas.
s32 TileLayer::overlayTile(s32 tile) const {
    const bool lastRow = tile >= 247 && tile <= 255;
    if (world == 1) {
        return lastRow ? tile : -1;
    }
    if (world == 2) {
        if (lastRow) {
            return 234;
        }
        const s32 row = tile / 32, column = tile % 32;
        return row >= 5 && row <= 7 && column >= 9 && column <= 18 ? tile : -1;
    }
    return -1;
}

void TileLayer::buildOverlay() {
    overlay.reset();
    // The quality is read when the overlay is built, not while drawing; below the limit overlay
    // stays null and renderOverlay draws nothing.
    if (main::getVisualQuality() < kOverlayQuality || (world != 1 && world != 2)) {
        return;
    }
    std::vector<BatchQuad> quads;
    for (s32 row = 0; row < data->getHeight(); ++row) {
        for (s32 column = 0; column < data->getWidth(); ++column) {
            const s32 code = data->get(column, row);
            const s32 tile = code != 0 ? overlayTile(code - 1) : -1;
            if (tile >= 0 && inAtlas(tile)) {
                quads.push_back(quadOf(row, column, tile));
            }
        }
    }
    overlay = std::make_unique<TileQuads>(atlas, 0);
    overlay->assign(quads);
}

void TileLayer::render() {
    // Both quad sets are made and cleared together, so testing one is enough.
    if (visible && staticQuads) {
        staticQuads->render();
        animatedQuads->render();
    }
}

void TileLayer::renderOverlay() {
    if (visible && overlay) {
        overlay->render();
    }
}

void TileLayer::update() {
    if (data == nullptr) {
        return;
    }
    if (dirty) {
        refreshFrameTable();
        rebuildAnimated();
        dirty = false;
    }
    // Only frames that moved on are rewritten, and only then is anything sent.
    bool changed = false;
    for (size_t i = 0; i < animated.size(); ++i) {
        const levels::TileAnimation* a = frameTable[animatedTiles[i]];
        // Going from frame 5 to 6 writes the coordinates of tile 5; a frame of 0 or outside the
        // atlas keeps the last picture.
        if (a->current > 0 && a->current != shownFrames[i] && inAtlas(a->current - 1)) {
            setTexCoords(animated[i], a->current - 1);
            shownFrames[i] = a->current;
            changed = true;
        }
    }
    if (changed) {
        animatedQuads->assign(animated);
    }
}

}  // namespace pollimo::gamelayers
