// The game's start-up services against files held in memory: config access,
// text tables, glyph sets, the resource list, visual quality.
#include <gtest/gtest.h>

#include "core/fs/steam_file_system.h"
#include "core/fs/windows_file_system.h"
#include "engine/renderer/renderer.h"
#include "game/cfg/game_config.h"
#include "game/loc/text_tables.h"
#include "game/main/flow_controller.h"
#include "game/main/save_notice_banner.h"
#include "game/main/screen.h"
#include "game/menu/pemo_menu.h"
#include "game/res/glyph_sets.h"
#include "game/res/resource_cache.h"
#include "port/steam/remote_storage.h"
#include "port/steam/steam_api.h"
#include "port/win/directory.h"
#include "tests/core/xml/memory_file_system.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/cfg/bcfg_writer.h"
#include "tools/loc/loc_table_writer.h"

namespace pollimo {
namespace {

// Checks start-up services by giving them hand-built data and reading back what they make of it.
// The two byte builders produce a binary config and a binary text table, which the fixture tests
// put into a memory file system under the paths the services read. The config, text tables, glyph
// sets and resource list are shared by the whole process, so the fixture drops them after each
// test. Later tests leave the fixture: visual quality works on the renderer instance, default
// profile names on the data folder on disk, and the flow states on a local controller.
std::vector<u8> hiveBytes(const std::vector<std::pair<std::string, s32>>& integers) {
    kx::tools::cfg::BcfgWriter writer("pemo");
    for (const auto& [key, value] : integers) {
        writer.addInteger(key, value);
    }
    std::vector<u8> bytes;
    EXPECT_TRUE(writer.build(bytes));
    return bytes;
}

// Every language gets the text "text " plus its own code, so a looked-up text tells which column
// was read: {"de", "en"} stores "text de" and "text en". The texts must follow the order of the
// languages. Widening character by character is enough for plain ASCII codes.
std::vector<u8> tableBytes(const std::vector<std::string>& languages, const std::string& id) {
    kx::tools::LocTable table;
    table.languages = languages;
    kx::tools::LocTableEntry entry{id, {}};
    for (const auto& l : languages) {
        entry.texts.push_back(L"text " + std::wstring(l.begin(), l.end()));
    }
    table.entries.push_back(entry);
    std::vector<u8> bytes;
    std::string error;
    EXPECT_TRUE(kx::tools::writeLocTable(table, bytes, error)) << error;
    return bytes;
}

class StartupServices : public ::testing::Test {
protected:
    // Without these releases a config or table found by one test would still answer in the next.
    // gtest calls TearDown before it destroys the fixture, so the file system still exists while
    // the services go.
    void TearDown() override {
        cfg::releaseConfig();
        loc::destroyTextTables();
        res::destroyGlyphSets();
        res::ResourceCache::destroyInstance();
    }
    kx::test::MemoryFileSystem files{0};
};

TEST_F(StartupServices, AMissingConfigReadsAsZeroAndIsLookedForAgain) {
    // The failed look-up must not be remembered as final, or the file put next would go unseen.
    EXPECT_EQ(cfg::getConfig(), nullptr);
    EXPECT_EQ(cfg::getInteger("pemo.menu.x"), 0);
    files.put("config/config.bcfg", hiveBytes({{"pemo.menu.x", 3}}));
    EXPECT_EQ(cfg::getInteger("pemo.menu.x"), 3);
    // Found once, it stays: later changes of the file are not read.
    files.put("config/config.bcfg", hiveBytes({{"pemo.menu.x", 4}}));
    EXPECT_EQ(cfg::getInteger("pemo.menu.x"), 3);
}

TEST_F(StartupServices, PointsAndColoursReadTheirParts) {
    // A point or colour is stored as separate integers under its name plus a suffix, so "pemo.p"
    // is read from "pemo.p.x" and "pemo.p.y".
    files.put("config/config.bcfg", hiveBytes({{"pemo.p.x", -4},
                                               {"pemo.p.y", 9},
                                               {"pemo.red.r", 300},
                                               {"pemo.full.r", 1},
                                               {"pemo.full.g", 2},
                                               {"pemo.full.b", 3},
                                               {"pemo.full.a", 4}}));
    EXPECT_EQ(cfg::getPoint("pemo.p"), kx::math::Point2(-4, 9));
    const auto red = cfg::getColor("pemo.red");
    // A channel keeps the low byte and is not clamped: 300 becomes 44, not 255.
    EXPECT_EQ(red.r, 300 & 0xFF);
    EXPECT_EQ(red.g + red.b + red.a, 0) << "missing channels are 0";
    const auto full = cfg::getColor("pemo.full");
    EXPECT_EQ((std::array<int, 4>{full.r, full.g, full.b, full.a}),
              (std::array<int, 4>{1, 2, 3, 4}));
}

TEST_F(StartupServices, ATableWithoutTheGameLanguageStaysUnloaded) {
    // The three tables differ in their languages on purpose. The menu lists "de" first yet "en" is
    // chosen, so the first column does not win by position; help text has no "en" column and
    // therefore stays null.
    files.put("localization/menu.bin", tableBytes({"de", "en"}, "MENU_YES"));
    files.put("localization/ingame.bin", tableBytes({"en"}, "READY"));
    files.put("localization/helptext.bin", tableBytes({"de"}, "LEVEL_1"));
    for (s32 t = 0; t < loc::textTableCount; ++t) {
        loc::loadTextTable(t);
    }
    // Without a store language the menu table's own choice decides.
    EXPECT_EQ(loc::getLanguage(), "en");
    ASSERT_NE(loc::getTextTable(loc::Menu), nullptr);
    EXPECT_NE(loc::getTextTable(loc::Ingame), nullptr);
    EXPECT_EQ(loc::getTextTable(loc::Helptext), nullptr);
    EXPECT_EQ(loc::getText(loc::Menu, "MENU_YES"), L"text en");
    // An unloaded table and an unknown id give the same visible fallback, the id between
    // exclamation marks, so callers get a text either way.
    EXPECT_EQ(loc::getText(loc::Helptext, "LEVEL_1"), L"!LEVEL_1!");
    EXPECT_EQ(loc::getText(loc::Menu, "NOPE"), L"!NOPE!");
    EXPECT_EQ(loc::getTextTableName(7), "<unknown>");
}

TEST_F(StartupServices, MissingGlyphSetsAreNamed) {
    res::createGlyphSets();
    EXPECT_EQ(res::missingGlyphSets(), "smallfont, badgefont, font, smallheader, largefont");
    // No font file was put, so all five names are reported, yet the set object exists and can be
    // asked for its blank codes. Index 5 is one past the last set and gives null.
    ASSERT_NE(res::getGlyphSet(res::Font), nullptr);
    EXPECT_EQ(res::getGlyphSet(res::Font)->blankCodes.count(0xA0), 1u);
    EXPECT_EQ(res::getGlyphSet(5), nullptr);
}

// A failed save names the folder the game cannot write to, or says that there is none.
TEST_F(StartupServices, AFailedSaveNamesWhereTheGameCannotSave) {
    kx::tools::LocTable table;
    table.languages = {"en"};
    // $VAR$ is replaced by the folder path, and the full stop after it stays. The second text
    // needs no placeholder because there is no folder to name.
    table.entries.push_back({"SAVE_FAILED", {L"Not saved in $VAR$."}});
    table.entries.push_back({"SAVE_FAILED_NO_FOLDER", {L"No home folder."}});
    std::vector<u8> bytes;
    std::string error;
    ASSERT_TRUE(kx::tools::writeLocTable(table, bytes, error)) << error;
    files.put("localization/menu.bin", bytes);
    loc::loadTextTable(loc::Menu);
    {
        // The storage is declared before the file system that holds its address, so it is
        // destroyed after it. The block ends both before the next case registers its own file
        // system under the same number.
        port::steam::FolderRemoteStorage folder("/home/player/.local/share/pollimo/remote");
        kx::fs::SteamFileSystem saves(1, &folder, [](u32) {});
        ASSERT_TRUE(kx::fs::registerFileSystem(&saves, 1));
        EXPECT_EQ(main::saveNoticeText(profile::SaveNotice::saveFailed),
                  L"Not saved in /home/player/.local/share/pollimo/remote.");
    }
    {
        port::steam::NoRemoteStorage nowhere;
        kx::fs::SteamFileSystem saves(1, &nowhere, [](u32) {});
        ASSERT_TRUE(kx::fs::registerFileSystem(&saves, 1));
        EXPECT_EQ(main::saveNoticeText(profile::SaveNotice::saveFailed), L"No home folder.");
    }
}

TEST_F(StartupServices, TheResourceListKeepsGroupsZeroToSix) {
    files.put("resourcecache.xml", R"(<r>
        <group id="0"><textures><t file="a.png"/><t file="b.png"/></textures></group>
        <group id="6"><textures><t file="c.png"/></textures></group>
        <group id="7"><textures><t file="d.png"/></textures></group>
        <group id="x"><textures><t file="e.png"/></textures></group>
        <group id="2"/></r>)");
    res::ResourceCache::createInstance();
    const res::ResourceCache& cache = *res::ResourceCache::getInstance();
    // The exact list also shows that the group with id "x" is not taken for group 0, which would
    // have added e.png.
    EXPECT_EQ(cache.getFiles(0), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(cache.getFiles(6), (std::vector<std::string>{"c.png"}));
    EXPECT_TRUE(cache.getFiles(2).empty());
    EXPECT_TRUE(cache.getFiles(7).empty());
}

TEST(VisualQuality, ResolvesAndSwitchesTheHalfRateMode) {
    ASSERT_TRUE(kx::engine::renderer::Renderer::createInstance(false));
    auto* renderer = kx::engine::renderer::Renderer::getInstance();
    const struct {
        s32 stored;
        bool pixelShaders;
        s32 applied;
        bool halfRate;
    } rows[] = {
        {main::Automatic, false, main::Low, true}, {main::Automatic, true, main::High, false},
        {main::High, false, main::Low, true},      {main::Medium, false, main::Medium, false},
        {main::Low, true, main::Low, true},        {main::High, true, main::High, false},
    };
    for (const auto& row : rows) {
        // Starting from the opposite of the expected value means a match can only come from
        // applyVisualQuality writing the flag.
        renderer->halfRate = !row.halfRate;
        main::setVisualQuality(row.stored);
        main::setPixelShaders(row.pixelShaders);
        main::applyVisualQuality();
        // The resolved level replaces the stored one: Automatic without pixel shaders reads back
        // as Low. That is why each row sets its level anew.
        EXPECT_EQ(main::getVisualQuality(), row.applied) << row.stored << " " << row.pixelShaders;
        EXPECT_EQ(renderer->halfRate, row.halfRate) << row.stored << " " << row.pixelShaders;
    }
    // Values outside the four change nothing.
    renderer->halfRate = true;
    // The 9 has to be stored and then ignored on applying. Had it been refused with High kept from
    // the last row, applying would have cleared halfRate.
    main::setVisualQuality(9);
    main::applyVisualQuality();
    EXPECT_TRUE(renderer->halfRate);
    kx::engine::renderer::Renderer::destroyInstance();
}

}  // namespace
}  // namespace pollimo

namespace pollimo::main {
namespace {

// The first profile's name from the store's persona, measured in the shipped
// glyph set "font" against the shipped width limit.
TEST(DefaultProfileName, PersonaNamesBecomeUsableProfileNames) {
    // The working directory belongs to the whole process, so the old one is kept here and restored
    // at the end.
    std::string previous;
    ASSERT_TRUE(port::win::getCurrentDirectory(previous));
    ASSERT_TRUE(port::win::setCurrentDirectory(POLLIMO_TEST_DATA_DIR));
    auto files = kx::fs::WindowsFileSystem::create(0);
    res::createGlyphSets();
    const std::wstring wide(60, L'W');
    const struct {
        std::string persona;
        std::wstring expected;  // empty: a shortened prefix of `wide`
    } rows[] = {
        {"Pemo", L"Pemo"},        {"J\xC3\xBCrgen", L"J\u00FCrgen"},
        {"\xC3\x28", L"Pollimo"},  // not UTF-8
        {"\x01\x02", L"Pollimo"},  // nothing but control characters
        {"Pe\tmo", L"Pemo"},      {std::string(60, 'W'), L""},
    };
    for (const auto& row : rows) {
        kx::testing::TempFolder store;
        // The persona reaches the game through this file. Each row has its own folder and its own
        // init and shutdown, so no name carries over to the next.
        store.writeFile("store_service.txt", "persona = " + row.persona + "\n");
        ASSERT_TRUE(port::steam::initWithFolder(store.path()));
        const std::wstring name = defaultProfileName();
        if (row.expected.empty()) {
            EXPECT_TRUE(menu::PemoMenu::isProfileNameAcceptable(name));
            EXPECT_GT(name.size(), 1u);
            EXPECT_LT(name.size(), wide.size());
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(wide.rfind(name, 0), 0u);
            // One more W is already too wide, which proves the name is the longest that fits
            // without writing down a length that depends on the glyphs.
            EXPECT_FALSE(menu::PemoMenu::isProfileNameAcceptable(name + L"W"))
                << "shortened no further than needed";
        } else {
            EXPECT_EQ(name, row.expected) << row.persona;
        }
        port::steam::shutdown();
    }
    res::destroyGlyphSets();
    // A config once found stays loaded, so the shipped one must go before another test puts its
    // own.
    cfg::releaseConfig();
    port::win::setCurrentDirectory(previous);
}

}  // namespace
}  // namespace pollimo::main

namespace pollimo::main {
namespace {

// Where each state hands on to, and with which reason for the menu, while
// the front-end menu and the level play are not there. The sequences find no
// files here, so each closes by itself within a few frames.
TEST(FlowStates, EachStateHandsOnAsTheTableSays) {
    const struct {
        s32 from;
        s32 to;
        s32 reason;  // -1: unchanged
    } rows[] = {
        {Splash, EnterMenu, AfterSplash},
        {Ending, EnterMenu, AfterEnding},
        {Credits, EnterMenu, AfterCredits},
        {EnterMenu, Menu, -1},
        {StartLevel, Play, -1},
        {LeaveLevel, EnterMenu, AfterLevel},
    };
    FlowController flow;
    EXPECT_EQ(flow.state, Splash) << "a new controller starts with the splash";
    for (const auto& row : rows) {
        flow.state = row.from;
        // No row expects 99, so finding it afterwards means the reason was left alone.
        flow.menuReturnReason = 99;
        // At most 100 frames of 0.016 s, or 1.6 s of game time, are allowed. Stopping at the first
        // change keeps a further hand-over from hiding the state being checked.
        for (int frame = 0; frame < 100 && flow.state == row.from; ++frame) {
            flow.update(0.016f);
        }
        EXPECT_EQ(flow.state, row.to) << "from " << row.from;
        EXPECT_EQ(flow.menuReturnReason, row.reason == -1 ? 99 : row.reason) << "from " << row.from;
    }
    // Menu and the unlisted value 7 have no successor here, so an update leaves them as they are.
    for (const s32 still : {s32(Menu), s32(7)}) {
        flow.state = still;
        flow.update(0.016f);
        EXPECT_EQ(flow.state, still);
    }
    EXPECT_EQ(flow.splash, nullptr) << "a finished sequence is gone";
}

}  // namespace
}  // namespace pollimo::main
