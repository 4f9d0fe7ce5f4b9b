// The rules of progress: which levels and items open, how completing and skipping move
// the current level on, and the volume steps.
#include <gtest/gtest.h>

#include "core/fs/windows_file_system.h"
#include "game/cfg/game_config.h"
#include "game/profile/profile_data.h"
#include "tests/game/profile/profile_fixture.h"

namespace pollimo::profile {
namespace {

using levels::Bonus;
using levels::Cutscene;
using levels::Main;
using levels::noProfile;

LevelId main(s32 w, s32 n) {
    return {w, n, Main, noProfile};
}
LevelId bonus(s32 w, s32 n) {
    return {w, n, Bonus, noProfile};
}

// Works on a bare ProfileData in memory. File system 0 is there only for loading the progress
// config; no save file is involved.
class ProfileRules : public ::testing::Test {
protected:
    void SetUp() override {
        os_ = kx::fs::WindowsFileSystem::create(0);
        testing::useProgressConfig();
        // Progress is reset before the extra fields, because the extra defaults depend on which
        // bonus levels are already open.
        data.resetProgressToDefaults();
        data.resetExtraToDefaults();
    }
    void TearDown() override {
        cfg::setConfig(nullptr);
        os_.reset();
    }
    // Completes main levels from..to, both ends included, without recording a start for them.
    void win(s32 w, s32 from, s32 to) {
        for (s32 n = from; n <= to; ++n) {
            data.applyCompletion(main(w, n));
        }
    }

