// Files for the scene-object tests: a temporary data folder as file system 0.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs_ = fs::WindowsFileSystem::create(0);
        ASSERT_NE(fs_, nullptr);
        previous_ = fs::getWorkingDir(0);
        ASSERT_TRUE(fs::setWorkingDir(dir_.winPath(), 0));
    }
    void TearDown() override { fs::setWorkingDir(previous_, 0); }

    // Writes the bytes and opens them for reading.
    std::shared_ptr<fs::File> file(const std::vector<u8>& bytes,
                                   const std::string& name = "f.bin") {
        dir_.writeFile(name, std::string(bytes.begin(), bytes.end()));
        return fs::open(name, fs::openmode::read, 0);
    }

    TempFolder dir_;
    std::shared_ptr<fs::FileSystem> fs_;
    std::string previous_;
};

}  // namespace kx::testing
