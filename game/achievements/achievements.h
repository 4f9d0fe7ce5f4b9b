// The game's achievements: the store names, the counters behind the counting
// ones, the checks at a level's end and when the store's stats arrive, and
// unlock, through which every grant goes. Without the store the counters
// still count and grants are dropped. Main thread only.
#pragma once

#include <string>

#include "game/common/types.h"

namespace kx::steam {
class Achievements;
}

namespace pollimo::achievements {

enum AchievementId : s32 {
    Blocks = 0,
    Bridges,
    Dizzy,
    ColdAsIce,
    Egglicious1,
    Egglicious2,
    Egglicious3,
    Egglicious4,
    HardBoiled,
    Ghosts,
    CheapSkate,
    CuteOverload,
    CloseEncounter,
    BBQChicken,
    Eggdurance,
    Escargone,
    ColdFeet,
    Stackmate,
    ChickenTonight,
    TrueMaster,
    NeverGiveUp,
    MasterChef,
    ForestFalls,
    ForestFallsHard,
    CreepyCastle,
    CreepyCastleHard,
    SlimySewer,
    SlimySewerHard,
    BubbleBarrage,
    BubbleBarrageHard,
    LoveTunnel,
    Tshirt,
    achievementCount
};

// Level counters: reset by every level setup, never saved.
extern s32 bridgesBuilt;
extern s32 cratesBuilt;
extern s32 coldFeetFrames;
extern bool closeEncounter;
// Restarts since the level was last loaded fresh; the fresh load zeroes it.
extern s32 restartsInARow;

// The store's name; empty outside the table.
std::string achievementName(AchievementId id);
void unlock(AchievementId id, bool storeNow);
void storeStats();
// Registers all 32 with the store object, in the store's order.
void registerAchievements(kx::steam::Achievements& store);
// Catches up on the counting and world achievements once the stats are in.
void onStatsReceived();
void checkLevelEnd();
void checkWorlds();
void checkHardWorlds();

void onEggCollected();
void onMonsterFrozen();
void onGhostTrapped();
void onSnailSucked();
void onLevelRestarted();
// Once a frame while the cold-feet condition holds.
void countColdFeet();
void markCloseEncounter();
void resetLevelCounters();

}  // namespace pollimo::achievements
