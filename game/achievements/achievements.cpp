/*
 * Decides when achievements are earned, from counters saved in the profile and from counters that
 * last one level. Gameplay events raise a counter and grant at the moment it reaches its
 * configured threshold, while the checks at level end and on arrival of the stats compare the
 * totals reached so far. Grants go through unlock, which passes the store name on if the store
 * object exists.
 */
#include "game/achievements/achievements.h"

#include <array>

#include "game/cfg/game_config.h"
#include "game/profile/save_data.h"
#include "platform/steam/achievements.h"

namespace pollimo::achievements {

s32 bridgesBuilt = 0;
s32 cratesBuilt = 0;
s32 coldFeetFrames = 0;
bool closeEncounter = false;
s32 restartsInARow = 0;

namespace {

using kx::steam::Achievements;

// Indexed by AchievementId, so the order must follow the enum. A list that is too short still
// compiles and leaves null entries, from which achievementName cannot build a string.
constexpr std::array<const char*, achievementCount> kNames = {
    "Achievement_Blocks",         "Achievement_Bridges",          "Achievement_Dizzy",
    "Achievement_ColdAsIce",      "Achievement_Egglicious1",      "Achievement_Egglicious2",
    "Achievement_Egglicious3",    "Achievement_Egglicious4",      "Achievement_HardBoiled",
    "Achievement_Ghosts",         "Achievement_CheapSkate",       "Achievement_CuteOverload",
    "Achievement_CloseEncounter", "Achievement_BBQChicken",       "Achievement_Eggdurance",
    "Achievement_Escargone",      "Achievement_ColdFeet",         "Achievement_Stackmate",
    "Achievement_ChickenTonight", "Achievement_TrueMaster",       "Achievement_NeverGiveUp",
    "Achievement_MasterChef",     "Achievement_ForestFalls",      "Achievement_ForestFallsHard",
    "Achievement_CreepyCastle",   "Achievement_CreepyCastleHard", "Achievement_SlimySewer",
    "Achievement_SlimySewerHard", "Achievement_BubbleBarrage",    "Achievement_BubbleBarrageHard",
    "Achievement_LoveTunnel",     "Achievement_Tshirt",
};

// Each id appears exactly once. The order is independent of the enum because the id itself is
// registered along with the name; a forgotten entry would silently become 0, which is Blocks.
constexpr std::array<AchievementId, achievementCount> kRegistrationOrder = {
    Bridges,     Blocks,          ColdAsIce,     Egglicious1,
    Egglicious2, Egglicious3,     Egglicious4,   HardBoiled,
    Ghosts,      CheapSkate,      CuteOverload,  CloseEncounter,
    BBQChicken,  Eggdurance,      Escargone,     ColdFeet,
    Stackmate,   ChickenTonight,  TrueMaster,    LoveTunnel,
    Tshirt,      Dizzy,           NeverGiveUp,   MasterChef,
    ForestFalls, ForestFallsHard, CreepyCastle,  CreepyCastleHard,
    SlimySewer,  SlimySewerHard,  BubbleBarrage, BubbleBarrageHard,
};

// Entry w - 1 belongs to world w in both world tables, so worldCount must not exceed their four
// entries.
constexpr std::array<AchievementId, 4> kWorldAchievements = {ForestFalls, CreepyCastle, SlimySewer,
                                                             BubbleBarrage};
constexpr std::array<AchievementId, 4> kHardWorldAchievements = {ForestFallsHard, CreepyCastleHard,
                                                                 SlimySewerHard, BubbleBarrageHard};

// A profile counter, its threshold key and the achievement it grants.
struct CountingRule {
    s32 counter;  // index into the profile's counters
    const char* key;
    AchievementId id;
};
constexpr CountingRule kMonsterFrozen = {1, "pemo.achievements.cold_as_ice", ColdAsIce};
constexpr CountingRule kGhostTrapped = {2, "pemo.achievements.ghostbuster", Ghosts};
constexpr CountingRule kSnailSucked = {3, "pemo.achievements.escargone", Escargone};
constexpr s32 kEggs = 0;
constexpr std::array<const char*, 4> kEggKeys = {
    "pemo.achievements.egglicious.lvl1", "pemo.achievements.egglicious.lvl2",
    "pemo.achievements.egglicious.lvl3", "pemo.achievements.egglicious.lvl4"};
constexpr std::array<AchievementId, 4> kEggAchievements = {Egglicious1, Egglicious2, Egglicious3,
                                                           Egglicious4};

s32 threshold(const char* key) {
    return cfg::getInteger(key);
}

// The new count; nothing without a profile.
s32 raise(s32 counter) {
    profile::SaveData* save = profile::SaveData::getInstance();
    // The -1 lets callers tell a missing profile from a real count.
    if (!save)
        return -1;
    s32& value = save->counters[static_cast<size_t>(counter)];
    // The count stops at maxCount, so further events cannot overflow it.
    value = std::min(value + 1, profile::maxCount);
    return value;
}

s32 counterValue(s32 counter) {
    const profile::SaveData* save = profile::SaveData::getInstance();
    return save ? save->counters[static_cast<size_t>(counter)] : 0;
}

// Equality grants once, on the event that reaches the threshold: with a threshold of 50, the count
// of 50 unlocks and 51 does not. If that grant is missed, catchUp makes up for it later.
void count(const CountingRule& rule) {
    const s32 n = raise(rule.counter);
    if (n >= 0 && n == threshold(rule.key))
        unlock(rule.id, true);
}

// Uses >= because the count may have passed the threshold long ago. The profile test is needed
// since counterValue returns 0 without one, which would satisfy a threshold of 0.
void catchUp(const CountingRule& rule) {
    if (profile::SaveData::getInstance() && counterValue(rule.counter) >= threshold(rule.key))
        unlock(rule.id, false);
}

}  // namespace

std::string achievementName(AchievementId id) {
    return id >= 0 && id < achievementCount ? kNames[static_cast<size_t>(id)] : "";
}

// An id outside the table yields an empty name and is ignored.
void unlock(AchievementId id, bool storeNow) {
    const std::string name = achievementName(id);
    if (!name.empty() && Achievements::getInstance())
        Achievements::getInstance()->unlock(name, storeNow);
}

void storeStats() {
    if (Achievements::getInstance())
        Achievements::getInstance()->storeStats();
}

void registerAchievements(Achievements& store) {
    for (AchievementId id : kRegistrationOrder)
        store.addAchievement(id, achievementName(id));
}

void onStatsReceived() {
    if (profile::SaveData::getInstance()) {
        const s32 eggs = counterValue(kEggs);
        for (size_t i = 0; i < kEggKeys.size(); ++i) {
            if (eggs >= threshold(kEggKeys[i])) {
                unlock(kEggAchievements[i], false);
                break;
            }
        }
    }
    catchUp(kMonsterFrozen);
    catchUp(kGhostTrapped);
    catchUp(kSnailSucked);
    checkWorlds();
    checkHardWorlds();
    storeStats();
}

// Everything is granted with storeNow false, and neither this nor the world checks call
// storeStats, so that is left to the caller.
void checkLevelEnd() {
    if (bridgesBuilt >= threshold("pemo.achievements.tolvane"))
        unlock(Bridges, false);
    if (cratesBuilt >= threshold("pemo.achievements.answer"))
        unlock(Blocks, false);
    if (closeEncounter)
        unlock(CloseEncounter, false);
    checkWorlds();
    checkHardWorlds();
}

// Worlds are granted in order up to the first unfinished one. If worlds 1 and 2 are done and 3 is
// not, ForestFalls and CreepyCastle unlock and the return also keeps TrueMaster from being
// reached.
void checkWorlds() {
    const profile::SaveData* save = profile::SaveData::getInstance();
    if (!save)
        return;
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        if (!save->areNormalLevelsCompleted(w, false))
            return;
        unlock(kWorldAchievements[static_cast<size_t>(w - 1)], false);
    }
    unlock(TrueMaster, false);
}

