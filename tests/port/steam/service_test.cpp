#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "port/steam/local_file.h"
#include "port/steam/remote_storage.h"
#include "port/steam/service.h"
#include "port/steam/service_hooks.h"
#include "port/steam/steam_api.h"
#include "temp_folder.h"

namespace {

using namespace port::steam;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Service : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(folder.path() / "store_service.txt")
            << "persona = Tester\nlanguage = french\ngroups = 11, 22\nuser_id = 99\napp_id = "
               "4711\n";
        ASSERT_TRUE(initWithFolder(folder.str()));
    }
    void TearDown() override {
        shutdown();
        hooks::clearOverlayRequests();
    }
    fs::path store() const { return folder.path() / "store_stats.txt"; }

    TempFolder folder;
};

TEST_F(Service, ReportsTheSettings) {
    ASSERT_NE(user(), nullptr);
    EXPECT_TRUE(user()->loggedOn());
    EXPECT_EQ(user()->steamId(), 99u);
    EXPECT_EQ(friends()->personaName(), "Tester");
    ASSERT_EQ(friends()->clanCount(), 2);
    EXPECT_EQ(friends()->clanByIndex(1), 22u);
    EXPECT_EQ(friends()->clanByIndex(2), 0u);
    EXPECT_EQ(friends()->clanByIndex(-1), 0u);
    EXPECT_EQ(utils()->appId(), 4711u);
    EXPECT_EQ(apps()->currentGameLanguage(), "french");
    EXPECT_EQ(dataFolder(), folder.str());
}

TEST_F(Service, RemoteStorageLivesInTheDataFolder) {
    RemoteStorage* remote = remoteStorage();
    ASSERT_NE(remote, nullptr);
    ASSERT_TRUE(remote->fileWrite("save/profile.sav", "abc", 3));
    EXPECT_EQ(slurp(folder.path() / "remote" / "save" / "profile.sav"), "abc");
    shutdown();
    EXPECT_EQ(remoteStorage(), nullptr);
}

TEST_F(Service, InterfacesExistOnlyWhileRunning) {
    shutdown();
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(user(), nullptr);
    EXPECT_EQ(friends(), nullptr);
    EXPECT_EQ(utils(), nullptr);
    EXPECT_EQ(apps(), nullptr);
    EXPECT_EQ(userStats(), nullptr);
    TempFolder other;
    const fs::path blocked = other.path() / "file";
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(initWithFolder(blocked.string() + "/sub"));
    EXPECT_FALSE(initWithFolder(""));
    EXPECT_FALSE(isRunning());
}

TEST_F(Service, CallbacksArriveOnlyInRunCallbacksInOrder) {
    std::string log;
    Callback<UserStatsReceived> received;
    Callback<UserStatsStored> stored;
    Callback<GameOverlayActivated> overlay;
    received.bind([&](const UserStatsReceived& r) {
        log += "R" + std::to_string(r.result);
        EXPECT_EQ(r.gameId, 4711u);
        EXPECT_EQ(r.steamIdUser, 99u);
    });
    stored.bind([&](const UserStatsStored& r) { log += "S" + std::to_string(r.result); });
    overlay.bind([&](const GameOverlayActivated& r) { log += "O" + std::to_string(r.active); });

    ASSERT_TRUE(userStats()->requestCurrentStats());
    hooks::fireOverlay(true);
    ASSERT_TRUE(userStats()->storeStats());
    hooks::fireOverlay(false);
    EXPECT_EQ(log, "");
    runCallbacks();
    EXPECT_EQ(log, "R1O1S1O0");
    runCallbacks();
    EXPECT_EQ(log, "R1O1S1O0");

    overlay.unregister();
    hooks::fireOverlay(true);
    runCallbacks();
    EXPECT_EQ(log, "R1O1S1O0");
}

