#include "port/steam/service.h"
#include "port/steam/user_folder.h"

namespace port::steam {

std::string defaultDataFolder() {
    const std::string folder = getUserDataFolder();
    return folder.empty() ? folder : folder + "/";
}

}  // namespace port::steam
