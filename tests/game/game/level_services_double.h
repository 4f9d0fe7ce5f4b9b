// A stand-in for the level play in sprite tests: the grid and tile queries run
// over a real level record, every action and sound is logged, and the block,
// sprite and button searches answer from lists the test fills. The few level
// rules sprites rely on (blocks finding each other, the support re-check, the
// template crate, the hero's death) are played the plain way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game/level_services.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::game::test {

// State lives in public fields that a test sets before driving a sprite and reads back afterwards.
// Queries read those fields or the level, while callbacks append to the log and in a few cases
// also change sprites. Raw sprite pointers are borrowed and must outlive their use here; only the
// clones in finishedCrates and the two replacement layers are owned.
class LevelServicesDouble : public LevelServices {
public:
    // Without a level the attribute grid is null, attribute writes are dropped, and tile queries
    // give 0 unless a replacement layer is set.
    explicit LevelServicesDouble(std::shared_ptr<levels::PemoLevel> level = nullptr)
        : level_(std::move(level)) {}

    // Entries are kept in call order, so a test can check sequence as well as presence.
    std::vector<std::string> log;
    std::map<s32, sprites::ItemSprite*> buttons;
    bool heroCellOnPath = false;

    s32 world = 1;
    bool cutscene = false;
    s32 eggsLeft = 1;
    sprites::PemoSprite* hero = nullptr;
    sprites::BulletSprite* bullet = nullptr;
    std::vector<sprites::MonsterSprite*> monsters;
    std::vector<sprites::CrateSprite*> crates;
    std::vector<sprites::SwitchBrick*> bricks;
    // findCrateAt searches only the crates list, so the template is found there only if the test
    // adds it to that list too.
    sprites::CrateSprite* templateCrate = nullptr;
    // Owns the clones that crates points to. Growing this vector leaves those pointers valid, but
    // clearing it means removing the matching entries from crates first.
    std::vector<std::unique_ptr<sprites::CrateSprite>> finishedCrates;
    sprites::Sprite* ghosts[5] = {};
    // Pairs of cell column and row, not pixels. They are independent of crates and bricks, so a
    // block listed there does not block a sprite search by itself.
    std::vector<std::pair<s32, s32>> blockingCells;
    s32 selectedItem = -1;
    input::ActionBits actionBits = 0;
    input::ActionBits held = 0;
    input::ActionBits pressed = 0;
    bool pointerPressed = false;
    s32 pointerX = 0, pointerY = 0;
    // Time stands still unless the test changes this value.
    u64 now = 0;
    s32 nextEffect = 1;
    // Stand in for the level's object and water layers when set.
    std::unique_ptr<levels::TileLayerData> objectLayer;
    std::unique_ptr<levels::TileLayerData> waterLayer;

    // Held directions as the input controller would also report them in the
    // level's action bits.
    void hold(input::ActionBits bits) {
        held = bits;
        // The two fields are separate copies: a sprite that edits the action bits through
        // getActionBits() leaves held as it was. The pressed bits are not touched here.
        actionBits = bits;
    }
    bool logged(const std::string& entry) const {
        for (const std::string& e : log) {
            // The whole entry has to match, so a sound is looked up with its prefix and a
            // positioned call with its coordinates.
            if (e == entry) {
                return true;
            }
        }
        return false;
    }
    s32 count(const std::string& entry) const {
        s32 n = 0;
        for (const std::string& e : log) {
            n += e == entry;
        }
        return n;
    }

