// State of the running local service, shared by its parts.
#pragma once

#include <memory>
#include <string>

#include "port/steam/remote_storage.h"

#include "port/steam/settings.h"
#include "port/steam/stats_store.h"

namespace port::steam {

struct Service {
    bool running = false;
    std::string folder;      // ends with '/'
    std::string lastFolder;  // kept after shutdown, for crash reports
    Settings settings;
    std::shared_ptr<FolderRemoteStorage> remote;  // the "remote" folder inside
    StatsStore stats;
    bool overlayEnabled = false;
    kx::u32 storeWrites = 0;  // store-file writes, for tests
    std::string storePath() const;
};

Service& service();

// $XDG_DATA_HOME/pollimo, else ~/.local/share/pollimo.
std::string defaultDataFolder();

}  // namespace port::steam
