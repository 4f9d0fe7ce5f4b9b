/*
 * Reads the titles, texts, music and wildcard permission of levels from an XML file and looks them
 * up by level id. Loading fills two maps per world, one for main levels and one for bonus levels,
 * keyed by level number. Each lookup first picks the map from the id's world and kind, then
 * searches it for the number. A level without an entry yields empty strings, but its wildcard
 * stays allowed.
 */
#include "game/menu/level_texts.h"

#include "core/code/error_status.h"
#include "core/str/convert.h"
#include "core/xml/xml_document.h"
#include "core/xml/xml_node.h"

namespace pollimo::menu {

namespace {

// Only the four world names count; getWorldByName would take anything as world 1.
s32 worldOf(const std::string& name) {
    static const char* const names[levels::worldCount] = {"forestfalls", "creepycastle",
                                                          "slimysewer", "bubblebarrage"};
    for (s32 i = 0; i < levels::worldCount; ++i) {
        if (name == names[i]) {
            return i + 1;
        }
    }
    return 0;
}

// A text that is not exactly "true" or "false" reads as false; the data lint
// refuses such files before they ship.
bool flag(const std::string& text, bool absent) {
    // Only a missing or empty attribute takes the default. With a default of true, "yes" still
    // gives false, because it is present but cannot be parsed.
    if (text.empty()) {
        return absent;
    }
    kx::code::ErrorStatus status;
    const bool value = kx::str::parseBool(text, &status);
    return !status.hasError() && value;
}

}  // namespace

// False means there is no document or its root is not "leveltext"; a file without a single known
// world still loads. The maps are not cleared first, so in a second load the entries already there
// win over new ones with the same number.
bool LevelTexts::load(const std::string& path) {
    kx::xml::XmlDocument document(path, 0);
    const kx::xml::XmlNode* root = document.getRoot();
    if (!root || root->getName() != "leveltext") {
        return false;
    }
    for (const kx::xml::XmlNode* world = root->getChild(); world; world = world->getSibling()) {
        const s32 n = world->getName() == "world" ? worldOf(world->getAttribute("name")) : 0;
        if (n != 0) {
            readEntries(*world, main_[n - 1], bonus_[n - 1]);
        }
    }
    return true;
}

void LevelTexts::readEntries(const kx::xml::XmlNode& parent, Map& target, Map& bonus) {
    for (const kx::xml::XmlNode* child = parent.getChild(); child; child = child->getSibling()) {
        if (child->getName() == "bonus") {
            // Inside a bonus element both targets are the bonus map, so a bonus nested in another
            // still lands there.
            readEntries(*child, bonus, bonus);
            continue;
        }
        kx::code::ErrorStatus status;
        // An element without a readable number is skipped, and of two with the same number the
        // first useful one is kept. The element's name is not checked.
        const s32 number = kx::str::parseS32(child->getAttribute("number"), &status);
        if (status.hasError() || target.count(number) != 0) {
            continue;
        }
        // The raw strings are kept to tell a given attribute from an absent one: an entry with
        // nothing but allow_wildcard="true" is stored, though its values equal the defaults.
        const std::string& wildcard = child->getAttribute("allow_wildcard");
        const std::string& learn = child->getAttribute("learn_level");
        LevelText entry{child->getAttribute("title"), child->getAttribute("text"),
                        child->getAttribute("music"), flag(wildcard, true), flag(learn, false)};
        // A number alone is no entry, so a later one with that number still counts.
        if (!entry.title.empty() || !entry.text.empty() || !entry.music.empty() ||
            !wildcard.empty() || !learn.empty()) {
            target.emplace(number, std::move(entry));
        }
    }
}

// Null means this kind of level can have no texts at all, which allowWildcard treats differently
// from a missing entry. Profile levels (for profiles up to 3) and global levels share the bonus
// map, so the same number finds the same entry for all three kinds.
const LevelTexts::Map* LevelTexts::mapFor(const levels::LevelId& id) const {
    if (id.world < 1 || id.world > levels::worldCount) {
        return nullptr;
    }
    switch (id.kind) {
        case levels::Main: return &main_[id.world - 1];
        case levels::ProfileLevel: return id.profile <= 3 ? &bonus_[id.world - 1] : nullptr;
        case levels::Bonus:
        case levels::GlobalLevel: return &bonus_[id.world - 1];
        default: return nullptr;
    }
}

const LevelText* LevelTexts::find(const levels::LevelId& id) const {
    const Map* map = mapFor(id);
    if (!map) {
        return nullptr;
    }
    const auto it = map->find(id.number);
    return it == map->end() ? nullptr : &it->second;
}

// An empty result can mean no entry or an entry without a title.
std::string LevelTexts::getTitle(const levels::LevelId& id) const {
    const LevelText* e = find(id);
    return e ? e->title : std::string();
}

std::string LevelTexts::getText(const levels::LevelId& id) const {
    const LevelText* e = find(id);
    return e ? e->text : std::string();
}

std::string LevelTexts::getMusic(const levels::LevelId& id) const {
    const LevelText* e = find(id);
    return e ? e->music : std::string();
}

bool LevelTexts::hasText(const levels::LevelId& id) const {
    const LevelText* e = find(id);
    return e && !e->text.empty();
}

bool LevelTexts::allowWildcard(const levels::LevelId& id) const {
    // find() returns null both for an id without a map and for a number without an entry, so the
    // map is checked first: the former refuses the wildcard, the latter allows it.
    if (!mapFor(id)) {
        return false;
    }
    const LevelText* e = find(id);
    return e ? e->allowWildcard : true;
}

}  // namespace pollimo::menu
