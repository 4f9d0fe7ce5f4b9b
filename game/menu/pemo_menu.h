// The front-end menu.
#pragma once

#include <string>

namespace pollimo::menu {

class PemoMenu {
public:
    // A profile name fits: under 128 characters and, in the glyph set "font",
    // no wider than pemo.menu.max_profile_name_pixel_width (no width limit
    // while that key is missing).
    static bool isProfileNameAcceptable(const std::wstring& name);
};

}  // namespace pollimo::menu