    u8 getAttribute(s32 y, s32 x) const override {
        s32 cx = 0, cy = 0;
        // The attribute methods take y before x, while the tile methods take x before y. A pixel
        // that maps to no cell reads as 0.
        return cellAtPixel(x, y, cx, cy) ? getCellAttribute(getAttributeGrid(), cx, cy) : 0;
    }
    u8 setAttribute(s32 y, s32 x, u8 value) override {
        // Read before the write, because callers get the previous value back. Outside the grid
        // nothing is written and the result is 0.
        const u8 old = getAttribute(y, x);
        s32 cx = 0, cy = 0;
        if (level_ && cellAtPixel(x, y, cx, cy)) {
            level_->getAttributes()->set(cx, cy, value);
        }
        return old;
    }
    u8 markGhostTrap(s32 y, s32 x) override {
        // The mark is ORed in, so the cell's other bits survive, and the value returned is the one
        // from before marking.
        return setAttribute(y, x, u8(getAttribute(y, x) | levels::AttributeLayer::PlayMark));
    }
    void clearEggMark(s32 y, s32 x) override {
        // Only the egg bit is masked out; the rest of the cell's attribute is written back
        // unchanged.
        setAttribute(y, x, u8(getAttribute(y, x) & ~levels::AttributeLayer::EggMark));
    }
    const levels::AttributeLayer* getAttributeGrid() const override {
        return level_ ? level_->getAttributes().get() : nullptr;
    }

    u8 getWaterTile(s32 x, s32 y) const override {
        s32 cx = 0, cy = 0;
        // A replacement layer hides the level's layer completely: a miss in it gives 0 and does
        // not fall back to the level.
        if (waterLayer) {
            return cellAtPixel(x, y, cx, cy) ? waterLayer->get(cx, cy) : 0;
        }
        return tileAt(layerIndex(true), x, y);
    }
    u8 getObjectTile(s32 x, s32 y) const override {
        s32 cx = 0, cy = 0;
        if (objectLayer) {
            return cellAtPixel(x, y, cx, cy) ? objectLayer->get(cx, cy) : 0;
        }
        return tileAt(layerIndex(false), x, y);
    }
    levels::TileLayerData* getObjectLayer() override {
        if (objectLayer) {
            return objectLayer.get();
        }
        return level_ ? level_->getTileLayer(layerIndex(false)) : nullptr;
    }
    u8 placeBridgeTile(s32 x, s32 y) override {
        // Has to be fetched before the cell is overwritten with tile 1, since the old tile is the
        // return value.
        const u8 old = getObjectTile(x, y);
        s32 cx = 0, cy = 0;
        if (getObjectLayer() && cellAtPixel(x, y, cx, cy)) {
            getObjectLayer()->set(cx, cy, 1);
        }
        // Logged even when there is no layer or the position is off the grid, so the entry proves
        // the call and not the change.
        log.push_back("placeBridgeTile");
        return old;
    }
    void markTileLayersDirty() override { log.push_back("markTileLayersDirty"); }

    sprites::CrateSprite* findCrateAt(s32 cx, s32 cy,
                                      const sprites::CrateSprite* excluded) override {
        // Crates are searched as two cells wide and switch bricks as one; both count as two cells
        // high.
        return findOn(crates, cx, cy, excluded, 2);
    }
    sprites::SwitchBrick* findSwitchBrickAt(s32 cx, s32 cy,
                                            const sprites::SwitchBrick* excluded) override {
        return findOn(bricks, cx, cy, excluded, 1);
    }
    bool isSwitchBrickAt(s32 x, s32 y) override {
        // Takes pixels, unlike findSwitchBrickAt, so both coordinates are divided down to cells
        // first.
        return findSwitchBrickAt(x / cellPixels, y / cellPixels, nullptr) != nullptr;
    }
    sprites::ItemSprite* findItemButton(s32 type) override {
        const auto found = buttons.find(type);
        return found == buttons.end() ? nullptr : found->second;
    }
    bool isHeroCellOnPath() const override { return heroCellOnPath; }

    void playSound(const std::string& cue) override { log.push_back("sound " + cue); }
    void stopSound(const std::string& cue) override { log.push_back("stop " + cue); }
    void playCueAlways(const std::string& cue) override { log.push_back("cue " + cue); }