void checkHardWorlds() {
    const profile::SaveData* save = profile::SaveData::getInstance();
    if (!save)
        return;
    s32 granted = 0;
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        // A world after one whose normal levels are not all done (skips
        // count) is passed over; the later worlds are still looked at.
        if (w > 1 && !save->areNormalLevelsCompleted(w - 1, true))
            continue;
        if (save->isWorldComplete(w, false)) {
            unlock(kHardWorldAchievements[static_cast<size_t>(w - 1)], false);
            ++granted;
        }
    }
    // A world that was passed over or is incomplete keeps the tally below worldCount, so
    // HardBoiled needs every world granted in this same pass.
    if (granted == levels::worldCount)
        unlock(HardBoiled, false);
}

void onEggCollected() {
    const s32 eggs = raise(kEggs);
    // The eggs >= 0 condition ends the loop at once when there is no profile. Otherwise each tier
    // is tested for equality, so one egg grants only the tier it has just reached.
    for (size_t i = 0; i < kEggKeys.size() && eggs >= 0; ++i) {
        if (eggs == threshold(kEggKeys[i]))
            unlock(kEggAchievements[i], true);
    }
}

void onMonsterFrozen() {
    count(kMonsterFrozen);
}

void onGhostTrapped() {
    count(kGhostTrapped);
}

void onSnailSucked() {
    count(kSnailSucked);
}

void onLevelRestarted() {
    // Equality makes the grant fire on one restart of a run and not on those after it.
    if (++restartsInARow == threshold("pemo.achievements.try_again"))
        unlock(NeverGiveUp, true);
}

void countColdFeet() {
    ++coldFeetFrames;
    // Without a threshold the rule stays off, like the other equality rules;
    // the first 59 frames would otherwise match 0.
    const s32 seconds = threshold("pemo.achievements.cold_feet");
    // Integer division turns frames into whole seconds at 60 frames each. With a threshold of 5,
    // frames 300 to 359 all give 5, so unlock is called on each of them.
    if (seconds > 0 && coldFeetFrames / 60 == seconds)
        unlock(ColdFeet, true);
}

void markCloseEncounter() {
    closeEncounter = true;
}

// restartsInARow is left alone on purpose of its meaning: it has to survive the level setup that
// follows a restart.
void resetLevelCounters() {
    bridgesBuilt = 0;
    cratesBuilt = 0;
    coldFeetFrames = 0;
    closeEncounter = false;
}

}  // namespace pollimo::achievements
