/*
 * Runs the Achievements singleton against a local service whose files live in a temporary folder.
 * create registers stats and achievements through callbacks, and a later runCallbacks delivers the
 * stored values; from then on changes are pushed and written by storeStats or by an unlock that
 * stores at once. The callbacks append to a shared log, so a test can check which ran and in what
 * order. Some tests call the on... handlers directly to feed results that the service would not
 * produce by itself.
 */
#include "platform/steam/achievements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "port/steam/service.h"
#include "port/steam/service_hooks.h"
#include "tests/port/steam/temp_folder.h"

namespace {

using kx::steam::Achievements;
namespace ps = port::steam;
namespace fs = std::filesystem;

class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before initWithFolder runs. The number returns later as appId().
        std::ofstream(folder.path() / "store_service.txt") << "app_id = 4711\n";
        ASSERT_TRUE(ps::initWithFolder(folder.str()));
    }
    void TearDown() override {
        // Destroyed while the service is still up, and before the fixture that the callbacks
        // capture by reference goes away.
        Achievements::destroy();
        ps::shutdown();
        // Overlay requests are kept in the hooks, outside the fixture, and would otherwise carry
        // over into the next test.
        ps::hooks::clearOverlayRequests();
    }

    // Registers two achievements and three stats, and counts the callbacks.
    bool create() {
        return Achievements::create(
            [&](Achievements& a) {
                log += "stats;";
                a.addStat(1, "EGGS", kx::steam::STAT_INT);
                a.addStat(2, "DIST", kx::steam::STAT_FLOAT);
                a.addStat(3, "RATE", kx::steam::STAT_AVERAGE_RATE);
                // Id 1 is taken already, so this one is ignored: three stats remain and stat 1
                // keeps the name EGGS and its integer type.
                a.addStat(1, "EGGS_AGAIN", kx::steam::STAT_FLOAT);
            },
            [&](Achievements& a) {
                log += "achievements;";
                a.addAchievement(7, "ACH_FIRST");
                a.addAchievement(3, "ACH_SECOND");
            },
            [&] { log += "received;"; });
    }
    kx::u32 storeWrites() const { return ps::service().storeWrites; }

    TempFolder folder;
    std::string log;
};

TEST_F(AchievementsTest, NeedsARunningServiceAndALoggedOnUser) {
    ps::hooks::setLoggedOn(false);
    EXPECT_FALSE(create());
    EXPECT_EQ(Achievements::getInstance(), nullptr);
    // The refusal comes before registration, so none of the callbacks has run.
    EXPECT_EQ(log, "");
    ps::hooks::setLoggedOn(true);
    EXPECT_TRUE(create());
    ASSERT_NE(Achievements::getInstance(), nullptr);
    EXPECT_TRUE(create());  // exists already: nothing registered twice
    EXPECT_EQ(log, "stats;achievements;");
    Achievements::destroy();
    EXPECT_EQ(Achievements::getInstance(), nullptr);
    ps::shutdown();
    EXPECT_FALSE(create());
}

TEST_F(AchievementsTest, RegistersThenReceivesTheStatsInRunCallbacks) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    EXPECT_EQ(a->appId(), 4711u);
    ASSERT_EQ(a->stats().size(), 3u);
    // Stats are looked up by id, whereas achievements are indexed in the order they were added: id
    // 7 is at 0 and id 3 at 1.
    EXPECT_EQ(a->stats().at(1).apiName, "EGGS");
    ASSERT_EQ(a->achievements().size(), 2u);
    EXPECT_EQ(a->achievements()[0].id, 7);
    EXPECT_EQ(a->achievements()[1].apiName, "ACH_SECOND");
    EXPECT_FALSE(a->received());

    ps::userStats()->setAchievement("ACH_SECOND");  // earned in an earlier session
    ps::userStats()->setStat("EGGS", 12);
    // create has only asked for the stats. They are delivered here, so the values set just above
    // are the ones received.
    ps::runCallbacks();
    EXPECT_EQ(log, "stats;achievements;received;");
    EXPECT_TRUE(a->received());
    EXPECT_EQ(a->stats().at(1).intValue, 12);
    EXPECT_FALSE(a->achievements()[0].achieved);
    EXPECT_TRUE(a->achievements()[1].achieved);
    EXPECT_EQ(a->achievements()[0].displayName, "ACH_FIRST");
}

