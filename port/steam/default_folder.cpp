#include <cstdlib>

#include "port/steam/service.h"

namespace port::steam {

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') {
        return std::string(xdg) + "/pollimo/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != 0) {
        return std::string(home) + "/.local/share/pollimo/";
    }
    return {};
}

}  // namespace port::steam