    // The trap's cell opens, as the level play's trigger empties it.
    void triggerGhostTrap(s32 y, s32 x) override {
        logAt("triggerGhostTrap", y, x);
        if (getAttribute(y, x) != 0) {
            // Writing 0 clears every bit of the cell, including any play mark left by
            // markGhostTrap.
            setAttribute(y, x, 0);
        }
    }
    void armGhostTrap(s32 y, s32 x) override { logAt("armGhostTrap", y, x); }
    void dropUnsupported() override {
        log.push_back("dropUnsupported");
        for (sprites::SwitchBrick* brick : bricks) {
            // Each block is tested once per call, in list order. One that passes before a later
            // block starts falling is not tested again until the next call.
            if (brick->getState() == sprites::SwitchBrick::Solid && !brick->isSupported()) {
                // The brick gives back its cells while it is still Solid, before the state
                // changes; crates follow the same order with releaseCells.
                brick->restoreCells();
                brick->setState(sprites::SwitchBrick::Falling);
            }
        }
        // While a template crate is in any state but Inactive, for example Building, no listed
        // crate is dropped. Bricks are not held back by this.
        if (!templateCrate || templateCrate->getState() == sprites::CrateSprite::Inactive) {
            for (sprites::CrateSprite* crate : crates) {
                if (crate->getState() == sprites::CrateSprite::Solid && !crate->isSupported()) {
                    crate->releaseCells();
                    crate->setState(sprites::CrateSprite::Falling);
                }
            }
        }
    }
    void onCrateFinished(sprites::CrateSprite* crate) override {
        log.push_back("onCrateFinished");
        if (crate == templateCrate) {
            // The clone is taken before the template goes Inactive, so it copies the crate as
            // finished. The clone then stays in the level as an ordinary crate, and the template
            // is free for the next onCrateBuilt. Any other crate is only logged.
            finishedCrates.push_back(crate->clone());
            crates.push_back(finishedCrates.back().get());
            crate->setState(sprites::CrateSprite::Inactive);
        }
    }
    void onEggCollected() override {
        log.push_back("onEggCollected");
        // Stops at zero: starting from 1, two calls give 0 and then 0 again.
        eggsLeft = eggsLeft > 0 ? eggsLeft - 1 : 0;
    }
    void killHeroInAir() override {
        log.push_back("killHeroInAir");
        if (hero) {
            hero->setState(sprites::PemoSprite::DeadAir);
        }
    }

