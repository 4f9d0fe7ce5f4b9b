/*
 * Builds the glyph sets from their files in "localization/" and owns them in one array indexed by
 * id. Lookups hand out raw pointers, which must not be used after destroyGlyphSets or another
 * createGlyphSets.
 */
#include "game/res/glyph_sets.h"

#include <array>
#include <memory>

#include "engine/font/glyph.h"
#include "game/cfg/game_config.h"
#include "game/paths/paths.h"

namespace pollimo::res {

namespace {

std::array<std::unique_ptr<kx::engine::glyph::GlyphSet>, glyphSetCount> sets;
// The order must match GlyphSetId. Each name also forms the file name and the configuration keys:
// "font" leads to "localization/font.bin" and "pemo.glyph.font.char_spacing".
const char* const names[glyphSetCount] = {"smallfont", "badgefont", "font", "smallheader", "largefont"};

}  // namespace

std::string getGlyphSetName(s32 id) { return id >= 0 && id < glyphSetCount ? names[id] : ""; }

void createGlyphSets() {
    kx::engine::glyph::alphaThreshold = u8(cfg::getInteger("pemo.glyph.alpha_threshold"));
    for (s32 id = 0; id < glyphSetCount; ++id) {
        const std::string name = names[id];
        const std::string key = "pemo.glyph." + name;
        sets[id] = std::make_unique<kx::engine::glyph::GlyphSet>(
            paths::getBasePath() + "localization/" + name + ".bin", u16(cfg::getInteger(key + ".char_spacing")),
            u16(cfg::getInteger(key + ".word_spacing")), 2);
        sets[id]->blankCodes.insert(0x00A0);
    }
}

void destroyGlyphSets() {
    for (auto& s : sets) {
        s.reset();
    }
}

kx::engine::glyph::GlyphSet* getGlyphSet(s32 id) {
    return id >= 0 && id < glyphSetCount ? sets[id].get() : nullptr;
}

std::string missingGlyphSets() {
    std::string missing;
    for (s32 id = 0; id < glyphSetCount; ++id) {
        // A set object can exist without having got any glyph from its file, so both are tested.
        if (!sets[id] || sets[id]->glyphs.empty()) {
            missing += (missing.empty() ? "" : ", ") + std::string(names[id]);
        }
    }
    return missing;
}

}  // namespace pollimo::res
