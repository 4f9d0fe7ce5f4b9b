// A stand-in for the level play in sprite tests: the grid and tile queries run
// over a real level record, every action and sound is logged, and the block
// and button searches answer from lists the test fills.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/game/level_services.h"
#include "game/levels/pemo_level.h"

namespace pollimo::game::test {

class LevelServicesDouble : public LevelServices {
public:
    explicit LevelServicesDouble(std::shared_ptr<levels::PemoLevel> level = nullptr)
        : level_(std::move(level)) {}

    std::vector<std::string> log;
    std::map<s32, sprites::ItemSprite*> buttons;
    bool heroCellOnPath = false;

    u8 getAttribute(s32 y, s32 x) const override {
        s32 cx = 0, cy = 0;
        return cellAtPixel(x, y, cx, cy) ? getCellAttribute(getAttributeGrid(), cx, cy) : 0;
    }
    u8 setAttribute(s32 y, s32 x, u8 value) override {
        const u8 old = getAttribute(y, x);
        s32 cx = 0, cy = 0;
        if (level_ && cellAtPixel(x, y, cx, cy)) {
            level_->getAttributes()->set(cx, cy, value);
        }
        return old;
    }
    u8 markGhostTrap(s32 y, s32 x) override {
        return setAttribute(y, x, u8(getAttribute(y, x) | levels::AttributeLayer::PlayMark));
    }
    void clearEggMark(s32 y, s32 x) override {
        setAttribute(y, x, u8(getAttribute(y, x) & ~levels::AttributeLayer::EggMark));
    }
    const levels::AttributeLayer* getAttributeGrid() const override {
        return level_ ? level_->getAttributes().get() : nullptr;
    }

    u8 getWaterTile(s32 x, s32 y) const override { return tileAt(layerIndex(true), x, y); }
    u8 getObjectTile(s32 x, s32 y) const override { return tileAt(layerIndex(false), x, y); }
    levels::TileLayerData* getObjectLayer() override {
        return level_ ? level_->getTileLayer(layerIndex(false)) : nullptr;
    }
    u8 placeBridgeTile(s32 x, s32 y) override {
        const u8 old = getObjectTile(x, y);
        s32 cx = 0, cy = 0;
        if (getObjectLayer() && cellAtPixel(x, y, cx, cy)) {
            getObjectLayer()->set(cx, cy, 1);
        }
        log.push_back("placeBridgeTile");
        return old;
    }
    void markTileLayersDirty() override { log.push_back("markTileLayersDirty"); }

    sprites::CrateSprite* findCrateAt(s32, s32, const sprites::CrateSprite*) override {
        return nullptr;
    }
    sprites::SwitchBrick* findSwitchBrickAt(s32, s32, const sprites::SwitchBrick*) override {
        return nullptr;
    }
    bool isSwitchBrickAt(s32, s32) override { return false; }
    sprites::ItemSprite* findItemButton(s32 type) override {
        const auto found = buttons.find(type);
        return found == buttons.end() ? nullptr : found->second;
    }
    bool isHeroCellOnPath() const override { return heroCellOnPath; }

    void playSound(const std::string& cue) override { log.push_back("sound " + cue); }
    void stopSound(const std::string& cue) override { log.push_back("stop " + cue); }
    void playCueAlways(const std::string& cue) override { log.push_back("cue " + cue); }

    void triggerGhostTrap(s32 y, s32 x) override { logAt("triggerGhostTrap", y, x); }
    void armGhostTrap(s32 y, s32 x) override { logAt("armGhostTrap", y, x); }
    void dropUnsupported() override { log.push_back("dropUnsupported"); }
    void onCrateFinished(sprites::CrateSprite*) override { log.push_back("onCrateFinished"); }
    void onEggCollected() override { log.push_back("onEggCollected"); }
    void killHeroInAir() override { log.push_back("killHeroInAir"); }

private:
    // With four layers the third and fourth hold objects and water.
    s32 layerIndex(bool water) const {
        const bool four = level_ && level_->getTileLayerCount() == 4;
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

    std::shared_ptr<levels::PemoLevel> level_;
};

}  // namespace pollimo::game::test