    s32 getWorld() const override { return world; }
    bool isCutsceneLevel() const override { return cutscene; }
    s32 getEggsLeft() const override { return eggsLeft; }
    sprites::PemoSprite* getHero() override { return hero; }
    sprites::BulletSprite* getBullet() override { return bullet; }
    s32 getMonsterCount() const override { return s32(monsters.size()); }
    sprites::MonsterSprite* getMonster(s32 n) override {
        return n >= 0 && n < getMonsterCount() ? monsters[size_t(n)] : nullptr;
    }
    sprites::Sprite* getTeleportGhost(s32 n) override {
        // The bound must match the size of the ghosts array. An unset slot also gives null.
        return n >= 0 && n < 5 ? ghosts[n] : nullptr;
    }
    bool isBlockingSpriteAt(s32 cx, s32 cy) override {
        for (const auto& cell : blockingCells) {
            if (cell.first == cx && cell.second == cy) {
                return true;
            }
        }
        return false;
    }
    s32 getSelectedItemType() const override { return selectedItem; }
    // Handed out by reference, so the caller can clear or add bits in the field itself.
    input::ActionBits& getActionBits() override { return actionBits; }
    bool isActionHeld(input::ActionBits action) const override { return (held & action) != 0; }
    bool isActionPressed(input::ActionBits action) const override {
        return (pressed & action) != 0;
    }
    bool getPointerPress(s32& x, s32& y) const override {
        // Both outputs are written even when the pointer is not pressed.
        x = pointerX;
        y = pointerY;
        return pointerPressed;
    }
    u64 getMilliSeconds() const override { return now; }
    void onCrateBuilt(s32 x, s32 y) override {
        // The arguments are swapped for logAt, which prints y first: a call with x 32 and y 48
        // logs "onCrateBuilt 48,32".
        logAt("onCrateBuilt", y, x);
        // A template that is already in use is left alone, so a second build request during the
        // first only adds a log entry.
        if (templateCrate && templateCrate->getState() == sprites::CrateSprite::Inactive) {
            templateCrate->setPosition(x, y);
            templateCrate->setVisible(true);
            templateCrate->setState(sprites::CrateSprite::Building);
        }
    }
    void completeLevel(bool) override { log.push_back("completeLevel"); }
    void showGameOver() override { log.push_back("showGameOver"); }
    void playJingle(s32 jingle) override { log.push_back("jingle " + std::to_string(jingle)); }
    void startRumble(s32 id) override { log.push_back("rumble " + std::to_string(id)); }
    void stopRumble(s32 id) override { log.push_back("stop rumble " + std::to_string(id)); }
    void unlockAchievement(s32 id) override { log.push_back("unlock " + std::to_string(id)); }
    void countAchievement(AchievementEvent event) override {
        log.push_back("count " + std::to_string(s32(event)));
    }
    s32 createEffect(const std::string& path, kx::engine::particles::WorldObject*) override {
        log.push_back("effect " + path);
        // Handles count up from 1 by default and are never reused. The first effect therefore logs
        // its state changes as "effect 1 state ...".
        return nextEffect++;
    }
    void setEffectState(s32 handle, s32 state) override {
        log.push_back("effect " + std::to_string(handle) + " state " + std::to_string(state));
    }
    bool hasEffect(const std::string&) const override { return true; }
    void setEffectStateByName(const std::string& name, s32 state) override {
        log.push_back("effect " + name + " state " + std::to_string(state));
    }
    void destroyEffectsByName(const std::string& name) override {
        log.push_back("destroy " + name);
    }
    void spawnEffectAt(const std::string& name, const kx::math::Vector3&) override {
        log.push_back("spawn " + name);
    }

private:
    // A block standing on whole cells whose cell rectangle holds the cell's centre.
    template <typename T>
    static T* findOn(const std::vector<T*>& list, s32 cx, s32 cy, const T* excluded, s32 width) {
        for (T* block : list) {
            // Blocks between cells, such as one partway through a fall, are skipped. The excluded
            // block is skipped too, so that a block searching its surroundings does not find
            // itself.
            if (block == excluded || block->getX() % cellPixels != 0 ||
                block->getY() % cellPixels != 0) {
                continue;
            }
            const s32 bx = block->getX() / cellPixels, by = block->getY() / cellPixels;
            // A block at cell 3,5 with width 2 covers columns 3 and 4 and rows 5 and 6. The first
            // match in list order wins, whatever its state.
            if (cx >= bx && cx < bx + width && cy >= by && cy < by + 2) {
                return block;
            }
        }
        return nullptr;
    }
    // With four layers the third and fourth hold objects and water.
    s32 layerIndex(bool water) const {
        const bool four = level_ && level_->getTileLayerCount() == 4;
        // Gives 2 for objects and 3 for water with four layers, otherwise 0 and 1.
        return (four ? 2 : 0) + (water ? 1 : 0);
    }
    u8 tileAt(s32 layer, s32 x, s32 y) const {
        const levels::TileLayerData* data = level_ ? level_->getTileLayer(layer) : nullptr;
        s32 cx = 0, cy = 0;
        return data && cellAtPixel(x, y, cx, cy) ? data->get(cx, cy) : 0;
    }
    void logAt(const char* what, s32 y, s32 x) {
        log.push_back(std::string(what) + " " + std::to_string(y) + "," + std::to_string(x));
    }

    // Shared with the test, so attribute and bridge tile writes made through this class show up in
    // the test's own level.
    std::shared_ptr<levels::PemoLevel> level_;
};

}  // namespace pollimo::game::test
