// What the menus and level play know of each level besides its file: title and
// description text ids, music, and whether the wildcard may be used.
#pragma once

#include <array>
#include <map>
#include <string>

#include "game/common/types.h"
#include "game/levels/level_id.h"

namespace kx::xml {
class XmlNode;
}

namespace pollimo::menu {

struct LevelText {
    std::string title;
    std::string text;
    std::string music;
    bool allowWildcard = true;
    bool learnLevel = false;
};

class LevelTexts {
public:
    // Fills the maps from "localization/leveltext.xml"; false without a
    // "leveltext" root. Entries already read stay.
    bool load(const std::string& path);

    std::string getTitle(const levels::LevelId& id) const;
    std::string getText(const levels::LevelId& id) const;
    std::string getMusic(const levels::LevelId& id) const;
    bool hasText(const levels::LevelId& id) const;
    // False for an id no map serves; true for a level without an entry.
    bool allowWildcard(const levels::LevelId& id) const;

private:
    using Map = std::map<s32, LevelText>;

    void readEntries(const kx::xml::XmlNode& parent, Map& target, Map& bonus);
    // Null for an id that is not valid for a query.
    const Map* mapFor(const levels::LevelId& id) const;
    const LevelText* find(const levels::LevelId& id) const;

    std::array<Map, levels::worldCount> main_;
    std::array<Map, levels::worldCount> bonus_;
};

}  // namespace pollimo::menu
