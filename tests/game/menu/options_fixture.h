// Options and controls tests: the menu fixture with the profile's files on a
// file system 1 of their own (a fresh folder per case), and the window's key
// messages as the platform sends them.
#pragma once

#include <memory>
#include <string>

#include "core/fs/steam_file_system.h"
#include "game/input/default_bindings.h"
#include "game/profile/save_data.h"
#include "platform/input/key_bindings.h"
#include "port/steam/remote_storage.h"
#include "port/win/main_window.h"
#include "port/win/messages.h"
#include "tests/game/menu/menu_fixture.h"
#include "tests/support/fs/temp_folder.h"

namespace pollimo::menu::test {

class OptionsFixture : public MenuTest {
protected:
    void SetUp() override {
        storage_ = std::make_unique<port::steam::FolderRemoteStorage>(saves_.path());
        saveFs_ = kx::fs::SteamFileSystem::create(1, storage_.get(), [](u32) {});
        ASSERT_NE(saveFs_, nullptr);
        MenuTest::SetUp();
        ASSERT_NE(profile::SaveData::getInstance(), nullptr);
    }
    void TearDown() override {
        MenuTest::TearDown();
        saveFs_.reset();
        storage_.reset();
    }

    static profile::SaveData& save() { return *profile::SaveData::getInstance(); }
    static const kx::input::ActionMap& keys() {
        return kx::input::getKeyBindings(input::keyboardGroup);
    }
    static std::vector<u8> keysOf(const std::string& action) {
        const auto it = keys().find(action);
        return it == keys().end() ? std::vector<u8>{} : it->second;
    }
    // What the loaded slot's files hold now.
    static profile::ProfileData stored(kx::input::ActionMap* storedKeys = nullptr) {
        profile::ProfileData data;
        kx::input::ActionMap k;
        profile::SaveData::readSlot(save().getLoadedSlot(), data, k);
        if (storedKeys) {
            *storedKeys = k;
        }
        return data;
    }

    // One window message through the window's handler chain; true when a
    // handler took it.
    static bool send(u32 id, u64 wParam, bool repeat = false) {
        kx::s64 lParam = 1;
        if (repeat || id == port::win::WM_KEYUP) {
            lParam |= kx::s64(1) << 30;
        }
        return port::win::dispatchMessage({port::win::getMainWindow(), id, wParam, lParam});
    }
    static bool keyDown(u8 vk, bool repeat = false) {
        return send(port::win::WM_KEYDOWN, vk, repeat);
    }
    static bool keyUp(u8 vk) { return send(port::win::WM_KEYUP, vk); }

    kx::testing::TempFolder saves_;
    std::unique_ptr<port::steam::FolderRemoteStorage> storage_;
    std::shared_ptr<kx::fs::FileSystem> saveFs_;
};

}  // namespace pollimo::menu::test
