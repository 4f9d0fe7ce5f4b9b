// Save files on a real file system 1 (the store's file system over a folder), wrapped
// so that chosen calls fail, with a test config and default key bindings.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/cfg/config_hive.h"
#include "core/fs/steam_file_system.h"
#include "core/fs/windows_file_system.h"
#include "game/cfg/game_config.h"
#include "game/input/default_bindings.h"
#include "game/profile/profile_slots.h"
#include "game/profile/save_data.h"
#include "game/profile/save_notices.h"
#include "port/steam/remote_storage.h"
#include "tests/support/fs/failing_file_system.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/cfg/bcfg_writer.h"

namespace pollimo::profile::testing {

// Folder storage whose reads can be made to fail, as a store that keeps failing does.
class FlakyStorage : public port::steam::FolderRemoteStorage {
public:
    using FolderRemoteStorage::FolderRemoteStorage;
    // A failing read reports 0 bytes, while calls not overridden here still answer from the
    // folder, so the file goes on existing and only its content cannot be had.
    s32 fileRead(const std::string& name, void* data, s32 size) override {
        // The empty check comes first because find of an empty string matches at position 0 in
        // every name, which would make every read fail by default.
        const bool fail = !failReadsOf.empty() && name.find(failReadsOf) != std::string::npos;
        return fail ? 0 : FolderRemoteStorage::fileRead(name, data, size);
    }
    // Reads of names containing this fail.
    std::string failReadsOf;
};

// Needs file system 0.
inline void useProgressConfig() {
    kx::tools::cfg::BcfgWriter writer("pemo");
    const char* worlds[] = {"forestfalls", "creepycastle", "slimysewer"};
    // The bonus levels of each world depend on level 6 of that same world, so the key and the
    // stored value both use its name.
    for (const char* w : worlds) {
        const std::string key = std::string("pemo.progress.bonus.") + w + ".available_from.";
        writer.addString(key + "world", w);
        writer.addInteger(key + "level", 6);
    }
    writer.addString("pemo.progress.items.look.world", "forestfalls");
    writer.addInteger("pemo.progress.items.look.level", 1);
    writer.addString("pemo.progress.items.ghosttrap.world", "creepycastle");
    writer.addInteger("pemo.progress.items.ghosttrap.level", 4);
    // None of the worlds above has this name; the entry stands for an item whose configured world
    // cannot be found.
    writer.addString("pemo.progress.items.bubble.world", "nowhere");
    writer.addInteger("pemo.progress.items.bubble.level", 1);
    kx::testing::TempFolder folder;
    const std::string path = folder.path() + "/config.bcfg";
    EXPECT_TRUE(writer.save(path));
    cfg::setConfig(kx::cfg::ConfigHive::load(path));
}

// Stacks three layers for file system 1: a temporary folder, the storage over it, and the wrapper
// that fails chosen calls. File system 0 is the plain one that the config needs.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        os_ = kx::fs::WindowsFileSystem::create(0);
        storage_ = std::make_unique<FlakyStorage>(temp_.path());
        // The inner file system gets a bare pointer to storage_, so storage_ must be created
        // before fs_ and released after it.
        fs_ = kx::testing::FailingFileSystem::create(
            1, std::make_unique<kx::fs::SteamFileSystem>(77, storage_.get(), [](u32) {}));
        useProgressConfig();
        temp_.writeFile("keys.xml",
                        "<keybindings><action name=\"up\"><key controller=\"keyboard\" "
                        "code=\"VK_UP\"/></action><action name=\"use\"><key "
                        "controller=\"keyboard\" code=\"VK_SPACE\"/></action></keybindings>");
        ASSERT_TRUE(input::loadDefaultBindings(temp_.path() + "/keys.xml"));
    }

    // The instance goes first, while both file systems still exist. Notices, current slot, cached
    // count and config outlive the fixture object and would otherwise carry over into the next
    // test.
    void TearDown() override {
        SaveData::destroyInstance();
        clearSaveNotices();
        setCurrentSlot(levels::noProfile);
        invalidateProfileCount();
        cfg::setConfig(nullptr);
        fs_.reset();
        storage_.reset();
        os_.reset();
    }

    static std::string base(s32 slot) { return getProfileBasePath(slot); }

    // Goes straight to the folder, past fs_, so it is neither counted nor made to fail; get and
    // exists bypass the wrapper in the same way.
    void put(const std::string& name, const std::vector<u8>& bytes) {
        temp_.writeFile(name, std::string(bytes.begin(), bytes.end()));
    }
    std::vector<u8> get(const std::string& name) const {
        const std::string s = temp_.readFile(name);
        return std::vector<u8>(s.begin(), s.end());
    }
    bool exists(const std::string& name) const { return temp_.exists(name); }

    kx::testing::TempFolder temp_;
    std::shared_ptr<kx::fs::FileSystem> os_;
    std::unique_ptr<FlakyStorage> storage_;
    std::shared_ptr<kx::testing::FailingFileSystem> fs_;
};

}  // namespace pollimo::profile::testing
