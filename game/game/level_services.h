// What the level play offers the sprites of its level: the attribute grid and
// tile layers by pixel, the blocks and buttons standing on cells, sounds, and
// the few actions sprites start in the level. Positions are level pixels (x
// right, y down), cell = pixel / 32; every query gives 0 or null outside the
// grid or without a level. Sprites reach the level only through this.
#pragma once

#include <string>

#include "core/math/vector.h"
#include "engine/particles/world_object.h"
#include "game/common/types.h"
#include "game/input/action_bits.h"
#include "game/levels/attribute_layer.h"

namespace pollimo::levels {
class TileLayerData;
}

namespace pollimo::sprites {
class BulletSprite;
class CrateSprite;
class ItemSprite;
class MonsterSprite;
class PemoSprite;
class Sprite;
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

// Progress the achievements count from play; the level play forwards each to
// its achievements module.
enum class AchievementEvent : s32 {
    MonsterFrozen,
    ColdFeet,       // one frame on top of a frozen monster
    ColdFeetReset,  // stepped off it
    SnailSucked,
    GhostTrapped,
    CloseEncounter,
};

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

    // The level itself: world 1..4, cutscene or not, eggs still to collect.
    virtual s32 getWorld() const = 0;
    virtual bool isCutsceneLevel() const = 0;
    virtual s32 getEggsLeft() const = 0;

    // The sprites the hero and the monsters look at; null when absent.
    virtual sprites::PemoSprite* getHero() = 0;
    virtual sprites::BulletSprite* getBullet() = 0;
    virtual s32 getMonsterCount() const = 0;
    virtual sprites::MonsterSprite* getMonster(s32 n) = 0;
    // The teleport's ghosts: 0 the chosen target, 1..4 the targets up, right,
    // down and left.
    virtual sprites::Sprite* getTeleportGhost(s32 n) = 0;
    // A crate, switch brick or frozen monster standing in the cell.
    virtual bool isBlockingSpriteAt(s32 cellX, s32 cellY) = 0;
    // The ItemType of the item bar's selected button; -1 without one.
    virtual s32 getSelectedItemType() const = 0;

    // This frame's input: the level's copy of the action bits (the hero may
    // clear one), the held and pressed states of single actions, and a pointer
    // press in level pixels.
    virtual input::ActionBits& getActionBits() = 0;
    virtual bool isActionHeld(input::ActionBits action) const = 0;
    virtual bool isActionPressed(input::ActionBits action) const = 0;
    virtual bool getPointerPress(s32& x, s32& y) const = 0;

    // The millisecond clock the hero's timed windows read.
    virtual u64 getMilliSeconds() const = 0;

    // The crate under construction starts at (x, y) when it is idle.
    virtual void onCrateBuilt(s32 x, s32 y) = 0;
    virtual void completeLevel(bool skipped) = 0;
    // Menu blur, the game-over menu and the level's game-over state; nothing
    // without in-game menus.
    virtual void showGameOver() = 0;

    // Feedback: a jingle while music is on, rumble while it is enabled.
    virtual void playJingle(s32 jingle) = 0;
    virtual void startRumble(s32 id) = 0;
    virtual void stopRumble(s32 id) = 0;
    // Unlocked and stored at once.
    virtual void unlockAchievement(s32 id) = 0;
    virtual void countAchievement(AchievementEvent event) = 0;

    // Particle effects. createEffect gives a handle (0 when it could not be
    // made) to an effect, read from the path as given (the base path is the
    // caller's), that follows the object; the named operations reach
    // every effect of that name; spawnEffectAt places a preloaded effect at a
    // world position and triggers it.
    virtual s32 createEffect(const std::string& path,
                             kx::engine::particles::WorldObject* followed) = 0;
    virtual void setEffectState(s32 handle, s32 state) = 0;
    virtual bool hasEffect(const std::string& name) const = 0;
    virtual void setEffectStateByName(const std::string& name, s32 state) = 0;
    virtual void destroyEffectsByName(const std::string& name) = 0;
    virtual void spawnEffectAt(const std::string& name, const kx::math::Vector3& at) = 0;
};

}  // namespace pollimo::game
