// One level as read from its .pemolevel file: names, size in cells, placed
// entities, granted items, the attribute grid, the tile layers and the level's
// running tile animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/types.h"
#include "game/levels/attribute_layer.h"
#include "game/levels/tile_animation.h"
#include "game/levels/tile_layer_data.h"

namespace kx::code {
class Buffer;
}

namespace pollimo::levels {

struct LevelEntity {
    u8 x = 0;  // cells
    u8 y = 0;
    u8 kind = 0;  // low three bits choose the list; the rest is read by the level setup

    bool operator==(const LevelEntity&) const = default;
};

// Entity kinds (kind & 7).
enum EntityKind : u8 {
    EggEntity = 0,
    HeroStartEntity = 1,
    MonsterEntity = 3,
};

struct LevelItem {
    u8 code = 0;   // ItemType
    u8 count = 0;  // 255 unlimited

    bool operator==(const LevelItem&) const = default;
};

// The largest payload the file's fields can describe: a 255 x 255 level with
// 255 entities, items and layers and every string at its longest. A container
// that claims more is refused before anything is allocated.
inline constexpr u32 maxStringBytes = 2 + 0xFFFF;
inline constexpr u32 maxLevelCells = 255 * 255;
inline constexpr u32 maxLevelFileBytes = 5 * 4 + 2 * maxStringBytes + 2 + (1 + 255 * 3) +
                                         (1 + 255 * 2) + maxLevelCells + maxStringBytes +
                                         (1 + 255 * (maxStringBytes + maxLevelCells));

class PemoLevel {
public:
    PemoLevel();
    ~PemoLevel();
    PemoLevel(const PemoLevel&) = delete;
    PemoLevel& operator=(const PemoLevel&) = delete;

    // False when the file cannot be read or its content is refused.
    bool load(const std::string& path);
    // False for a container that does not decode (larger than any level,
    // unknown method, damaged); the record is then empty. A payload cut short
    // still loads, zero-filled.
    bool parse(const kx::code::Buffer& file);
    bool parse(const u8* data, size_t size);
    void clear();

    // False when the set cannot be read or its root is not "tileanimations".
    bool loadTileAnimations(const std::string& path);
    void updateTileAnimations();

    const std::wstring& getName() const { return name_; }
    const std::string& getSecondName() const { return secondName_; }
    s32 getWidth() const { return width_; }
    s32 getHeight() const { return height_; }
    const std::string& getTileAnimationSetName() const { return tileAnimationSet_; }

    const std::vector<LevelEntity>& getEggs() const { return eggs_; }
    const std::vector<LevelEntity>& getMonsters() const { return monsters_; }
    const std::vector<LevelEntity>& getObjects() const { return objects_; }
    const LevelEntity& getHeroStart() const { return heroStart_; }
    const std::vector<LevelItem>& getItems() const { return items_; }
    const std::vector<std::shared_ptr<TileLayerData>>& getTileLayers() const { return layers_; }
    s32 getTileLayerCount() const { return static_cast<s32>(layers_.size()); }
    const std::shared_ptr<AttributeLayer>& getAttributes() const { return attributes_; }
    const TileAnimationMap& getTileAnimations() const { return animations_; }

    // Null when n is out of range.
    TileLayerData* getTileLayer(s32 n) const;
    const LevelItem* getItem(s32 n) const;
    const LevelEntity* getEgg(s32 n) const;
    const LevelEntity* getMonster(s32 n) const;
    const LevelEntity* getObject(s32 n) const;

private:
    void parsePayload(const u8* data, u32 size);

    std::wstring name_;
    std::string secondName_;
    s32 width_ = 0;
    s32 height_ = 0;
    std::vector<LevelEntity> eggs_;
    std::vector<LevelEntity> monsters_;
    std::vector<LevelEntity> objects_;
    LevelEntity heroStart_;
    std::vector<LevelItem> items_;
    std::vector<std::shared_ptr<TileLayerData>> layers_;
    std::shared_ptr<AttributeLayer> attributes_;
    std::string tileAnimationSet_;
    TileAnimationMap animations_;
};

// True for a relative path that stays inside the folder it is taken from.
bool isPathInsideFolder(const std::string& relative);

}  // namespace pollimo::levels
