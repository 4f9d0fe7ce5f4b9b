// Asset tests: a temporary data folder as the working folder of file system 0,
// seen through a file system that counts the opens, with the asset locator.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "engine/asset_id.h"
#include "engine/asset_locator.h"
#include "tests/support/fs/failing_file_system.h"
#include "tests/support/fs/temp_folder.h"

namespace kx::testing {

class AssetFixture {
public:
    void setUp() {
        counting_ = FailingFileSystem::create(0, std::make_unique<fs::WindowsFileSystem>(77));
        ASSERT_NE(counting_, nullptr);
        previous_ = fs::getWorkingDir(0);
        ASSERT_TRUE(fs::setWorkingDir(dir_.winPath(), 0));
        ASSERT_TRUE(engine::AssetLocator::createInstance());
    }
    void tearDown() {
        engine::AssetLocator::destroyInstance();
        fs::setWorkingDir(previous_, 0);
        fs::unregisterFileSystem(0);
        counting_.reset();
    }

    // An asset file in the data root (no namespace list: every namespace lives there).
    void writeAsset(const std::string& name, const std::string& ns, engine::AssetType type,
                    const std::vector<u8>& bytes) {
        writeAsset(engine::AssetID(name, ns), type, bytes);
    }
    void writeAsset(const engine::AssetID& id, engine::AssetType type,
                    const std::vector<u8>& bytes) {
        dir_.writeFile(id.getFileName() + engine::assetExtension(type),
                       std::string(bytes.begin(), bytes.end()));
    }
    void writeFile(const std::string& name, const std::vector<u8>& bytes) {
        dir_.writeFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // A file of these bytes, open for reading.
    std::shared_ptr<fs::File> openBytes(const std::vector<u8>& bytes,
                                        const std::string& name = "bytes.bin") {
        writeFile(name, bytes);
        return fs::open(name, fs::openmode::read, 0);
    }
    u32 opens() const { return counting_->calls(FailingFileSystem::Op::open); }
    const TempFolder& dir() const { return dir_; }

private:
    TempFolder dir_;
    std::shared_ptr<FailingFileSystem> counting_;
    std::string previous_;
};

}  // namespace kx::testing
