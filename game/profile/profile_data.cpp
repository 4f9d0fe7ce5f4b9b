/*
 * Holds the rules for opening levels and moving progress on, over flag arrays indexed by world - 1
 * and level number - 1. Level ids go through completedFlag, whose null result stands for a level
 * that does not exist, before an array is indexed by level. Winning and skipping share markWon,
 * which sets the flags, settles the wildcards and then advances the current level. A skipped level
 * carries both the completed and the skipped flag, so tests that accept skips look at the
 * completed flags alone. Values read from a file are raw until correctMain and correctExtra have
 * brought them into range.
 */
#include "game/profile/profile_data.h"

#include <algorithm>
#include <string>

#include "game/cfg/game_config.h"
#include "game/levels/level_paths.h"

namespace pollimo::profile {

namespace {

// The position is the item number and the text is part of the configuration key: item 3 reads
// pemo.progress.items.brickswitch.world and .level. Reordering the names would change which rule
// an item follows.
constexpr const char* itemNames[] = {"look",          "bubble",   "cratecreator", "brickswitch",
                                     "bridgebuilder", "teleport", "bubzooka",     "eggzooka",
                                     "ghosttrap",     "sucker"};

bool isWorld(s32 w) {
    return w >= 1 && w <= worldCount;
}

// Worlds count from 1 and arrays from 0. World 0 would wrap to a huge index, so w has to pass
// isWorld or come from a loop over 1..worldCount first.
size_t at(s32 w) {
    return static_cast<size_t>(w - 1);
}

// count must not exceed the array's size. With count 0 this is true, while anyOf is false.
bool allOf(const std::vector<u8>& flags, s32 count) {
    return std::all_of(flags.begin(), flags.begin() + count, [](u8 f) { return f != 0; });
}

bool anyOf(const std::vector<u8>& flags, s32 count) {
    return std::any_of(flags.begin(), flags.begin() + count, [](u8 f) { return f != 0; });
}

// With bonus counts of 3, 2, 2 and 0 this gives world 1.
s32 firstBonusWorld() {
    for (s32 w = 1; w <= worldCount; ++w) {
        if (ProfileData::bonusCount(w) > 0) {
            return w;
        }
    }
    return 1;
}

}  // namespace

// The upper bounds are inclusive: 12 gives 0, 13 gives 25, 86 gives 75 and 87 gives 100. Negative
// input gives 0 and anything above 100 gives 100.
s32 snapVolume(s32 v) {
    if (v <= 12) {
        return 0;
    }
    if (v <= 36) {
        return 25;
    }
    if (v <= 66) {
        return 50;
    }
    if (v <= 86) {
        return 75;
    }
    return 100;
}

// Snaps first, so a value between the steps moves on from its step: 30 snaps to 25 and becomes 50.
s32 stepVolume(s32 v) {
    const s32 snapped = snapVolume(v);
    return snapped >= 100 ? 0 : snapped + 25;
}

s32 worldFromName(const std::string& name) {
    for (s32 w = 1; w <= worldCount; ++w) {
        if (!name.empty() && name == levels::worldName(w)) {
            return w;
        }
    }
    return 0;
}

// Sizes the arrays once from the level counts. The lookups below index without checking the
// vectors' sizes, and the save file code reads as many entries as they hold, so the lengths must
// stay as set here. World 4 has no bonus levels and gets empty bonus arrays.
ProfileData::ProfileData() {
    for (s32 w = 1; w <= worldCount; ++w) {
        skipped[at(w)].assign(static_cast<size_t>(mainCount(w)), 0);
        completed[at(w)].assign(static_cast<size_t>(mainCount(w)), 0);
        attempts[at(w)].assign(static_cast<size_t>(mainCount(w)), 0);
        bonusCompleted[at(w)].assign(static_cast<size_t>(bonusCount(w)), 0);
        bonusSkipped[at(w)].assign(static_cast<size_t>(bonusCount(w)), 0);
        bonusAttempts[at(w)].assign(static_cast<size_t>(bonusCount(w)), 0);
    }
    lastLevel.fill(1);
    bonusLevel.fill(1);
}

s32 ProfileData::normalCount(s32 w) {
    return isWorld(w) ? normalLevelCounts[at(w)] : 0;
}
s32 ProfileData::mainCount(s32 w) {
    return isWorld(w) ? mainLevelCounts[at(w)] : 0;
}
s32 ProfileData::bonusCount(s32 w) {
    return isWorld(w) ? bonusLevelCounts[at(w)] : 0;
}

// The const forms borrow the non-const lookup; the cast is harmless because the lookup itself
// writes nothing.
const u8* ProfileData::completedFlag(const LevelId& id) const {
    return const_cast<ProfileData*>(this)->completedFlag(id);
}
const u8* ProfileData::skippedFlag(const LevelId& id) const {
    return const_cast<ProfileData*>(this)->skippedFlag(id);
}

// This is the range check for the level lookups: it accepts main and bonus kinds, an existing
// world, and a number from 1 to that world's count. Main level 19 of world 1 gives entry 18; level
// 20 gives null.
u8* ProfileData::completedFlag(const LevelId& id) {
    if (!isWorld(id.world) || id.number < 1) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(id.number - 1);
    if (id.kind == levels::Main && id.number <= mainCount(id.world)) {
        return &completed[at(id.world)][n];
    }
    if (id.kind == levels::Bonus && id.number <= bonusCount(id.world)) {
        return &bonusCompleted[at(id.world)][n];
    }
    return nullptr;
}

// The completed lookup serves as the validity test. The skipped array has the same length, so the
// same index fits, and a non-null result means the kind is either main or bonus.
u8* ProfileData::skippedFlag(const LevelId& id) {
    u8* done = completedFlag(id);
    if (!done) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(id.number - 1);
    return id.kind == levels::Main ? &skipped[at(id.world)][n] : &bonusSkipped[at(id.world)][n];
}

s32* ProfileData::attemptCounter(const LevelId& id) {
    if (!completedFlag(id)) {
        return nullptr;
    }
    const size_t n = static_cast<size_t>(id.number - 1);
    return id.kind == levels::Main ? &attempts[at(id.world)][n] : &bonusAttempts[at(id.world)][n];
}

// Main and bonus positions are stored apart, so switching the kind back returns to the place left
// there. A bonus world out of range gives noLevel instead of indexing bonusLevel.
LevelId ProfileData::getCurrentLevel() const {
    if (currentKind == levels::Main) {
        return {currentWorld, currentLevel, levels::Main, levels::noProfile};
    }
    if (currentKind == levels::Bonus && isWorld(currentBonusWorld)) {
        return {currentBonusWorld, bonusLevel[at(currentBonusWorld)], levels::Bonus,
                levels::noProfile};
    }
    return levels::noLevel;
}

bool ProfileData::isLevelCompleted(const LevelId& id) const {
    const u8* flag = completedFlag(id);
    return flag && *flag != 0;
}

// The id's own level is included: number 5 needs the flags of levels 1 to 5. An id that does not
// exist gives false, which also keeps the count within the array.
bool ProfileData::areLevelsCompletedUpTo(const LevelId& id) const {
    if (!completedFlag(id)) {
        return false;
    }
    const auto& flags =
        id.kind == levels::Main ? completed[at(id.world)] : bonusCompleted[at(id.world)];
    return allOf(flags, id.number);
}

bool ProfileData::isLevelSkipped(const LevelId& id) const {
    const u8* flag = skippedFlag(id);
    return flag && *flag != 0;
}

bool ProfileData::hasSkippedLevels(s32 w) const {
    return isWorld(w) && anyOf(skipped[at(w)], mainCount(w));
}

bool ProfileData::isHardLevel(const LevelId& id) const {
    return id.kind == levels::Main && isWorld(id.world) && id.number > normalCount(id.world);
}

bool ProfileData::isWorldOpen(const LevelId& id) const {
    if (id.kind == levels::Bonus) {
        return true;
    }
    if (id.kind != levels::Main || !isWorld(id.world)) {
        return false;
    }
    return id.world == 1 || areNormalLevelsCompleted(id.world - 1, true);
}

// A skip sets the completed flag too, so the first test accepts skipped levels; with countSkipped
// false, one remaining skipped flag among the normal levels makes the answer false.
bool ProfileData::areNormalLevelsCompleted(s32 w, bool countSkipped) const {
    if (!isWorld(w)) {
        return false;
    }
    return allOf(completed[at(w)], normalCount(w)) &&
           (countSkipped || !anyOf(skipped[at(w)], normalCount(w)));
}

bool ProfileData::isWorldComplete(s32 w, bool countSkipped) const {
    if (!isWorld(w)) {
        return false;
    }
    // Hard levels count in this test, and the world before must have its normal levels done, skips
    // included, or the world does not count as complete.
    if (w > 1 && !areNormalLevelsCompleted(w - 1, true)) {
        return false;
    }
    return allOf(completed[at(w)], mainCount(w)) &&
           (countSkipped || !anyOf(skipped[at(w)], mainCount(w)));
}

bool ProfileData::isLevelAvailable(const LevelId& id) const {
    if (!completedFlag(id)) {
        return false;
    }
    const s32 w = id.world;
    const s32 n = id.number;
    // Normal levels open one after another, while the hard ones open together: once levels 1 to 12
    // of world 1 are done, 13 to 19 are all available. Level 1 depends on the world before it.
    if (id.kind == levels::Main) {
        if (n == 1) {
            return w == 1 || areNormalLevelsCompleted(w - 1, true);
        }
        if (n <= normalCount(w)) {
            return isLevelCompleted({w, n - 1, levels::Main, levels::noProfile});
        }
        return areNormalLevelsCompleted(w, true);
    }
    // The configuration names the main level up to which everything must be done. A name that
    // matches no world becomes world 0, which the lookup rejects, so the bonus levels stay closed.
    const std::string key = "pemo.progress.bonus." + levels::worldName(w) + ".available_from.";
    const s32 fromWorld = worldFromName(cfg::getString(key + "world"));
    const s32 fromLevel = cfg::getInteger(key + "level");
    return areLevelsCompletedUpTo({fromWorld, fromLevel, levels::Main, levels::noProfile});
}

bool ProfileData::isItemAvailable(s32 item) const {
    if (item < 0 || item >= static_cast<s32>(std::size(itemNames))) {
        return false;
    }
    const std::string key = std::string("pemo.progress.items.") + itemNames[item];
    const s32 w = worldFromName(cfg::getString(key + ".world"));
    // Only the named level has to be completed, not those before it; a skipped one counts. An
    // unknown world name gives world 0 and thus false.
    return isLevelCompleted({w, cfg::getInteger(key + ".level"), levels::Main, levels::noProfile});
}

bool ProfileData::isNewBonusAvailable() const {
    for (s32 w = 1; w <= worldCount; ++w) {
        if (bonusCount(w) > 0 && bonusAnnounced[at(w)] == 0 &&
            isLevelAvailable({w, 1, levels::Bonus, levels::noProfile})) {
            return true;
        }
    }
    return false;
}

// Level 1 stands for the world's whole bonus set, since availability of a bonus level does not
// depend on its number.
bool ProfileData::isEndingPending() const {
    if (gameCompleted != 0) {
        return false;
    }
    for (s32 w = 1; w <= worldCount; ++w) {
        if (!areNormalLevelsCompleted(w, true)) {
            return false;
        }
    }
    return true;
}

// Stricter than the ending: hard levels are needed as well, and a level that is still marked
// skipped holds it back until it is won.
bool ProfileData::isFullCompletionPending() const {
    if (fullCompletionShown != 0) {
        return false;
    }
    for (s32 w = 1; w <= worldCount; ++w) {
        if (!isWorldComplete(w, false)) {
            return false;
        }
    }
    return true;
}

s32 ProfileData::getWorldLevel(const LevelId& id) const {
    if (!isWorld(id.world)) {
        return 0;
    }
    if (id.kind == levels::Main) {
        return lastLevel[at(id.world)];
    }
    if (id.kind == levels::Bonus) {
        return bonusLevel[at(id.world)];
    }
    return 0;
}

bool ProfileData::hasProgress() const {
    for (s32 w = 1; w <= worldCount; ++w) {
        const size_t i = at(w);
        if (anyOf(completed[i], mainCount(w)) || anyOf(skipped[i], mainCount(w)) ||
            cutsceneShown[i] != 0 ||
            std::any_of(attempts[i].begin(), attempts[i].end(), [](s32 a) { return a != 0; })) {
            return true;
        }
    }
    return std::any_of(counters.begin(), counters.end(), [](s32 c) { return c != 0; });
}

// The number is stored unchecked, so it must already be in range; markWon makes sure of that
// through completedFlag. An id that is refused leaves the current level as it was.
void ProfileData::setCurrentLevel(const LevelId& id) {
    // Only main and bonus levels can be current: every reader of the current level
    // indexes the worlds with it.
    if (!isWorld(id.world)) {
        return;
    }
    if (id.kind == levels::Main) {
        currentWorld = id.world;
        currentLevel = id.number;
    } else if (id.kind == levels::Bonus) {
        currentBonusWorld = id.world;
        bonusLevel[at(id.world)] = id.number;
    } else {
        return;
    }
    currentKind = id.kind;
}

// Starts count as attempts only until the level is completed, so replays leave the number alone.
// The limit for bonus levels keeps the counter within the 16 bits it is saved in.
void ProfileData::recordLevelStart(const LevelId& id) {
    s32* counter = attemptCounter(id);
    if (!counter) {
        return;
    }
    if (id.kind == levels::Main) {
        lastLevel[at(id.world)] = id.number;
    }
    const s32 limit = id.kind == levels::Bonus ? maxBonusAttempts : maxCount;
    if (!isLevelCompleted(id) && *counter < limit) {
        ++*counter;
    }
}

bool ProfileData::markWon(const LevelId& id, bool bySkip) {
    u8* done = completedFlag(id);
    if (!done) {
        return false;
    }
    u8* skip = skippedFlag(id);
    *done = 1;
    if (bySkip) {
        *skip = 1;
        // Cannot go below zero, because applySkip, which passes bySkip, first checks that a
        // wildcard is left.
        --wildcards;
        wildcardUsed = 1;
    } else if (*skip != 0) {
        *skip = 0;
        // Winning a level that was skipped earlier clears the skip and pays its wildcard back:
        // from 0 the count returns to 1. Winning it again finds the flag clear and pays nothing.
        wildcards = std::min(wildcards + 1, maxCount);
        wildcardRetrieved = 1;
    }
    // A skip moves the current level on and nothing else: the world's last level
    // and the bonus notice follow only a level that was won.
    if (id.kind == levels::Bonus && !bySkip) {
        bonusAnnounced[at(id.world)] = 1;
    }
    // Must come before the advance, which works on the current fields and not on id; the level
    // just finished may not have been the current one.
    setCurrentLevel(id);
    // Winning a normal level stays on the normal path: after level 12 of world 1 comes world 2,
    // level 1, not hard level 13. Winning hard level 13 leads to 14. Bonus levels ignore the
    // argument.
    advanceToNextLevel(!isHardLevel(id));
    if (id.kind == levels::Main && !bySkip) {
        lastLevel[at(id.world)] = currentLevel;
    }
    return true;
}

bool ProfileData::applyCompletion(const LevelId& id) {
    return markWon(id, false);
}

bool ProfileData::applySkip(const LevelId& id) {
    // The wildcard test comes first, so without one nothing is marked.
    return wildcards > 0 && markWon(id, true);
}

void ProfileData::advanceToNextLevel(bool normalOnly) {
    if (currentKind == levels::Bonus && isWorld(currentBonusWorld)) {
        s32& level = bonusLevel[at(currentBonusWorld)];
        if (level < bonusCount(currentBonusWorld)) {
            ++level;
            return;
        }
    } else if (currentKind == levels::Main) {
        // A current level at or beyond the limit leaves this world, so a hard level with
        // normalOnly set moves straight to the next world.
        const s32 limit = normalOnly ? normalCount(currentWorld) : mainCount(currentWorld);
        if (currentLevel < limit) {
            ++currentLevel;
            return;
        }
    }
    advanceToNextWorld();
}

// After the last world there is nowhere to go and the position stays: world 4, level 12 remains
// current. Bonus worlds without levels are passed over, so bonus world 3 has no successor.
void ProfileData::advanceToNextWorld() {
    if (currentKind == levels::Bonus) {
        for (s32 w = currentBonusWorld + 1; w <= worldCount; ++w) {
            if (bonusCount(w) > 0) {
                currentBonusWorld = w;
                bonusLevel[at(w)] = 1;
                return;
            }
        }
    } else if (currentKind == levels::Main && currentWorld < worldCount) {
        ++currentWorld;
        currentLevel = 1;
    }
}

void ProfileData::markCutsceneShown(s32 w) {
    if (isWorld(w)) {
        cutsceneShown[at(w)] = 1;
    }
}

void ProfileData::markBonusAnnounced(s32 w) {
    if (isWorld(w)) {
        bonusAnnounced[at(w)] = 1;
    }
}

// Bonus progress, volumes and identity are left alone; resetExtraToDefaults handles those and
// should run second, because it reads the completed flags and the sound switches set here.
void ProfileData::resetProgressToDefaults() {
    wildcardUsed = 0;
    wildcardRetrieved = 0;
    for (s32 w = 1; w <= worldCount; ++w) {
        const size_t i = at(w);
        cutsceneShown[i] = 0;
        std::fill(skipped[i].begin(), skipped[i].end(), 0);
        std::fill(completed[i].begin(), completed[i].end(), 0);
        std::fill(attempts[i].begin(), attempts[i].end(), 0);
        lastLevel[i] = 1;
    }
    wildcards = 1;
    currentWorld = 1;
    currentLevel = 1;
    musicOn = 1;
    sfxOn = 1;
    fullCompletionShown = 0;
    gameCompleted = 0;
    reserved = 0;
    menuNotice = 0;
    fullscreen = 1;
    rumble = 1;
    visualQuality = 0;
    counters.fill(0);
}

void ProfileData::resetExtraToDefaults() {
    // Volumes follow the on/off switches: 75 when on, 0 when off.
    sfxVolume = snapVolume(sfxOn ? 75 : 0);
    musicVolume = snapVolume(musicOn ? 75 : 0);
    currentKind = levels::Main;
    for (s32 w = 1; w <= worldCount; ++w) {
        const size_t i = at(w);
        std::fill(bonusCompleted[i].begin(), bonusCompleted[i].end(), 0);
        std::fill(bonusSkipped[i].begin(), bonusSkipped[i].end(), 0);
        std::fill(bonusAttempts[i].begin(), bonusAttempts[i].end(), 0);
        bonusLevel[i] = 1;
    }
    // Bonus levels already open count as announced.
    for (s32 w = 1; w <= worldCount; ++w) {
        // Judged from the main levels' completed flags, so main progress must be in place before
        // this runs. Otherwise bonus levels that are already open would be announced as new.
        bonusAnnounced[at(w)] =
            bonusCount(w) > 0 && isLevelAvailable({w, 1, levels::Bonus, levels::noProfile}) ? 1 : 0;
    }
    currentBonusWorld = firstBonusWorld();
    identity = ProfileIdentity();
}

void ProfileData::correctMain() {
    // The world is fixed before the level, whose limit depends on it: world 9, level 25 becomes
    // world 4, level 18.
    currentWorld = std::clamp(currentWorld, 1, worldCount);
    currentLevel = std::clamp(currentLevel, 1, mainCount(currentWorld));
    if (menuNotice != 0 && menuNotice != 1) {
        menuNotice = 0;
    }
    for (s32 w = 1; w <= worldCount; ++w) {
        s32& last = lastLevel[at(w)];
        // An impossible last level goes back to 1 rather than to the nearest valid number.
        if (last < 1 || last > mainCount(w)) {
            last = 1;
        }
    }
    if (visualQuality < 0 || visualQuality > 3) {
        visualQuality = 0;
    }
    // Counts come from the file as raw 32-bit values; the rules add to them.
    wildcards = std::clamp(wildcards, 0, maxCount);
    for (auto& counts : attempts) {
        for (s32& a : counts) {
            a = std::clamp(a, 0, maxCount);
        }
    }
    for (s32& c : counters) {
        c = std::clamp(c, 0, maxCount);
    }
}

void ProfileData::correctExtra() {
    musicVolume = snapVolume(std::clamp(musicVolume, 0, 100));
    sfxVolume = snapVolume(std::clamp(sfxVolume, 0, 100));
    if (currentKind != levels::Main && currentKind != levels::Bonus) {
        currentKind = levels::Main;
    }
    // bonusCount gives 0 both for a world outside 1..4 and for one without bonus levels, so this
    // single test catches both.
    if (bonusCount(currentBonusWorld) == 0) {
        currentBonusWorld = firstBonusWorld();
    }
    for (auto& counts : bonusAttempts) {
        for (s32& a : counts) {
            a = std::clamp(a, 0, maxBonusAttempts);
        }
    }
    for (s32 w = 1; w <= worldCount; ++w) {
        s32& level = bonusLevel[at(w)];
        // Worlds without bonus levels need their own case, as the minimum with a count of 0 would
        // give level 0.
        if (bonusCount(w) == 0 || level <= 0) {
            level = 1;
        } else {
            level = std::min(level, bonusCount(w));
        }
    }
}

}  // namespace pollimo::profile
