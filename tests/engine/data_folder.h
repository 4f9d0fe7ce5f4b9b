// A temporary folder that is file system 0's working folder while it lives, for
// tests of loaders that open files by relative name.
#pragma once

#include <memory>
#include <string>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::testing {

class DataFolder : public TempFolder {
public:
    DataFolder() = default;
    ~DataFolder() {
        if (entered_) {
            fs::setWorkingDir(previous_, 0);
        }
    }

    // Creates file system 0 and makes this folder its working folder; false when
    // either fails.
    bool enter() {
        fileSystem_ = fs::WindowsFileSystem::create(0);
        if (!fileSystem_) {
            return false;
        }
        previous_ = fs::getWorkingDir(0);
        entered_ = fs::setWorkingDir(winPath(), 0);
        return entered_;
    }

private:
    std::shared_ptr<fs::FileSystem> fileSystem_;
    std::string previous_;
    bool entered_ = false;
};

}  // namespace kx::testing
