// The POSIX side of the Windows file functions: path mapping, wildcards, full paths.
#include "port/win/file.h"

#include <gtest/gtest.h>

#include "tests/support/fs/temp_folder.h"

namespace port::win {
namespace {

TEST(WinFile, WildcardFilters) {
    struct Case {
        const char* name;
        const char* filter;
        bool matches;
    };
    const Case cases[] = {
        {"noext", "*.*", true},
        {".hidden", "*.*", true},
        {"a.txt", "*.TXT", true},
        {"a.txt", "*.dat", false},
        {"ab.c", "a?.c", true},
        {"a.c", "a?.c", false},
        {"level01.pemolevel", "level*.pemo*", true},
        {"x", "", false},
        {"abc", "*c*", true},
        {"abc", "a*b", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesFilter(c.name, c.filter), c.matches) << c.name << " " << c.filter;
    }
}

TEST(WinFile, FullPathNames) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"\\a\\b\\..\\c", "\\a\\c"},
        {"/a/./b/", "\\a\\b\\"},
        {"\\..\\..\\a", "\\a"},
        {"\\a\\\\b", "\\a\\b"},
        {"\\\\srv\\share\\x", "\\\\srv\\share\\x"},
        {"\\", "\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getFullPathName(c.path), c.expected) << c.path;
    }
    std::string cwd = getWorkingDirectory();
    EXPECT_EQ(getFullPathName("x"), cwd + "\\x");
    EXPECT_EQ(getFullPathName(""), "");
}

TEST(WinFile, OsPathsMatchMissingComponentsIgnoringCase) {
    kx::testing::TempFolder dir;
    dir.writeFile("Levels/World1/Level01.DAT", "1");
    const std::string root = dir.path();
    EXPECT_EQ(toOsPath(root + "\\levels\\world1\\level01.dat"),
              root + "/Levels/World1/Level01.DAT");
    EXPECT_EQ(toOsPath(root + "/LEVELS/new/file"), root + "/Levels/new/file");
    EXPECT_EQ(toOsPath(root + "/Levels/World1/LEVEL01.dat"), root + "/Levels/World1/Level01.DAT");
    EXPECT_EQ(toOsPath(root + "/Levels/World1/none.dat"), root + "/Levels/World1/none.dat");
    EXPECT_EQ(toOsPath(root + "/Levels/world1/../World1/level01.dat"),
              root + "/Levels/World1/../World1/Level01.DAT");
    EXPECT_EQ(toOsPath(root + "/Levels/World1/Level01.DAT/x"),
              root + "/Levels/World1/Level01.DAT/x");
    EXPECT_EQ(toOsPath("a\\b"), "a/b");
    EXPECT_EQ(fromOsPath("/a/b"), "\\a\\b");
}

TEST(WinFile, MoveWithoutReplacingKeepsTheTarget) {
    kx::testing::TempFolder dir;
    dir.writeFile("a", "a");
    dir.writeFile("b", "b");
    EXPECT_FALSE(moveFile(dir.path() + "/a", dir.path() + "/b", false));
    EXPECT_EQ(dir.readFile("b"), "b");
    EXPECT_TRUE(moveFile(dir.path() + "/a", dir.path() + "/b", true));
    EXPECT_EQ(dir.readFile("b"), "a");
    EXPECT_EQ(getPathType(dir.path() + "/a"), PathType::missing);
}

}  // namespace
}  // namespace port::win
