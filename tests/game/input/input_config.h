// A test config for the input keys, loaded through file system 0.
#pragma once

#include <memory>
#include <string>

#include "core/cfg/config_hive.h"
#include "core/fs/windows_file_system.h"
#include "game/cfg/game_config.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/cfg/bcfg_writer.h"

namespace pollimo::input::testing {

// Installs a small config for as long as the object lives. Keep it in scope while code under test
// reads these keys.
class InputConfig {
public:
    // A negative timeout or playtime leaves its key out, which is how a test gets a config without
    // it.
    InputConfig(float deadZone, kx::s32 timeout, kx::s32 playtime)
        : os_(kx::fs::WindowsFileSystem::create(0)) {
        kx::tools::cfg::BcfgWriter writer("pemo");
        writer.addReal("pemo.input.scroll_stick.deadzone", deadZone);
        if (timeout >= 0) {
            writer.addInteger("pemo.achievements.eggdurance.timeout", timeout);
        }
        if (playtime >= 0) {
            writer.addInteger("pemo.achievements.eggdurance.playtime", playtime);
        }
        const std::string path = folder_.path() + "/config.bcfg";
        writer.save(path);
        cfg::setConfig(kx::cfg::ConfigHive::load(path));
    }
    // Clears the global config before the file system and the temporary folder go.
    ~InputConfig() { cfg::setConfig(nullptr); }

private:
    kx::testing::TempFolder folder_;
    std::shared_ptr<kx::fs::FileSystem> os_;
};

}  // namespace pollimo::input::testing
