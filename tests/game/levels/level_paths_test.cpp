/*
 * Checks how a level id, made of world, number, kind and profile, is turned into the path of its
 * file. One test compares chosen ids with exact paths, including ids that must give an empty path.
 * The other walks through the ids of the shipped levels and collects the paths in a set, so that a
 * missing or shared path shows in the set's size.
 */
#include "game/levels/level_paths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pollimo::levels {
namespace {

TEST(LevelPaths, NamedLevelsByKind) {
    // The number is a place in the world's list, not the number in the file name: level 4 of world
    // 2 is 02a. Spelling and case must match exactly. Profiles count from 0, but their folders
    // from 1. For a cutscene only the world matters.
    const struct {
        LevelId id;
        const char* path;
    } rows[] = {
        {{1, 1, Main, noProfile}, "maps/ForestFalls/01_ForestFalls"},
        {{1, 2, Main, noProfile}, "maps/ForestFalls/01a_ForestFalls_learn_bridgebuilder"},
        {{1, 8, Main, noProfile}, "maps/ForestFalls/06a_ForestFalls_learn_freezeomatic"},
        {{1, 19, Main, noProfile}, "maps/ForestFalls/h7_ForestFalls"},
        {{2, 4, Main, noProfile}, "maps/CreepyCastle/02a_CreepyCastle_learn_ghosttrap"},
        {{2, 12, Main, noProfile}, "maps/CreepyCastle/10_CreepyCastle"},
        {{3, 1, Main, noProfile}, "maps/SlimySewer/00a_SlimySewer_learn_snailsucker"},
        {{3, 13, Main, noProfile}, "maps/SlimySewer/h1_SlimySewer"},
        {{3, 17, Main, noProfile}, "maps/SlimySewer/h5_slimysewer"},
        {{3, 21, Main, noProfile}, "maps/SlimySewer/h9_SlimySewer"},
        {{4, 5, Main, noProfile}, "maps/BubbleBarrage/03a_BubbleBarrage_learn_freezomatic"},
        {{4, 18, Main, noProfile}, "maps/BubbleBarrage/h6_BubbleBarrage"},
        {{3, 7, Cutscene, noProfile}, "maps/cutscenes/enter_slimysewer"},
        {{1, 1, Bonus, noProfile}, "maps/bonus/ForestFalls/01"},
        {{2, 2, Bonus, noProfile}, "maps/bonus/CreepyCastle/02"},
        {{2, 12, Bonus, noProfile}, "maps/bonus/CreepyCastle/12"},
        {{1, 3, ProfileLevel, 0}, "savedata/profile1/levels/3"},
        {{1, 7, GlobalLevel, noProfile}, "savedata/global/levels/7"},
        // Ids that name no level.
        {{1, 0, Main, noProfile}, ""},
        {{1, 20, Main, noProfile}, ""},
        {{3, 22, Main, noProfile}, ""},
        {{0, 1, Main, noProfile}, ""},
        {{5, 1, Main, noProfile}, ""},
        {{5, 0, Cutscene, noProfile}, ""},
        {{0, 1, Bonus, noProfile}, ""},
        {{1, 1, ProfileLevel, 4}, ""},
        {{1, -1, GlobalLevel, noProfile}, ""},
        {{1, 1, 7, noProfile}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(getLevelPath(row.id), row.path)
            << row.id.world << "/" << row.id.number << " kind " << row.id.kind;
    }
}

TEST(LevelPaths, EveryShippedLevelHasItsOwnPath) {
    const s32 counts[] = {19, 19, 21, 18};
    const s32 bonus[] = {3, 2, 2, 0};
    std::set<std::string> all;
    for (s32 w = 1; w <= 4; ++w) {
        EXPECT_EQ(mainLevelCount(w), counts[w - 1]);
        for (s32 n = 1; n <= counts[w - 1]; ++n) {
            all.insert(getLevelPath({w, n, Main, noProfile}));
        }
        all.insert(getLevelPath({w, 0, Cutscene, noProfile}));
        for (s32 n = 1; n <= bonus[w - 1]; ++n) {
            all.insert(getLevelPath({w, n, Bonus, noProfile}));
        }
    }
    // Ids without a path all leave the same empty string. If it stayed, one missing path would go
    // unnoticed: 87 paths and the empty string also make 88.
    all.erase("");
    EXPECT_EQ(all.size(), 77u + 4u + 7u);
}

}  // namespace
}  // namespace pollimo::levels
