// The config hive: our writer against a hand-made fixture, lookups, and malformed files.
#include "core/cfg/config_hive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/fs/windows_file_system.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/cfg/bcfg_writer.h"

namespace kx::cfg {
namespace {

using Bytes = std::vector<u8>;

// A hive with one value of each type, written out by hand (all little-endian).
// clang-format off
const Bytes fixture = {
    'B', 'C', 'F', 'G', 0x00,  // magic
    0x01, 0x00,                // version 1
    0x04, 0x00,                // 4 tables
    0x00, 0x00, 0x01, 0x00,    // strings, 1 value
    0x02, 0x00, 'h', 'i',      //   "hi"
    0x01, 0x00, 0x01, 0x00,    // reals, 1 value
    0x00, 0x00, 0x80, 0x3E,    //   0.25
    0x02, 0x00, 0x01, 0x00,    // integers, 1 value
    0xFD, 0xFF, 0xFF, 0xFF,    //   -3
    0x03, 0x00, 0x01, 0x00,    // bools, 1 value
    0x01,                      //   true
    0x04, 0x00, 'p', 'e', 'm', 'o',  // root section "pemo"
    0x01, 0x00,                      //   1 child
    0x04, 0x00, 'm', 'e', 'n', 'u',  //   section "menu"
    0x00, 0x00,                      //     no children
    0x02, 0x00,                      //     2 keys
    0x0C, 0x00, 'a', 'n', 'i', 'm', '_', 's', 't', 'a', 'g', 'g', 'e', 'r',
    0x01, 0x00, 0x00, 0x00,          //     anim_stagger: real 0
    0x05, 0x00, 't', 'i', 't', 'l', 'e',
    0x00, 0x00, 0x00, 0x00,          //     title: string 0
    0x02, 0x00,                      //   2 keys
    0x05, 0x00, 'l', 'i', 'v', 'e', 's',
    0x02, 0x00, 0x00, 0x00,          //   lives: integer 0
    0x05, 0x00, 's', 'o', 'u', 'n', 'd',
    0x03, 0x00, 0x00, 0x00,          //   sound: bool 0
};
// clang-format on

// Little-endian fields for malformed files.
void u16le(Bytes& out, u16 value) {
    // The low byte goes first: 0x0102 is stored as 02 01.
    out.push_back(static_cast<u8>(value));
    out.push_back(static_cast<u8>(value >> 8));
}
// The length prefix is cut to 16 bits, so a name of 0x10000 characters or more would get a wrapped
// length; the tests pass short names.
void text(Bytes& out, const std::string& name) {
    u16le(out, static_cast<u16>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
}
// Nine bytes: the magic with its zero, version 1 and the table count. The caller must append that
// many tables and then the root section.
Bytes header(u16 tables) {
    Bytes out = {'B', 'C', 'F', 'G', 0, 1, 0};
    u16le(out, tables);
    return out;
}

class ConfigHiveTest : public ::testing::Test {
protected:
    // ConfigHive::load takes a path and no file system, so one is created here and held in fs_
    // until the test ends.
    void SetUp() override { fs_ = fs::WindowsFileSystem::create(0); }

    // The range constructor keeps zero bytes, at which a C string would end. The file name is the
    // same for each call, so a test that loads several images relies on each write replacing the
    // last.
    std::shared_ptr<ConfigHive> loadBytes(const Bytes& bytes) {
        dir_.writeFile("config.bcfg", std::string(bytes.begin(), bytes.end()));
        return ConfigHive::load(dir_.winPath() + "config.bcfg");
    }

    testing::TempFolder dir_;
    std::shared_ptr<fs::FileSystem> fs_;
};

// The writer keeps the order in which keys of a section are added, so swapping anim_stagger and
// title here would break the byte comparison. The two refused paths, one under another root and
// one with no key after the root, must leave nothing behind in the output.
TEST_F(ConfigHiveTest, WriterMatchesTheHandMadeFixture) {
    tools::cfg::BcfgWriter writer("pemo");
    ASSERT_TRUE(writer.addReal("pemo.menu.anim_stagger", 0.25f));
    ASSERT_TRUE(writer.addString("pemo.menu.title", "hi"));
    ASSERT_TRUE(writer.addInteger("pemo.lives", -3));
    ASSERT_TRUE(writer.addBool("pemo.sound", true));
    EXPECT_FALSE(writer.addInteger("other.lives", 1));
    EXPECT_FALSE(writer.addInteger("pemo", 1));
    Bytes bytes;
    ASSERT_TRUE(writer.build(bytes));
    EXPECT_EQ(bytes, fixture);
}

TEST_F(ConfigHiveTest, Lookups) {
    auto hive = loadBytes(fixture);
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->getReal(hive->getRealHandle("pemo.menu.anim_stagger")), 0.25f);
    EXPECT_STREQ(hive->getString(hive->getStringHandle("pemo.menu.title")), "hi");
    EXPECT_EQ(hive->getIntegerByPath("pemo.lives"), -3);
    EXPECT_TRUE(hive->getBool(hive->getBoolHandle("pemo.sound")));

    // A key of another type does not match.
    EXPECT_EQ(hive->getIntegerHandle("pemo.menu.anim_stagger"), -1);
    // Reading by path gives no handle to check, so a missing key or one of another type looks the
    // same as a stored 0.
    EXPECT_EQ(hive->getIntegerByPath("pemo.menu.anim_stagger"), 0);
    const char* missing[] = {
        "pemo",         "pemo.",           "Pemo.lives",        "other.lives", "pemo.menu",
        "pemo.x.lives", "pemo.menu.lives", "pemo.menu.title.x", ".lives",      ""};
    // The paths fail at different steps: no key after the root, wrong case, wrong root, a section
    // in place of a key, an unknown section, a key looked up in the wrong section, a key used as a
    // section, and empty parts.
    for (const char* path : missing) {
        EXPECT_EQ(hive->getIntegerHandle(path), -1) << path;
        EXPECT_EQ(hive->getStringHandle(path), -1) << path;
    }
    // Getters take any index and answer null, 0 or false outside the table, so the -1 of a failed
    // lookup can be passed straight on. The fixture has one value per table, which makes 1 the
    // first index out of range.
    EXPECT_EQ(hive->getString(-1), nullptr);
    EXPECT_EQ(hive->getString(1), nullptr);
    EXPECT_EQ(hive->getReal(1), 0.0f);  // index equal to the count
    EXPECT_EQ(hive->getInteger(-5), 0);
    EXPECT_FALSE(hive->getBool(7));
}

TEST_F(ConfigHiveTest, EmptyHiveLoadsAndFindsNothing) {
    Bytes bytes = header(0);
    text(bytes, "pemo");
    // A section is its name, the child count with the children, then the key count with the keys;
    // both counts are zero here.
    u16le(bytes, 0);
    u16le(bytes, 0);
    bytes.push_back(0xAA);  // bytes after the root are ignored
    auto hive = loadBytes(bytes);
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->getIntegerHandle("pemo.x"), -1);
}

// Two sections are both named "a", the first holding key "first" (7) and the second key "second"
// (9). A lookup settles on the first "a" and returns -1 when the key is not in it, so the 9 cannot
// be reached by path.
TEST_F(ConfigHiveTest, FirstChildOfANameWinsWithoutBacktracking) {
    Bytes bytes = header(1);
    u16le(bytes, 2);  // integers
    u16le(bytes, 2);
    bytes.insert(bytes.end(), {7, 0, 0, 0, 9, 0, 0, 0});
    text(bytes, "pemo");
    u16le(bytes, 2);
    for (const char* key : {"first", "second"}) {
        text(bytes, "a");
        u16le(bytes, 0);
        u16le(bytes, 1);
        text(bytes, key);
        u16le(bytes, 2);
        // The value index: "first" refers to entry 0 of the integer table, "second" to entry 1.
        u16le(bytes, key[0] == 'f' ? 0 : 1);
    }
    u16le(bytes, 0);
    auto hive = loadBytes(bytes);
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->getIntegerByPath("pemo.a.first"), 7);
    EXPECT_EQ(hive->getIntegerHandle("pemo.a.second"), -1);
}

