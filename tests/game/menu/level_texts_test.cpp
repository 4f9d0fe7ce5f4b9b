// Level texts from XML fixtures: world and bonus maps, the first entry of a
// number winning, flags, and the ids each query accepts.
#include "game/menu/level_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fs/windows_file_system.h"

namespace pollimo::menu {
namespace {

using levels::LevelId;

// Level texts are read through file system 0.
class LevelTextsTest : public ::testing::Test {
protected:
    // Created once for the suite, before the first test, and shared by the tests through the
    // static pointer. Without it load() would have no file system 0 to read from.
    static void SetUpTestSuite() { files_ = kx::fs::WindowsFileSystem::create(0); }
    static void TearDownTestSuite() { files_.reset(); }
    static std::shared_ptr<kx::fs::FileSystem> files_;
};
std::shared_ptr<kx::fs::FileSystem> LevelTextsTest::files_;

LevelTexts fromXml(const std::string& xml, bool* loaded = nullptr) {
    // One file per test: the cases run as separate processes at once.
    const std::string path = ::testing::TempDir() + "leveltext_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".xml";
    // The stream is a temporary, so it is flushed and closed at the end of this statement. Kept in
    // a named variable, it could still hold unwritten text when load() opens the file.
    std::ofstream(path, std::ios::binary) << xml;
    LevelTexts texts;
    const bool ok = texts.load(path);
    if (loaded) {
        *loaded = ok;
    }
    // The file goes before the texts are returned, so the queries in the tests work from what
    // load() has kept in memory.
    std::filesystem::remove(path);
    return texts;
}

LevelId mainLevel(s32 world, s32 number) {
    return {world, number, levels::Main, levels::noProfile};
}
LevelId bonus(s32 world, s32 number) {
    return {world, number, levels::Bonus, levels::noProfile};
}

TEST_F(LevelTextsTest, EntriesGoToTheirWorldAndBonusMaps) {
    // The entries cover the reading rules. The second number 1 loses to the first, while the empty
    // title of number 3 does not keep T3 out. An element's name is not looked at, so <anything>
    // counts as number 2. A number of "x4" is not read as 4, and a <bonus> nested in another still
    // fills the same bonus map.
    const LevelTexts t = fromXml(R"(<leveltext>
  <world name="forestfalls">
    <level number="1" title="T1" text="X1" music="forest"/>
    <level number="1" title="LATER" text="LATER"/>
    <anything number="2" title="T2"/>
    <level number="3" title=""/>
    <level number="3" title="T3"/>
    <level number="x4" title="BAD"/>
    <level title="NONUMBER"/>
    <bonus>
      <level number="1" title="B1" text="BX1"/>
      <bonus><level number="2" title="B2"/></bonus>
    </bonus>
  </world>
  <world name="slimysewer"><level number="1" title="S1" allow_wildcard="false"/></world>
  <world name="nowhere"><level number="1" title="NO"/></world>
  <world><level number="1" title="NONAME"/></world>
  <other><level number="1" title="OTHER"/></other>
</leveltext>)");
    // The kind picks the map. Global levels and profile 3 read the bonus map, so {1, 1,
    // GlobalLevel} gives "B1"; profile 4, cutscenes and the unknown kind 7 give empty strings.
    // hasText follows the text and not the title: main level 2 has the title "T2" but no text, so
    // it is false.
    struct {
        LevelId id;
        const char* title;
        const char* text;
        bool hasText;
    } const cases[] = {
        {mainLevel(1, 1), "T1", "X1", true},
        {mainLevel(1, 2), "T2", "", false},
        {mainLevel(1, 3), "T3", "", false},
        {mainLevel(1, 4), "", "", false},
        {bonus(1, 1), "B1", "BX1", true},
        {bonus(1, 2), "B2", "", false},
        {{1, 1, levels::GlobalLevel, levels::noProfile}, "B1", "BX1", true},
        {{1, 2, levels::ProfileLevel, 3}, "B2", "", false},
        {{1, 2, levels::ProfileLevel, 4}, "", "", false},
        {{1, 1, levels::Cutscene, levels::noProfile}, "", "", false},
        {{1, 1, 7, levels::noProfile}, "", "", false},
        {mainLevel(3, 1), "S1", "", false},
        {mainLevel(2, 1), "", "", false},
        {mainLevel(5, 1), "", "", false},
        {mainLevel(0, 1), "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id.world) + "/" + std::to_string(c.id.number) + " kind " +
                     std::to_string(c.id.kind));
        EXPECT_EQ(t.getTitle(c.id), c.title);
        EXPECT_EQ(t.getText(c.id), c.text);
        EXPECT_EQ(t.hasText(c.id), c.hasText);
    }
    EXPECT_EQ(t.getMusic(mainLevel(1, 1)), "forest");
    EXPECT_EQ(t.getMusic(mainLevel(1, 2)), "");
}

TEST_F(LevelTextsTest, TheWildcardIsAllowedUnlessAnEntryOrTheIdSaysOtherwise) {
    // Just "true" grants the wildcard once the attribute is present, so "yes" refuses it like
    // "false". An entry without the attribute allows it, and learn_level has no say in it.
    const LevelTexts t = fromXml(R"(<leveltext><world name="creepycastle">
  <level number="1" allow_wildcard="true"/>
  <level number="2" allow_wildcard="false"/>
  <level number="3" allow_wildcard="yes"/>
  <level number="4" title="T4"/>
  <level number="5" learn_level="true"/>
</world></leveltext>)");
    // Number 9 and the bonus level have no entry and are allowed by default. The last refusals
    // come from the id itself: a cutscene, world 9 and profile 4 are turned down whatever the file
    // says.
    struct {
        LevelId id;
        bool allowed;
    } const cases[] = {
        {mainLevel(2, 1), true},  {mainLevel(2, 2), false},
        {mainLevel(2, 3), false}, {mainLevel(2, 4), true},
        {mainLevel(2, 5), true},  {mainLevel(2, 9), true},
        {bonus(2, 1), true},      {{2, 0, levels::Cutscene, levels::noProfile}, false},
        {mainLevel(9, 1), false}, {{2, 1, levels::ProfileLevel, 4}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.allowWildcard(c.id), c.allowed) << c.id.number << " kind " << c.id.kind;
    }
}

TEST_F(LevelTextsTest, WrongRootsAndMissingFilesLeaveEveryMapEmpty) {
    struct {
        const char* xml;
        bool loaded;
    } const cases[] = {
        {R"(<levels><world name="forestfalls"><level number="1" title="T"/></world></levels>)",
         false},
        {"", false},
        {"<leveltext/>", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check below fails if fromXml() does
        // not write the result.
        bool loaded = !c.loaded;
        const LevelTexts t = fromXml(c.xml, &loaded);
        EXPECT_EQ(loaded, c.loaded) << c.xml;
        EXPECT_EQ(t.getTitle(mainLevel(1, 1)), "");
        // With no entry to forbid it the wildcard stays allowed, even when the load has failed.
        // Callers can't take a true here as a sign that texts were read.
        EXPECT_TRUE(t.allowWildcard(mainLevel(1, 1)));
    }
    LevelTexts none;
    EXPECT_FALSE(none.load(::testing::TempDir() + "no_such_leveltext.xml"));
}

TEST_F(LevelTextsTest, TheShippedFileKnowsTheFirstLevel) {
    LevelTexts t;
    // The macro and the path are adjacent string literals joined at compile time, so the macro has
    // to end with a path separator.
    ASSERT_TRUE(t.load(POLLIMO_TEST_DATA_DIR "localization/leveltext.xml"));
    // The title comes back as the key stored in the file, not as translated text.
    EXPECT_EQ(t.getTitle(mainLevel(1, 1)), "LEVEL_FORESTFALLS_01_TITLE");
    EXPECT_TRUE(t.hasText(mainLevel(1, 1)));
    EXPECT_EQ(t.getMusic(mainLevel(1, 1)), "ForestFalls");
    // The first level is never skipped; a level past the lessons may be.
    EXPECT_FALSE(t.allowWildcard(mainLevel(1, 1)));
    EXPECT_TRUE(t.allowWildcard(mainLevel(1, 3)));
}

}  // namespace
}  // namespace pollimo::menu
