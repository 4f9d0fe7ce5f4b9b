#include "game/menu/pemo_menu.h"

#include "game/cfg/game_config.h"
#include "game/res/glyph_sets.h"

namespace pollimo::menu {

bool PemoMenu::isProfileNameAcceptable(const std::wstring& name) {
    if (name.size() >= 128) {
        return false;
    }
    // Without a configured width every name would be refused.
    const s32 maxWidth = cfg::getInteger("pemo.menu.max_profile_name_pixel_width");
    const kx::engine::glyph::GlyphSet* font = res::getGlyphSet(res::Font);
    if (maxWidth <= 0 || !font) {
        return true;
    }
    return font->getTextWidth(name, -1) <= maxWidth;
}

}  // namespace pollimo::menu