TEST_F(Service, ShutdownDropsQueuedCallbacks) {
    int calls = 0;
    Callback<GameOverlayActivated> overlay;
    overlay.bind([&](const GameOverlayActivated&) { ++calls; });
    hooks::fireOverlay(true);
    shutdown();
    ASSERT_TRUE(initWithFolder(folder.str()));
    runCallbacks();
    EXPECT_EQ(calls, 0);
}

TEST_F(Service, StatsAndAchievementsFollowTheSchema) {
    UserStats* stats = userStats();
    ASSERT_TRUE(stats->defineStat("EGGS", StatKind::Int));
    ASSERT_TRUE(stats->defineStat("DIST", StatKind::Float));
    ASSERT_TRUE(stats->defineStat("RATE", StatKind::AvgRate));
    ASSERT_TRUE(stats->defineAchievement("ACH_A", "Alpha", "The first"));

    kx::s32 i = -1;
    float f = -1;
    EXPECT_TRUE(stats->getStat("EGGS", i));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(stats->getStat("EGGS", f));
    EXPECT_FALSE(stats->getStat("NOPE", i));
    EXPECT_TRUE(stats->setStat("EGGS", 5));
    EXPECT_FALSE(stats->setStat("EGGS", 5.0f));
    EXPECT_FALSE(stats->setStat("NOPE", 1));
    EXPECT_TRUE(stats->updateAvgRateStat("RATE", 10.0f, 4.0));
    EXPECT_TRUE(stats->updateAvgRateStat("RATE", 2.0f, 2.0));
    EXPECT_TRUE(stats->getStat("RATE", f));
    EXPECT_FLOAT_EQ(f, 2.0f);
    EXPECT_FALSE(stats->updateAvgRateStat("RATE", 1.0f, 0.0));

    bool achieved = true;
    EXPECT_TRUE(stats->getAchievement("ACH_A", achieved));
    EXPECT_FALSE(achieved);
    EXPECT_FALSE(stats->getAchievement("ACH_B", achieved));
    EXPECT_FALSE(stats->setAchievement("ACH_B"));
    EXPECT_TRUE(stats->setAchievement("ACH_A"));
    EXPECT_TRUE(stats->getAchievement("ACH_A", achieved));
    EXPECT_TRUE(achieved);
    EXPECT_EQ(stats->getAchievementDisplayAttribute("ACH_A", "name"), "Alpha");
    EXPECT_EQ(stats->getAchievementDisplayAttribute("ACH_A", "desc"), "The first");
    EXPECT_EQ(stats->getAchievementDisplayAttribute("ACH_A", "icon"), "");
    EXPECT_EQ(stats->getAchievementDisplayAttribute("ACH_B", "name"), "");
}

TEST_F(Service, StoreIsWrittenOnlyOnChangeAndSurvivesARestart) {
    UserStats* stats = userStats();
    stats->defineStat("EGGS", StatKind::Int);
    stats->defineAchievement("ACH_A");
    ASSERT_TRUE(stats->storeStats());
    EXPECT_FALSE(fs::exists(store()));
    EXPECT_EQ(service().storeWrites, 0u);

    stats->setStat("EGGS", 3);
    stats->setAchievement("ACH_A");
    std::vector<std::string> unlocked;
    Callback<UserAchievementStored> achievementStored;
    achievementStored.bind(
        [&](const UserAchievementStored& r) { unlocked.push_back(r.achievementName); });
    ASSERT_TRUE(stats->storeStats());
    EXPECT_EQ(service().storeWrites, 1u);
    EXPECT_FALSE(fs::exists(folder.path() / "store_stats.txt.tmp"));
    const std::string written = slurp(store());
    EXPECT_NE(written.find("stat EGGS int 3"), std::string::npos);

    stats->setStat("EGGS", 3);       // same value
    stats->setAchievement("ACH_A");  // already achieved
    ASSERT_TRUE(stats->storeStats());
    EXPECT_EQ(service().storeWrites, 1u);
    runCallbacks();
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ACH_A"}));

    shutdown();
    ASSERT_TRUE(initWithFolder(folder.str()));
    userStats()->defineStat("EGGS", StatKind::Int);
    userStats()->defineAchievement("ACH_A");
    kx::s32 eggs = 0;
    bool achieved = false;
    EXPECT_TRUE(userStats()->getStat("EGGS", eggs));
    EXPECT_EQ(eggs, 3);
    EXPECT_TRUE(userStats()->getAchievement("ACH_A", achieved));
    EXPECT_TRUE(achieved);
}

