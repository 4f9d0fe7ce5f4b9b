// What the program entry tells the application shell.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"

namespace kx::app {

// An optional object the shell asks once for a handle it keeps until shutdown.
class AppProvider {
public:
    virtual ~AppProvider() = default;
    virtual std::shared_ptr<void> provide() = 0;
};

struct AppSettings {
    s32 region = 2;
    std::string title = "Velmora Application";
    s32 revision = 0;
    std::string buildName = "undef";
    s32 fps = 0;  // 0 or less: no target rate
    bool steam = false;
    bool cloud = false;
    std::string extra;
    bool hideCursor = false;
    AppProvider* provider = nullptr;
    s32 platformMode = 0;  // 0 desktop, 1 or 2 two-screen layout, 4 handheld
    u8 orientation = 0;    // in mode 4: nonzero is portrait
};

}  // namespace kx::app
