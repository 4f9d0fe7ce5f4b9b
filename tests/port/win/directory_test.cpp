#include "port/win/directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(Directory, SetsAndReadsTheWorkingDirectoryWithEitherSeparator) {
    std::string before;
    ASSERT_TRUE(port::win::getCurrentDirectory(before));
    const fs::path base = fs::temp_directory_path() / ("kx_dir_test_" + std::to_string(::getpid()));
    fs::create_directories(base / "win-rvl");

    EXPECT_TRUE(port::win::setCurrentDirectory(base.string() + "\\win-rvl"));
    std::string now;
    ASSERT_TRUE(port::win::getCurrentDirectory(now));
    EXPECT_EQ(fs::path(now), fs::canonical(base / "win-rvl"));

    EXPECT_FALSE(port::win::setCurrentDirectory(base.string() + "/missing"));
    EXPECT_FALSE(port::win::setCurrentDirectory(""));
    ASSERT_TRUE(port::win::getCurrentDirectory(now));
    EXPECT_EQ(fs::path(now), fs::canonical(base / "win-rvl"));

    ASSERT_TRUE(port::win::setCurrentDirectory(before));
    fs::remove_all(base);
}

TEST(Directory, ModulePathNamesThisProgram) {
    const std::string path = port::win::getModulePath();
    EXPECT_EQ(fs::path(path).filename(), "test_port_win");
    const std::string dir = port::win::getModuleDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(dir + "test_port_win", path);
}

}  // namespace