TEST_F(Service, AFailedStoreKeepsTheOldFileAndIsRetried) {
    UserStats* stats = userStats();
    stats->defineStat("EGGS", StatKind::Int);
    stats->setStat("EGGS", 1);
    ASSERT_TRUE(stats->storeStats());
    runCallbacks();
    const std::string before = slurp(store());

    // A folder where the temporary file would go makes the write fail.
    fs::create_directory(folder.path() / "store_stats.txt.tmp");
    stats->setStat("EGGS", 2);
    std::vector<kx::s32> results;
    Callback<UserStatsStored> stored;
    stored.bind([&](const UserStatsStored& r) { results.push_back(r.result); });
    EXPECT_FALSE(stats->storeStats());
    EXPECT_EQ(slurp(store()), before);

    fs::remove(folder.path() / "store_stats.txt.tmp");
    EXPECT_TRUE(stats->storeStats());
    EXPECT_NE(slurp(store()).find("stat EGGS int 2"), std::string::npos);
    runCallbacks();
    EXPECT_EQ(results, (std::vector<kx::s32>{RESULT_FAIL, RESULT_OK}));
}

TEST_F(Service, LoggedOffUserHasNoStats) {
    hooks::setLoggedOn(false);
    EXPECT_FALSE(user()->loggedOn());
    userStats()->defineAchievement("ACH_A");
    EXPECT_FALSE(userStats()->requestCurrentStats());
    EXPECT_FALSE(userStats()->setAchievement("ACH_A"));
    EXPECT_FALSE(userStats()->storeStats());
}

TEST_F(Service, OverlayRecordsRequestsAndReportsItsState) {
    EXPECT_FALSE(utils()->isOverlayEnabled());
    hooks::setOverlayEnabled(true);
    EXPECT_TRUE(utils()->isOverlayEnabled());
    friends()->activateGameOverlay("Achievements");
    friends()->activateGameOverlayToWebPage("https://example.invalid/group");
    EXPECT_EQ(hooks::overlayRequests(),
              (std::vector<std::string>{"Achievements", "https://example.invalid/group"}));
}

TEST(LocalFile, AtomicWriteReplacesWholeAndReadIsBounded) {
    TempFolder folder;
    const std::string path = folder.str() + "f.txt";
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    std::string out;
    ASSERT_TRUE(readWholeFile(path, 100, out));
    EXPECT_EQ(out, "second");
    EXPECT_FALSE(readWholeFile(path, 3, out));
    EXPECT_EQ(out, "second");
    EXPECT_FALSE(readWholeFile(folder.str() + "missing", 100, out));
    EXPECT_FALSE(writeFileAtomically(folder.str() + "no/such/dir/f", "x"));
}

// Storing what the file holds already leaves the file as it is (no new file is renamed
// over it); any other content, one byte more or less or changed, replaces it.
TEST(LocalFile, AtomicWriteOfTheStoredContentLeavesTheFileAlone) {
    TempFolder folder;
    const std::string path = folder.str() + "f.txt";
    auto inode = [&path] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const struct {
        const char* content;
        bool replaced;
    } steps[] = {{"same", true},  {"same", false},  {"sam", true}, {"same", true}, {"same!", true},
                 {"SAME!", true}, {"SAME!", false}, {"", true},    {"", false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.content);
        const ino_t before = inode();
        ASSERT_TRUE(writeFileAtomically(path, step.content));
        EXPECT_EQ(inode() != before, step.replaced);
        std::string out;
        ASSERT_TRUE(readWholeFile(path, 100, out));
        EXPECT_EQ(out, step.content);
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

}  // namespace
