// The achievement rules over a real profile and the local store service:
// which grants each counter, check and catch-up makes, and how often the
// store is written.
#include "game/achievements/achievements.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/steam/achievements.h"
#include "port/steam/service.h"
#include "port/steam/steam_api.h"
#include "tests/game/profile/profile_fixture.h"

namespace pollimo::achievements {
namespace {

namespace ps = port::steam;
using kx::steam::Achievements;

// Runs the achievement rules against a profile, a store service in a temporary folder and a config
// of thresholds. SetUp makes the config first, then the service, the profile and the achievements
// object, and lets the first stats callback run before it samples the write count. Tests then
// drive the rule functions, or set progress directly with the helpers, and compare granted() and
// writes().
class GameAchievementsTest : public profile::testing::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        setThresholds({});
        service_.writeFile("store_service.txt", "app_id = 4711\n");
        ASSERT_TRUE(ps::initWithFolder(service_.path() + "/"));
        save = profile::SaveData::createInstance();
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(Achievements::create(nullptr, registerAchievements, onStatsReceived));
        ps::runCallbacks();  // the stats arrive
        // Sampled after the callback, so a write made when the stats arrive does not count in
        // writes().
        writesBefore = ps::service().storeWrites;
        // These counters are globals that outlive a test, so values left by an earlier one must be
        // cleared here.
        resetLevelCounters();
        restartsInARow = 0;
    }
    void TearDown() override {
        // The reverse of SetUp: the achievements object goes before the service it works on.
        Achievements::destroy();
        ps::shutdown();
        ProfileTest::TearDown();
    }

    // The thresholds, each 3 unless given; a value below 0 leaves the key out.
    void setThresholds(const std::map<std::string, s32>& values) {
        // Each call builds the whole config anew, so a key that is not passed returns to 3 instead
        // of keeping an earlier value. Only the keys listed here are looked up in values; other
        // keys have no effect.
        kx::tools::cfg::BcfgWriter writer("pemo");
        for (const char* key :
             {"pemo.achievements.egglicious.lvl1", "pemo.achievements.egglicious.lvl2",
              "pemo.achievements.egglicious.lvl3", "pemo.achievements.egglicious.lvl4",
              "pemo.achievements.cold_as_ice", "pemo.achievements.ghostbuster",
              "pemo.achievements.escargone", "pemo.achievements.tolvane",
              "pemo.achievements.answer", "pemo.achievements.cold_feet",
              "pemo.achievements.try_again"}) {
            auto it = values.find(key);
            const s32 v = it == values.end() ? 3 : it->second;
            if (v >= 0)
                writer.addInteger(key, v);
        }
        const std::string path = temp_.path() + "/thresholds.bcfg";
        ASSERT_TRUE(writer.save(path));
        cfg::setConfig(kx::cfg::ConfigHive::load(path));
    }

    // The names granted at the store, in id order.
    std::vector<std::string> granted() const {
        std::vector<std::string> out;
        // Walking the ids makes the result independent of the order in which grants were earned,
        // so expected lists must be written in id order.
        for (s32 id = 0; id < achievementCount; ++id) {
            bool achieved = false;
            const std::string name = achievementName(static_cast<AchievementId>(id));
            if (ps::userStats()->getAchievement(name, achieved) && achieved)
                out.push_back(name.substr(12));  // without "Achievement_"
        }
        return out;
    }
    u32 writes() const { return ps::service().storeWrites - writesBefore; }

public:
    // Worlds count from 1 and the arrays from 0: completeWorld(2, 5) sets completed[1][0] to
    // completed[1][4]. With skipLast the last level is marked both completed and skipped, so
    // levels must be at least 1. Public because the lambdas in WorldChecks call the helpers
    // through a fixture reference, which protected access from a derived test class would not
    // allow.
    void completeWorld(s32 w, s32 levels, bool skipLast = false) {
        for (s32 i = 0; i < levels; ++i)
            save->completed[static_cast<size_t>(w - 1)][static_cast<size_t>(i)] = 1;
        if (skipLast)
            save->skipped[static_cast<size_t>(w - 1)][static_cast<size_t>(levels - 1)] = 1;
    }
    void completeNormal(s32 w, bool skipLast = false) {
        completeWorld(w, profile::ProfileData::normalCount(w), skipLast);
    }
    // The main levels cover the normal ones too: completing them in world 1 earns both ForestFalls
    // and ForestFallsHard.
    void completeMain(s32 w) { completeWorld(w, profile::ProfileData::mainCount(w)); }

