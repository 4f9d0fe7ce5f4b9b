/*
 * Checks how key names turn into codes, and how bindings loaded from XML or set directly end up in
 * per-controller action maps. Each test writes the XML it needs into a scratch folder, loads it by
 * path and reads the result back with getKeyBindings. The bindings outlive a test, since neither
 * SetUp nor TearDown clears them, so tests use their own action names or replace a controller's
 * map before checking it.
 */
#include "platform/input/key_bindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/fs/windows_file_system.h"

namespace {

using namespace kx::input;
namespace fs = std::filesystem;

class KeyBindings : public ::testing::Test {
protected:
    // Created once for the suite and held until its end; the tests never touch it directly.
    static void SetUpTestSuite() { fileSystem_ = kx::fs::WindowsFileSystem::create(0); }
    static void TearDownTestSuite() { fileSystem_.reset(); }

    void SetUp() override {
        // The process id keeps parallel runs apart. Tests in one process reuse the same path,
        // which works because TearDown deletes the folder each time.
        folder_ = fs::temp_directory_path() / ("kx_keys_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::string& xml) {
        const fs::path p = folder_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path reaches the loader.
        std::ofstream(p) << xml;
        return p.string();
    }

    static std::shared_ptr<kx::fs::FileSystem> fileSystem_;
    fs::path folder_;
};

std::shared_ptr<kx::fs::FileSystem> KeyBindings::fileSystem_;

// Single characters give their own value with no case folding, so "a" is 97 while "A" is 65. Names
// must match exactly: "vk_space" gives 0, as do unlisted names and controllers other than
// "keyboard".
TEST_F(KeyBindings, KeyCodesFromCharactersAndNames) {
    const struct {
        const char* controller;
        const char* code;
        kx::u8 expected;
    } cases[] = {
        {"keyboard", "A", 'A'},
        {"keyboard", "7", '7'},
        {"keyboard", "a", 97},
        {"keyboard", " ", 32},
        {"keyboard", "VK_SPACE", 0x20},
        {"keyboard", "VK_LEFT", 0x25},
        {"keyboard", "VK_RETURN", 0x0D},
        {"keyboard", "VK_MENU", 0x12},
        {"keyboard", "VK_KANA", 21},
        {"keyboard", "VK_HANGEUL", 21},
        {"keyboard", "VK_HANGUL", 21},
        {"keyboard", "VK_HANJA", 25},
        {"keyboard", "VK_KANJI", 25},
        {"keyboard", "VK_OEM_8", 223},
        {"keyboard", "VK_OEM_PLUS", 0xBB},
        {"keyboard", "VK_ESCAPE", 0x1B},
        {"keyboard", "vk_space", 0},
        {"keyboard", "VK_F1", 0},
        {"keyboard", "", 0},
        {"keyboard", "AB", 0},
        {"mouse", "A", 0},
        {"xinput", "VK_SPACE", 0},
        {"", "A", 0},
    };
    for (const auto& c : cases) {
        // EXPECT lets the remaining rows run, and the streamed controller and code identify the
        // row that failed.
        EXPECT_EQ(getKeyCode(c.controller, c.code), c.expected) << c.controller << " " << c.code;
    }
}

TEST_F(KeyBindings, LoadsEveryBindingInFileOrderAndAccumulates) {
    // Two keys for "left"; an element after the first action named otherwise
    // is an action too; a key without attributes binds "" to code 0.
    const std::string path = write("keys.xml",
                                   "<keybindings>\n"
                                   "  <comment/>\n"
                                   "  <action name=\"left\">\n"
                                   "    <key controller=\"keyboard\" code=\"VK_LEFT\"/>\n"
                                   "    <key controller=\"keyboard\" code=\"A\"/>\n"
                                   "    <key controller=\"xinput\" code=\"DPAD_LEFT\"/>\n"
                                   "  </action>\n"
                                   "  <move name=\"jump\">\n"
                                   "    <note/>\n"
                                   "    <key controller=\"keyboard\" code=\"VK_SPACE\"/>\n"
                                   "    <other controller=\"mouse\" code=\"left\"/>\n"
                                   "  </move>\n"
                                   "</keybindings>\n");
    // The comment element before the first action and the note element before the first key are
    // both skipped, while the "other" element after a key counts as a key.
    ASSERT_TRUE(loadKeyBindings(path));
    const ActionMap& keyboard = getKeyBindings("keyboard");
    EXPECT_EQ(keyboard.at("left"), (std::vector<kx::u8>{0x25, 'A'}));
    EXPECT_EQ(keyboard.at("jump"), (std::vector<kx::u8>{0x20}));
    // A code that resolves to 0 is still stored, so the action exists with one entry instead of
    // being absent.
    EXPECT_EQ(getKeyBindings("xinput").at("left"), (std::vector<kx::u8>{0}));
    EXPECT_EQ(getKeyBindings("mouse").at("jump"), (std::vector<kx::u8>{0}));

    ASSERT_TRUE(loadKeyBindings(path));
    // A second load appends without removing duplicates: two codes for "left" become four, in file
    // order.
    EXPECT_EQ(getKeyBindings("keyboard").at("left"), (std::vector<kx::u8>{0x25, 'A', 0x25, 'A'}));
    EXPECT_EQ(getKeyBindings("mouse").at("jump").size(), 2u);
}

TEST_F(KeyBindings, MissingFileOrWrongRootLeavesTheRegistry) {
    // Seeding a known map makes any change by a failed load visible in the final comparison.
    setKeyBindings("keyboard", ActionMap{{"fire", {'F'}}});
    EXPECT_FALSE(loadKeyBindings((folder_ / "missing.xml").string()));
    // The action inside is well formed and adds 'G' to "fire", so only the root element's name can
    // cause the refusal.
    EXPECT_FALSE(
        loadKeyBindings(write("wrong.xml",
                              "<bindings><action name=\"fire\"><key controller=\"keyboard\" "
                              "code=\"G\"/></action></bindings>")));
    EXPECT_FALSE(loadKeyBindings(write("empty.xml", "")));
    EXPECT_EQ(getKeyBindings("keyboard"), (ActionMap{{"fire", {'F'}}}));
}

TEST_F(KeyBindings, SetReplacesWithACopyAndUnknownControllersAreEmpty) {
    EXPECT_TRUE(getKeyBindings("joystick").empty());
    ActionMap mine{{"up", {'W'}}, {"down", {'S'}}};
    setKeyBindings("keyboard", mine);
    // Changes the local map only; the registered "up" must still hold just 'W'.
    mine["up"].push_back('I');
    EXPECT_EQ(getKeyBindings("keyboard").at("up"), (std::vector<kx::u8>{'W'}));
    // Setting the registered map itself changes nothing.
    setKeyBindings("keyboard", getKeyBindings("keyboard"));
    // Both "up" and "down" must survive; clearing the stored map before reading an argument that
    // aliases it would lose them.
    EXPECT_EQ(getKeyBindings("keyboard").size(), 2u);
}

}  // namespace
