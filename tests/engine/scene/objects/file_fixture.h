// Files for the scene-object tests: a temporary data folder as file system 0.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "tests/engine/data_folder.h"

namespace kx::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.enter()); }

    // Writes the bytes and opens them for reading.
    std::shared_ptr<fs::File> file(const std::vector<u8>& bytes,
                                   const std::string& name = "f.bin") {
        dir_.writeFile(name, std::string(bytes.begin(), bytes.end()));
        return fs::open(name, fs::openmode::read, 0);
    }

    DataFolder dir_;
};

}  // namespace kx::testing