TEST_F(AchievementsTest, StatsForAnotherGameOrAFailureAreIgnored) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    // The game id is off by one from 4711. The next result has the right id but a failure code,
    // and the last is null; none may count as a reception.
    ps::UserStatsReceived other{4712, ps::RESULT_OK, 0};
    a->onUserStatsReceived(&other);
    ps::UserStatsReceived failed{4711, ps::RESULT_FAIL, 0};
    a->onUserStatsReceived(&failed);
    a->onUserStatsReceived(nullptr);
    EXPECT_FALSE(a->received());
    EXPECT_EQ(log, "stats;achievements;");
}

TEST_F(AchievementsTest, UnlockMarksTheAchievementSoRepeatsDoNothing) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    ps::runCallbacks();
    // With true the unlock is stored at once, which makes one write and clears changed. With false
    // it would only mark the change for a later storeStats.
    EXPECT_TRUE(a->unlock("ACH_FIRST", true));
    EXPECT_TRUE(a->achievements()[0].achieved);
    EXPECT_FALSE(a->changed());
    EXPECT_EQ(storeWrites(), 1u);
    bool achieved = false;
    ps::userStats()->getAchievement("ACH_FIRST", achieved);
    EXPECT_TRUE(achieved);

    // Repeating an unlock still succeeds but causes no second write; only an unknown name returns
    // false.
    EXPECT_TRUE(a->unlock("ACH_FIRST", true));
    EXPECT_EQ(storeWrites(), 1u);
    EXPECT_FALSE(a->changed());
    EXPECT_FALSE(a->unlock("ACH_UNKNOWN", true));
}

TEST_F(AchievementsTest, StoreCallbacksArriveInRunCallbacksInTheirOrder) {
    ASSERT_TRUE(create());
    ps::runCallbacks();
    ps::Callback<ps::UserStatsStored> stored;
    stored.bind(
        [&](const ps::UserStatsStored& r) { log += "stored " + std::to_string(r.result) + ";"; });
    ps::Callback<ps::UserAchievementStored> achievement;
    achievement.bind([&](const ps::UserAchievementStored& r) {
        log += "achievement " + r.achievementName + ";";
    });
    // Forgets the entries from create and the first delivery, leaving only what the unlock causes.
    log.clear();
    EXPECT_TRUE(Achievements::getInstance()->unlock("ACH_SECOND", true));
    // The store has been made, but its callbacks wait for the next runCallbacks.
    EXPECT_EQ(log, "");
    ps::runCallbacks();
    EXPECT_EQ(log, "stored 1;achievement ACH_SECOND;");
}

TEST_F(AchievementsTest, UnlockWorksBeforeTheStatsArriveAndStoresLater) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    EXPECT_TRUE(a->unlock("ACH_SECOND", false));
    EXPECT_TRUE(a->changed());
    EXPECT_EQ(storeWrites(), 0u);
    EXPECT_TRUE(a->storeStats());
    EXPECT_EQ(storeWrites(), 1u);
    EXPECT_FALSE(a->changed());
}

TEST_F(AchievementsTest, StoreWithNothingChangedDoesNotReachTheService) {
    ASSERT_TRUE(create());
    int stored = 0;
    ps::Callback<ps::UserStatsStored> counter;
    counter.bind([&](const ps::UserStatsStored&) { ++stored; });
    ps::runCallbacks();
    EXPECT_TRUE(Achievements::getInstance()->storeStats());
    // Would deliver a stored callback if storeStats had gone to the service; the earlier call only
    // brings in the stats.
    ps::runCallbacks();
    EXPECT_EQ(stored, 0);
}