TEST_F(ConfigHiveTest, MalformedFilesFailToLoad) {
    // Changes one byte in a copy of the fixture. Offsets count from the file start: 5 is the
    // version, 7 the table count, 9 the first table's type, and 70 and 72 the type and index of
    // anim_stagger. They must be recounted if the fixture changes.
    auto patched = [](size_t offset, u8 value) {
        Bytes bytes = fixture;
        bytes[offset] = value;
        return bytes;
    };
    Bytes twoIntegerTables = header(2);
    // Both tables are empty and the root that follows is complete, so the repeated type is the one
    // thing left to reject.
    for (int i = 0; i < 2; ++i) {
        u16le(twoIntegerTables, 2);
        u16le(twoIntegerTables, 0);
    }
    text(twoIntegerTables, "pemo");
    u16le(twoIntegerTables, 0);
    u16le(twoIntegerTables, 0);

    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"fifth magic byte", patched(4, 'X')},
        {"version 2", patched(5, 2)},
        {"five tables", patched(7, 5)},
        {"table type 4", patched(9, 4)},
        {"repeated table type", twoIntegerTables},
        {"real index beyond its table", patched(72, 1)},
        {"key type 4", patched(70, 4)},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(loadBytes(c.bytes)) << c.what;
    }
    EXPECT_FALSE(ConfigHive::load(dir_.winPath() + "missing.bcfg"));
}

