// What the level play offers the sprites of its level: the attribute grid and
// tile layers by pixel, the blocks and buttons standing on cells, sounds, and
// the few actions sprites start in the level. Positions are level pixels (x
// right, y down), cell = pixel / 32; every query gives 0 or null outside the
// grid or without a level. Sprites reach the level only through this.
#pragma once

#include <string>

#include "game/common/types.h"
#include "game/levels/attribute_layer.h"

namespace pollimo::levels {
class TileLayerData;
}

namespace pollimo::sprites {
class CrateSprite;
class ItemSprite;
class SwitchBrick;
}  // namespace pollimo::sprites

namespace pollimo::game {

inline constexpr s32 cellPixels = 32;

// The cell under a pixel; false for a negative pixel, which lies outside every
// grid even though division toward zero would put it in cell 0.
inline bool cellAtPixel(s32 x, s32 y, s32& cellX, s32& cellY) {
    if (x < 0 || y < 0) {
        return false;
    }
    cellX = x / cellPixels;
    cellY = y / cellPixels;
    return true;
}

// The byte of a cell given in cells; 0 outside the grid or without one.
inline u8 getCellAttribute(const levels::AttributeLayer* grid, s32 cellX, s32 cellY) {
    return grid ? grid->get(cellX, cellY) : 0;
}

class LevelServices {
public:
    virtual ~LevelServices() = default;

    // Attribute grid (bits: 0-1 terrain, 0x04 egg, 0x08 ghost trap set).
    virtual u8 getAttribute(s32 y, s32 x) const = 0;
    // Each returns the byte as it was.
    virtual u8 setAttribute(s32 y, s32 x, u8 value) = 0;
    virtual u8 markGhostTrap(s32 y, s32 x) = 0;
    virtual void clearEggMark(s32 y, s32 x) = 0;
    virtual const levels::AttributeLayer* getAttributeGrid() const = 0;

    // Tile layers: the water layer and the object layer of the level.
    virtual u8 getWaterTile(s32 x, s32 y) const = 0;
    virtual u8 getObjectTile(s32 x, s32 y) const = 0;
    virtual levels::TileLayerData* getObjectLayer() = 0;
    // Puts the bridge piece in the object layer and rebuilds the layers;
    // returns the tile it replaced.
    virtual u8 placeBridgeTile(s32 x, s32 y) = 0;
    virtual void markTileLayersDirty() = 0;

    // Blocks standing exactly on whole cells and covering the cell's centre,
    // other than the excluded one; null outside the level.
    virtual sprites::CrateSprite* findCrateAt(s32 cellX, s32 cellY,
                                              const sprites::CrateSprite* excluded) = 0;
    virtual sprites::SwitchBrick* findSwitchBrickAt(s32 cellX, s32 cellY,
                                                    const sprites::SwitchBrick* excluded) = 0;
    virtual bool isSwitchBrickAt(s32 x, s32 y) = 0;
    // The item-bar button of an ItemType; null when there is none.
    virtual sprites::ItemSprite* findItemButton(s32 type) = 0;
    virtual bool isHeroCellOnPath() const = 0;

    // Sound cues, played while the sound-effects option is on.
    virtual void playSound(const std::string& cue) = 0;
    virtual void stopSound(const std::string& cue) = 0;
    // The item bar's refusal cue, heard whatever the sound-effects option says.
    virtual void playCueAlways(const std::string& cue) = 0;

    // Actions.
    virtual void triggerGhostTrap(s32 y, s32 x) = 0;
    virtual void armGhostTrap(s32 y, s32 x) = 0;
    virtual void dropUnsupported() = 0;
    virtual void onCrateFinished(sprites::CrateSprite* crate) = 0;
    virtual void onEggCollected() = 0;
    virtual void killHeroInAir() = 0;
};

}  // namespace pollimo::game