TEST_F(AchievementsTest, StatsArePushedOnlyAfterReception) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    a->setStatInt(1, 5);
    a->addToStatInt(1, 2);
    a->setStatFloat(2, 1.5f);
    a->addToStatFloat(2, 1.0f);
    a->setAvgRateStat(3, 6.0f, 3.0f);
    a->setStatInt(99, 1);  // unknown: nothing
    // Succeeds although the stats have not been received, and leaves the service's own values
    // alone.
    ASSERT_TRUE(a->storeStats());
    // Starts at -1 so that the 0 read back must have come from getStat.
    kx::s32 eggs = -1;
    ps::userStats()->getStat("EGGS", eggs);
    EXPECT_EQ(eggs, 0);

    ps::runCallbacks();  // the stats arrive and overwrite the local values
    EXPECT_EQ(a->stats().at(1).intValue, 0);
    a->setStatInt(1, 7);
    a->setStatFloat(2, 2.5f);
    a->setAvgRateStat(3, 6.0f, 3.0f);
    ASSERT_TRUE(a->storeStats());
    float dist = 0;
    ps::userStats()->getStat("EGGS", eggs);
    ps::userStats()->getStat("DIST", dist);
    EXPECT_EQ(eggs, 7);
    EXPECT_EQ(dist, 2.5f);
    // The average is the amount over the duration: 6.0 / 3.0 = 2.0.
    EXPECT_FLOAT_EQ(a->stats().at(3).floatValue, 2.0f);
}

TEST_F(AchievementsTest, AFailedStoreStaysChangedAndIsRetried) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    ps::runCallbacks();
    // A directory in the place of the temporary file makes the write fail. Once it is removed, the
    // change that is still pending can be stored without another unlock.
    fs::create_directory(folder.path() / "store_stats.txt.tmp");
    EXPECT_FALSE(a->unlock("ACH_FIRST", true));
    EXPECT_TRUE(a->changed());
    fs::remove(folder.path() / "store_stats.txt.tmp");
    EXPECT_TRUE(a->storeStats());
    EXPECT_FALSE(a->changed());
    EXPECT_TRUE(fs::exists(folder.path() / "store_stats.txt"));
}

TEST_F(AchievementsTest, ARevertedStoreReadsTheStatsAgain) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    ps::runCallbacks();
    log.clear();
    ps::UserStatsStored ok{4711, ps::RESULT_OK};
    a->onUserStatsStored(&ok);
    EXPECT_EQ(log, "");
    // A failure for another game is ignored, just as a success for this one needs no reread.
    ps::UserStatsStored other{1, ps::RESULT_INVALID_PARAM};
    a->onUserStatsStored(&other);
    EXPECT_EQ(log, "");
    ps::userStats()->setStat("EGGS", 3);
    ps::UserStatsStored reverted{4711, ps::RESULT_INVALID_PARAM};
    // For this game, an invalid parameter result makes the handler read the stats again at once,
    // without runCallbacks: EGGS shows the service's 3.
    a->onUserStatsStored(&reverted);
    EXPECT_EQ(log, "received;");
    EXPECT_EQ(a->stats().at(1).intValue, 3);
}

TEST_F(AchievementsTest, OverlayPagesAreAskedOfTheService) {
    ASSERT_TRUE(create());
    Achievements::getInstance()->showAchievementsOverlay();
    Achievements::getInstance()->showStatsOverlay();
    Achievements::getInstance()->debugHook();
    // Two entries in call order also show that debugHook asks for no page.
    EXPECT_EQ(ps::hooks::overlayRequests(), (std::vector<std::string>{"Achievements", "Stats"}));
}

TEST_F(AchievementsTest, WithoutTheServiceEverythingFailsQuietly) {
    ASSERT_TRUE(create());
    Achievements* a = Achievements::getInstance();
    // Shutting the service down leaves the Achievements object alive, so calls through the old
    // pointer must fail and return rather than reach a service that has gone.
    ps::shutdown();
    EXPECT_FALSE(a->unlock("ACH_FIRST", true));
    EXPECT_FALSE(a->storeStats());
    EXPECT_FALSE(a->requestCurrentStats());
    a->showAchievementsOverlay();
    EXPECT_TRUE(ps::hooks::overlayRequests().empty());
}

}  // namespace