TEST_F(ConfigHiveTest, FileCutAnywhereFailsToLoad) {
    // The whole fixture has to load first; otherwise the failures below would prove nothing about
    // the cut.
    ASSERT_TRUE(loadBytes(fixture));
    // The last bytes of the fixture are the index of the key "sound", so even the longest cut, one
    // byte short, loses data that is needed.
    for (size_t length = 0; length < fixture.size(); ++length) {
        Bytes cut(fixture.begin(), fixture.begin() + static_cast<long>(length));
        EXPECT_FALSE(loadBytes(cut)) << "cut at " << length;
    }
}

TEST_F(ConfigHiveTest, SectionNestingIsBounded) {
    // Builds a chain of sections with the root counted in depth. Key counts follow the children,
    // so they pile up at the end: depth 2 gives "s" 1, "s" 0, then two zero key counts.
    auto nested = [](u32 depth) {
        Bytes bytes = header(0);
        for (u32 i = 0; i < depth; ++i) {
            text(bytes, "s");
            u16le(bytes, i + 1 < depth ? 1 : 0);
        }
        for (u32 i = 0; i < depth; ++i) {
            u16le(bytes, 0);  // no keys
        }
        return bytes;
    };
    EXPECT_TRUE(loadBytes(nested(ConfigHive::maxDepth)));
    EXPECT_FALSE(loadBytes(nested(ConfigHive::maxDepth + 1)));
    // A hostile count in a short file ends at the data, not in a huge allocation.
    Bytes bytes = header(0);
    text(bytes, "s");
    u16le(bytes, 0xFFFF);
    EXPECT_FALSE(loadBytes(bytes));
}

TEST_F(ConfigHiveTest, DataBuildToolWritesWhatTheHiveReads) {
    dir_.writeFile("config.txt",
                   "# tuning\n"
                   "real pemo.menu.anim_stagger 0.25\n"
                   "string pemo.menu.title hi there\n"
                   "integer pemo.lives -3\n"
                   "bool pemo.sound true\n");
    // The tool gets the host path of the folder, while the hive opens the same file through its
    // Windows path.
    std::string command = std::string(KX_BCFG_BUILD) + " " + dir_.path() + "/config.txt " +
                          dir_.path() + "/config.bcfg";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto hive = ConfigHive::load(dir_.winPath() + "config.bcfg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->getReal(hive->getRealHandle("pemo.menu.anim_stagger")), 0.25f);
    // The string value runs to the end of the line, space included.
    EXPECT_STREQ(hive->getString(hive->getStringHandle("pemo.menu.title")), "hi there");
    EXPECT_EQ(hive->getIntegerByPath("pemo.lives"), -3);
    EXPECT_TRUE(hive->getBool(hive->getBoolHandle("pemo.sound")));

    // "many" is no integer, so the tool must report failure through its exit status; its error
    // output is discarded.
    dir_.writeFile("bad.txt", "integer pemo.lives many\n");
    command = std::string(KX_BCFG_BUILD) + " " + dir_.path() + "/bad.txt " + dir_.path() +
              "/bad.bcfg 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
}

// The numbers are the type codes stored in the file, so the order of the names is part of the
// format. 4 is the first code past the end.
TEST(ConfigHiveNames, TypeName) {
    EXPECT_STREQ(ConfigHive::typeName(0), "string");
    EXPECT_STREQ(ConfigHive::typeName(1), "real");
    EXPECT_STREQ(ConfigHive::typeName(2), "integer");
    EXPECT_STREQ(ConfigHive::typeName(3), "bool");
    EXPECT_STREQ(ConfigHive::typeName(4), "!!INVALID!!");
}

TEST(BcfgWriter, FieldsBeyond16BitsFailToBuild) {
    tools::cfg::BcfgWriter longText("pemo");
    // 0x10000 characters is one more than a 16-bit length can hold. Adding the string succeeds;
    // the limit is enforced in build.
    ASSERT_TRUE(longText.addString("pemo.s", std::string(0x10000, 'x')));
    Bytes bytes;
    EXPECT_FALSE(longText.build(bytes));

    tools::cfg::BcfgWriter manyKeys("pemo");
    // Runs 65536 times, one more than the key count can hold. The same path is added each time, so
    // the test also relies on repeated keys being kept, not merged. A 16-bit counter would never
    // end this loop.
    for (u32 i = 0; i <= 0xFFFF; ++i) {
        manyKeys.addBool("pemo.k", true);
    }
    EXPECT_FALSE(manyKeys.build(bytes));
}

}  // namespace
}  // namespace kx::cfg
