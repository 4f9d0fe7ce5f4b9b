// The five glyph sets the menus, the HUD and the sequences write with.
#pragma once

#include <string>

#include "engine/font/glyph_set.h"
#include "game/common/types.h"

namespace pollimo::res {

enum GlyphSetId : s32 { SmallFont = 0, BadgeFont = 1, Font = 2, SmallHeader = 3, LargeFont = 4, glyphSetCount = 5 };

void createGlyphSets();
void destroyGlyphSets();
// Null before createGlyphSets and for ids outside 0..4.
kx::engine::glyph::GlyphSet* getGlyphSet(s32 id);
std::string getGlyphSetName(s32 id);
// The sets whose file was missing or held no glyph, by name; empty when all loaded.
std::string missingGlyphSets();

}  // namespace pollimo::res