    kx::testing::TempFolder service_;
    profile::SaveData* save = nullptr;
    u32 writesBefore = 0;
};

TEST_F(GameAchievementsTest, NamesAndTheStoresOrder) {
    EXPECT_EQ(achievementName(Blocks), "Achievement_Blocks");
    EXPECT_EQ(achievementName(BBQChicken), "Achievement_BBQChicken");
    EXPECT_EQ(achievementName(Tshirt), "Achievement_Tshirt");
    EXPECT_EQ(achievementName(static_cast<AchievementId>(32)), "");
    EXPECT_EQ(achievementName(static_cast<AchievementId>(-1)), "");
    std::vector<s32> order;
    for (const auto& a : Achievements::getInstance()->achievements())
        order.push_back(a.id);
    // Registration order differs from id order: 1 comes before 0, 30 and 31 follow 19, and 2 comes
    // after 31.
    EXPECT_EQ(order,
              (std::vector<s32>{1,  0,  3,  4,  5,  6, 7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                17, 18, 19, 30, 31, 2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
    // Ids end at 31, so 32 is the first invalid one; even with the store-now flag it must neither
    // grant nor write.
    unlock(static_cast<AchievementId>(32), true);
    EXPECT_TRUE(granted().empty());
    EXPECT_EQ(writes(), 0u);
}

TEST_F(GameAchievementsTest, CountersGrantOnReachingTheThresholdAndStoreOnce) {
    setThresholds({{"pemo.achievements.egglicious.lvl1", 2},
                   {"pemo.achievements.egglicious.lvl2", 4},
                   {"pemo.achievements.egglicious.lvl3", 100},
                   {"pemo.achievements.egglicious.lvl4", 200}});
    // The cases build on each other: counters and grants carry over, and each expected list is
    // everything granted so far. Eggs go 1, 2, 4 against thresholds 2 and 4, while 100 and 200
    // stay out of reach. Five ghosts pass the default 3, and two snails fall short of it.
    const struct {
        std::function<void()> count;
        size_t counter;
        s32 times;
        std::vector<std::string> expected;
    } cases[] = {
        {onEggCollected, 0, 1, {}},
        {onEggCollected, 0, 1, {"Egglicious1"}},
        {onEggCollected, 0, 2, {"Egglicious1", "Egglicious2"}},
        {onMonsterFrozen, 1, 3, {"ColdAsIce", "Egglicious1", "Egglicious2"}},
        {onGhostTrapped, 2, 5, {"ColdAsIce", "Egglicious1", "Egglicious2", "Ghosts"}},
        {onSnailSucked, 3, 2, {"ColdAsIce", "Egglicious1", "Egglicious2", "Ghosts"}},
    };
    for (const auto& c : cases) {
        const s32 before = save->counters[c.counter];
        for (s32 i = 0; i < c.times; ++i)
            c.count();
        EXPECT_EQ(save->counters[c.counter], before + c.times);
        EXPECT_EQ(granted(), c.expected);
    }
    // One store write per grant: passing a threshold again writes nothing.
    EXPECT_EQ(writes(), 4u);
}

TEST_F(GameAchievementsTest, RepeatedStoreNowGrantsWriteTheStoreOnce) {
    // The rule holds for 60 calls in a row, so a grant that wrote the store on each of them would
    // fail the count below.
    for (s32 frame = 0; frame < 400; ++frame)  // 3 s reached at frame 180, held to 239
        countColdFeet();
    for (s32 i = 0; i < 50; ++i)
        unlock(Eggdurance, true);
    // The third restart reaches the threshold; the fourth and fifth must add no write.
    for (s32 i = 0; i < 5; ++i)
        onLevelRestarted();
    EXPECT_EQ(granted(), (std::vector<std::string>{"Eggdurance", "ColdFeet", "NeverGiveUp"}));
    EXPECT_EQ(writes(), 3u);
}

TEST_F(GameAchievementsTest, MissingThresholdsTurnEqualityRulesOffAndLevelEndRulesOn) {
    setThresholds({{"pemo.achievements.cold_as_ice", -1},
                   {"pemo.achievements.cold_feet", -1},
                   {"pemo.achievements.try_again", -1},
                   {"pemo.achievements.answer", -1},
                   {"pemo.achievements.tolvane", -1}});
    onMonsterFrozen();
    for (s32 frame = 0; frame < 100; ++frame)
        countColdFeet();
    onLevelRestarted();
    EXPECT_TRUE(granted().empty());
    // No bridge or crate has been built, yet both grants come: without a threshold, a count of 0
    // is enough.
    checkLevelEnd();
    EXPECT_EQ(granted(), (std::vector<std::string>{"Blocks", "Bridges"}));
}

TEST_F(GameAchievementsTest, LevelEndRules) {
    // Two bridges are one short of the default 3, while three crates reach it exactly, so only
    // Blocks is granted at first.
    bridgesBuilt = 2;
    cratesBuilt = 3;
    checkLevelEnd();
    EXPECT_EQ(granted(), (std::vector<std::string>{"Blocks"}));
    bridgesBuilt = 3;
    markCloseEncounter();
    checkLevelEnd();
    EXPECT_EQ(granted(), (std::vector<std::string>{"Blocks", "Bridges", "CloseEncounter"}));
    resetLevelCounters();
    EXPECT_EQ(bridgesBuilt + cratesBuilt + coldFeetFrames, 0);
    EXPECT_FALSE(closeEncounter);
    EXPECT_EQ(writes(), 0u);  // the caller stores
}

TEST_F(GameAchievementsTest, RestartsCountUntilAFreshLoad) {
    // Four restarts split two and two by the reset earn nothing; the fifth is the third in a row
    // and does.
    onLevelRestarted();
    onLevelRestarted();
    restartsInARow = 0;  // the level loaded fresh
    onLevelRestarted();
    onLevelRestarted();
    EXPECT_TRUE(granted().empty());
    onLevelRestarted();
    EXPECT_EQ(granted(), (std::vector<std::string>{"NeverGiveUp"}));
}

TEST_F(GameAchievementsTest, WorldChecks) {
    using Names = std::vector<std::string>;
    const struct {
        const char* name;
        std::function<void(GameAchievementsTest&)> progress;
        Names expected;
    } cases[] = {
        {"world 1 with a skip stops the world check, not the hard-world one",
         [](GameAchievementsTest& t) {
             // The skipped level leaves world 1 unfinished for checkWorlds(), which stops there,
             // so worlds 2 to 4 earn only their hard grants.
             t.completeNormal(1, true);
             for (s32 w = 2; w <= 4; ++w)
                 t.completeMain(w);
         },
         {"CreepyCastleHard", "SlimySewerHard", "BubbleBarrageHard"}},
        {"the first two worlds",
         [](GameAchievementsTest& t) {
             // World 3 is left out, so the check stops before world 4 and BubbleBarrage is not
             // granted although its normal levels are done.
             t.completeNormal(1);
             t.completeNormal(2);
             t.completeNormal(4);
         },
         {"ForestFalls", "CreepyCastle"}},
        {"all normal levels",
         [](GameAchievementsTest& t) {
             for (s32 w = 1; w <= 4; ++w)
                 t.completeNormal(w);
         },
         {"TrueMaster", "ForestFalls", "CreepyCastle", "SlimySewer", "BubbleBarrage"}},
        {"hard worlds: one after an incomplete world is passed over",
         [](GameAchievementsTest& t) {
             t.completeMain(1);
             // Five levels leave world 2 incomplete. World 3 then fails its gate, but world 4
             // looks back only to world 3, which is complete, and gets its hard grant.
             t.completeWorld(2, 5);
             t.completeMain(3);
             t.completeMain(4);
         },
         {"ForestFalls", "ForestFallsHard", "BubbleBarrageHard"}},
        {"hard worlds: a skip counts as done for the next world's gate only",
         [](GameAchievementsTest& t) {
             // World 1 earns nothing itself because of the skip, yet it opens the gate for world
             // 2. CreepyCastle is missing because the normal check stopped at world 1.
             t.completeNormal(1, true);
             t.completeMain(2);
         },
         {"CreepyCastleHard"}},
        {"every main level",
         [](GameAchievementsTest& t) {
             for (s32 w = 1; w <= 4; ++w)
                 t.completeMain(w);
         },
         {"HardBoiled", "TrueMaster", "ForestFalls", "ForestFallsHard", "CreepyCastle",
          "CreepyCastleHard", "SlimySewer", "SlimySewerHard", "BubbleBarrage",
          "BubbleBarrageHard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save->resetProgressToDefaults();
        // Grants live at the store, not in the profile, so resetting the progress alone would
        // leave those of the previous case.
        for (s32 id = 0; id < achievementCount; ++id)
            ps::userStats()->clearAchievement(achievementName(static_cast<AchievementId>(id)));
        Achievements::destroy();
        // A new object carries nothing over from the previous case. No stats handler is passed, so
        // the only grants come from the two checks called below.
        ASSERT_TRUE(Achievements::create(nullptr, registerAchievements, nullptr));
        c.progress(*this);
        checkWorlds();
        checkHardWorlds();
        EXPECT_EQ(granted(), c.expected);
    }
}

TEST_F(GameAchievementsTest, StatsArrivalCatchesUpFromTheProfile) {
    setThresholds({{"pemo.achievements.egglicious.lvl1", 5},
                   {"pemo.achievements.egglicious.lvl2", 1},
                   {"pemo.achievements.ghostbuster", 9}});
    // Seven eggs pass 5, three frozen monsters equal 3, and four snails pass 3; eight ghosts stay
    // below 9. The catch-up accepts counts already beyond a threshold, where a live counter grants
    // on reaching it.
    save->counters = {7, 3, 8, 4};  // eggs, frozen, ghosts, snails
    completeNormal(1);
    // A fresh start: the store object asks for the stats again.
    Achievements::destroy();
    ASSERT_TRUE(Achievements::create(nullptr, registerAchievements, onStatsReceived));
    // Creating the object only asks for the stats; the catch-up waits for the callback.
    EXPECT_TRUE(granted().empty());
    ps::runCallbacks();
    // Only the first egg level reached counts, whatever the others say.
    EXPECT_EQ(granted(),
              (std::vector<std::string>{"ColdAsIce", "Egglicious1", "Escargone", "ForestFalls"}));
    // The four catch-up grants share a single write.
    EXPECT_EQ(writes(), 1u);
}

// Uses no fixture, so neither service nor achievements object exists, and the rule functions must
// cope with a null instance.
TEST(AchievementsWithoutStore, CountersStillCount) {
    EXPECT_EQ(Achievements::getInstance(), nullptr);
    unlock(Dizzy, true);
    storeStats();
    onMonsterFrozen();  // without a profile either: nothing at all
    bridgesBuilt = 0;
    onLevelRestarted();
    EXPECT_EQ(restartsInARow, 1);
    // The counter is a global, so it is put back for whatever test runs next.
    restartsInARow = 0;
}

}  // namespace
}  // namespace pollimo::achievements