    std::shared_ptr<kx::fs::FileSystem> os_;
    ProfileData data;
};

TEST_F(ProfileRules, FreshProfileOpensOnlyTheFirstLevel) {
    // Besides closed levels, the rows hold ids that name no level: number 0, world 0, numbers past
    // a world's end and a bonus world 4. These must answer false rather than index the level
    // arrays.
    const struct {
        LevelId id;
        bool available;
    } rows[] = {
        {main(1, 1), true},
        {main(1, 2), false},
        {main(1, 13), false},
        {main(2, 1), false},
        {main(1, 0), false},
        {main(1, 20), false},
        {main(3, 22), false},
        {main(0, 1), false},
        {bonus(1, 1), false},
        {bonus(4, 1), false},
        {{1, 0, Cutscene, noProfile}, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(data.isLevelAvailable(row.id), row.available)
            << row.id.world << "/" << row.id.number << " kind " << row.id.kind;
    }
    EXPECT_EQ(data.getCurrentLevel(), main(1, 1));
    EXPECT_FALSE(data.isEndingPending());
}

TEST_F(ProfileRules, NormalLevelsOpenTheNextWorldAndTheHardLevels) {
    // Eleven wins are one short: the hard levels 13 to 19 and the next world wait for all of
    // levels 1 to 12.
    win(1, 1, 11);
    EXPECT_FALSE(data.isLevelAvailable(main(1, 13)));
    EXPECT_FALSE(data.isLevelAvailable(main(2, 1)));
    win(1, 12, 12);
    // The hard levels open together, so level 19 is available although 13 to 18 have not been won.
    for (s32 n = 13; n <= 19; ++n) {
        EXPECT_TRUE(data.isLevelAvailable(main(1, n))) << n;
    }
    EXPECT_TRUE(data.isLevelAvailable(main(2, 1)));
    EXPECT_TRUE(data.isWorldOpen(main(2, 3)));
    EXPECT_FALSE(data.isWorldOpen(main(3, 1)));
    // Level 12 moves on to the next world, never to level 13.
    EXPECT_EQ(data.getCurrentLevel(), main(2, 1));
    EXPECT_EQ(data.getWorldLevel(main(1, 0)), 1);
}

TEST_F(ProfileRules, CompletionMovesTheCurrentLevel) {
    // Level 12 and a world's last hard level both lead to the next world, while 13 leads to 14.
    // World 4 has no world after it, so 12 and 18 stay where they are. Bonus levels run on in the
    // same way, 1/3 to 2/1, and stop at 3/2.
    const struct {
        LevelId won;
        LevelId current;
    } rows[] = {
        {main(1, 3), main(1, 4)},   {main(1, 12), main(2, 1)},  {main(1, 13), main(1, 14)},
        {main(2, 19), main(3, 1)},  {main(3, 21), main(4, 1)},  {main(4, 12), main(4, 12)},
        {main(4, 18), main(4, 18)}, {bonus(1, 1), bonus(1, 2)}, {bonus(1, 3), bonus(2, 1)},
        {bonus(3, 2), bonus(3, 2)},
    };
    for (const auto& row : rows) {
        // A new profile for each row keeps earlier wins out of the result. It also shows that
        // applyCompletion does not ask whether the level was open: 4/18 is won here with nothing
        // else done.
        ProfileData fresh;
        fresh.applyCompletion(row.won);
        EXPECT_EQ(fresh.getCurrentLevel(), row.current)
            << row.won.world << "/" << row.won.number << " kind " << row.won.kind;
        EXPECT_TRUE(fresh.isLevelCompleted(row.won));
    }
}

TEST_F(ProfileRules, WildcardsSkipAndComeBack) {
    // A new profile holds one wildcard, so the first skip takes the count from 1 to 0 and the
    // second has nothing to spend.
    EXPECT_TRUE(data.applySkip(main(1, 1)));
    EXPECT_EQ(data.wildcards, 0);
    EXPECT_EQ(data.wildcardUsed, 1);
    EXPECT_TRUE(data.isLevelSkipped(main(1, 1)));
    EXPECT_TRUE(data.isLevelAvailable(main(1, 2)));
    EXPECT_FALSE(data.applySkip(main(1, 2)));  // none left

    // Winning a skipped level hands its wildcard back: the count goes from 0 to 1 and the skip
    // mark is cleared.
    data.applyCompletion(main(1, 1));
    EXPECT_FALSE(data.isLevelSkipped(main(1, 1)));
    EXPECT_EQ(data.wildcards, 1);
    EXPECT_EQ(data.wildcardRetrieved, 1);
}

// Both move the current level on; only a win moves the world's last level and
// announces the world's bonus levels.
TEST_F(ProfileRules, ASkipMovesLessThanAWin) {
    // The last level of world 1 begins at 1. Winning 1/3 makes it 4 and skipping 1/3 leaves it at
    // 1; the bonus rows leave it at 1 either way, because it belongs to the main levels.
    const struct {
        LevelId level;
        bool bySkip;
        LevelId current;
        s32 lastLevel;
        u8 announced;
    } rows[] = {
        {main(1, 3), false, main(1, 4), 4, 0},
        {main(1, 3), true, main(1, 4), 1, 0},
        {bonus(1, 1), false, bonus(1, 2), 1, 1},
        {bonus(1, 1), true, bonus(1, 2), 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.level.kind << "/" << row.level.number << " skip " << row.bySkip);
        ProfileData fresh;
        // Cleared by hand so that a 1 afterwards can come only from the call under test.
        fresh.bonusAnnounced[0] = 0;
        EXPECT_TRUE(row.bySkip ? fresh.applySkip(row.level) : fresh.applyCompletion(row.level));
        EXPECT_EQ(fresh.getCurrentLevel(), row.current);
        EXPECT_EQ(fresh.lastLevel[0], row.lastLevel);
        EXPECT_EQ(fresh.bonusAnnounced[0], row.announced);
        EXPECT_TRUE(fresh.isLevelCompleted(row.level));
    }
}

TEST_F(ProfileRules, SkippedLevelsCountForTheEndingButNotForFullCompletion) {
    for (s32 w = 1; w <= 4; ++w) {
        win(w, 1, ProfileData::mainCount(w));
    }
    EXPECT_TRUE(data.isEndingPending());
    EXPECT_TRUE(data.isFullCompletionPending());
    // Indices start at 0, so this marks level 5 of world 2 as skipped. Its completed flag stays
    // set, which is why the ending remains pending while full completion does not.
    data.skipped[1][4] = 1;
    EXPECT_TRUE(data.isEndingPending());
    EXPECT_TRUE(data.hasSkippedLevels(2));
    EXPECT_FALSE(data.isFullCompletionPending());
    // The second argument says whether skipped levels are accepted as complete.
    EXPECT_TRUE(data.isWorldComplete(2, true));
    EXPECT_FALSE(data.isWorldComplete(2, false));
    data.markGameCompleted();
    EXPECT_FALSE(data.isEndingPending());
}

TEST_F(ProfileRules, BonusLevelsOpenTogetherFromTheConfiguredLevel) {
    win(1, 1, 5);
    EXPECT_FALSE(data.isLevelAvailable(bonus(1, 1)));
    EXPECT_FALSE(data.isNewBonusAvailable());
    // Level 6 is the level the test config names for the bonus levels of world 1. Winning it opens
    // all three at once; there is no fourth.
    win(1, 6, 6);
    EXPECT_TRUE(data.isLevelAvailable(bonus(1, 1)));
    EXPECT_TRUE(data.isLevelAvailable(bonus(1, 3)));
    EXPECT_FALSE(data.isLevelAvailable(bonus(1, 4)));
    EXPECT_FALSE(data.isLevelAvailable(bonus(2, 1)));
    EXPECT_TRUE(data.isNewBonusAvailable());
    // Takes the world number, counted from 1, while bonusAnnounced is indexed from 0.
    data.markBonusAnnounced(1);
    EXPECT_FALSE(data.isNewBonusAvailable());
    // Open bonus levels count as announced after a reset of the extra fields.
    data.bonusAnnounced.fill(0);
    data.resetExtraToDefaults();
    EXPECT_EQ(data.bonusAnnounced[0], 1);
    EXPECT_EQ(data.bonusAnnounced[3], 0);
}

TEST_F(ProfileRules, BonusWorldNeverBecomesTheLastWorld) {
    // 3/2 is the last bonus level of the last bonus world, so neither moving on nor winning it may
    // lead to a bonus world 4.
    data.setCurrentLevel(bonus(3, 2));
    data.advanceToNextWorld();
    EXPECT_EQ(data.getCurrentLevel(), bonus(3, 2));
    data.applyCompletion(bonus(3, 2));
    EXPECT_EQ(data.currentBonusWorld, 3);
    EXPECT_EQ(data.bonusAnnounced[3], 0);
}

TEST_F(ProfileRules, OnlyMainAndBonusLevelsBecomeCurrent) {
    data.setCurrentLevel(main(2, 5));
    // The first three have kinds that never become current, and the last is a main level of a
    // world that does not exist. Each is ignored without a word, leaving 2/5 in place.
    const LevelId others[] = {{3, 0, Cutscene, noProfile},
                              {1, 3, levels::ProfileLevel, 0},
                              {1, 3, levels::GlobalLevel, noProfile},
                              {9, 1, Main, noProfile}};
    for (const LevelId& id : others) {
        data.setCurrentLevel(id);
        EXPECT_EQ(data.getCurrentLevel(), main(2, 5)) << id.kind;
    }
}

TEST_F(ProfileRules, AttemptsCountUntilWon) {
    data.recordLevelStart(main(1, 4));
    data.recordLevelStart(main(1, 4));
    EXPECT_EQ(data.attempts[0][3], 2);
    EXPECT_EQ(data.lastLevel[0], 4);
    // Set directly instead of through applyCompletion, so that only the completed flag changes
    // before the third start, which must then leave the count at 2.
    data.completed[0][3] = 1;
    data.recordLevelStart(main(1, 4));
    EXPECT_EQ(data.attempts[0][3], 2);
    data.recordLevelStart(bonus(2, 2));
    EXPECT_EQ(data.bonusAttempts[1][1], 1);
    // No expectation follows these two calls: they show that ids without a level can be passed in
    // and the call still returns.
    data.recordLevelStart(bonus(2, 3));  // no such bonus level
    data.recordLevelStart(main(5, 1));
}

TEST_F(ProfileRules, ItemsOpenWithTheirConfiguredLevel) {
    EXPECT_FALSE(data.isItemAvailable(0));
    // Item 0 is configured for level 1 of world 1 and item 8 for level 4 of world 2, so the flags
    // set here are [0][0] and [1][3].
    data.completed[0][0] = 1;
    EXPECT_TRUE(data.isItemAvailable(0));
    EXPECT_FALSE(data.isItemAvailable(8));
    data.completed[1][3] = 1;  // only that level, not those before it
    EXPECT_TRUE(data.isItemAvailable(8));
    // With all of world 1 completed, an unknown world name that fell back to the first world would
    // show up as an open item 1.
    data.completed[0].assign(19, 1);
    EXPECT_FALSE(data.isItemAvailable(1));   // an unknown world name
    EXPECT_FALSE(data.isItemAvailable(5));   // no key
    EXPECT_FALSE(data.isItemAvailable(10));  // no such item
    EXPECT_FALSE(data.isItemAvailable(-1));
}

TEST(ProfileVolume, SnapAndStep) {
    // The steps change at 13, 37, 67 and 87, which is not plain rounding: 66 is nearer to 75 yet
    // snaps to 50. Stepping snaps first, then adds 25 and wraps from 100 to 0, so 12 becomes 0 and
    // then 25, and 87 becomes 100 and then 0.
    const struct {
        s32 in;
        s32 snapped;
        s32 stepped;
    } rows[] = {{-5, 0, 25},   {0, 0, 25},   {12, 0, 25},   {13, 25, 50},
                {36, 25, 50},  {37, 50, 75}, {66, 50, 75},  {67, 75, 100},
                {86, 75, 100}, {87, 100, 0}, {100, 100, 0}, {250, 100, 0}};
    for (const auto& row : rows) {
        EXPECT_EQ(snapVolume(row.in), row.snapped) << row.in;
        EXPECT_EQ(stepVolume(row.in), row.stepped) << row.in;
    }
}

}  // namespace
}  // namespace pollimo::profile
