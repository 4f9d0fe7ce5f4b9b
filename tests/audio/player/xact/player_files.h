// Settings and banks from our writers, as files in a fresh folder that
// file system 0 reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fs/windows_file_system.h"
#include "tests/port/xact3/bank_fixtures.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::test {

class PlayerFiles {
public:
    PlayerFiles() : fs_(fs::WindowsFileSystem::create(0)) {
        write("game.xgs", settingsFile());
        write("sfx.xwb", waveBankFile());
        write("sfx.xsb", soundBankFile());
    }
    bool ready() const { return fs_ != nullptr; }

    // The path of `name` in the folder, as the game names data files.
    std::string path(const std::string& name) const { return folder_.winPath() + name; }
    void write(const std::string& name, const std::vector<u8>& bytes) const {
        folder_.writeFile(name, std::string(bytes.begin(), bytes.end()));
    }

private:
    kx::testing::TempFolder folder_;
    std::shared_ptr<fs::FileSystem> fs_;
};

}  // namespace kx::test
