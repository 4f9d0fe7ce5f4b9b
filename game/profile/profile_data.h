// One profile's progress, options, counters and identity, with every rule that decides
// which levels and items are open and how progress moves on.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/types.h"
#include "game/levels/level_id.h"
#include "game/profile/profile_identity.h"

namespace pollimo::profile {

using levels::LevelId;

inline constexpr s32 worldCount = 4;
inline constexpr std::array<s32, worldCount> normalLevelCounts = {12, 12, 12, 12};
inline constexpr std::array<s32, worldCount> mainLevelCounts = {19, 19, 21, 18};
inline constexpr std::array<s32, worldCount> bonusLevelCounts = {3, 2, 2, 0};

// The highest attempt count, wildcard count and play counter kept: far above any
// play, and far enough below the 32-bit limit that raising it cannot overflow.
inline constexpr s32 maxCount = 999'999'999;
// Bonus attempts are stored in 16 bits.
inline constexpr s32 maxBonusAttempts = 0xFFFF;

// 0..100 to the nearest of 0, 25, 50, 75, 100.
s32 snapVolume(s32 v);
// The options menu's step: 0 -> 25 -> 50 -> 75 -> 100 -> 0.
s32 stepVolume(s32 v);

// "forestfalls" 1 ... "bubblebarrage" 4; 0 for any other name.
s32 worldFromName(const std::string& name);

class ProfileData {
public:
    ProfileData();
    virtual ~ProfileData() = default;

    // World w is 1..4; these give 0 outside.
    static s32 normalCount(s32 w);
    static s32 mainCount(s32 w);
    static s32 bonusCount(s32 w);
    static s32 hardCount(s32 w) { return mainCount(w) - normalCount(w); }
    static s32 firstHardLevel(s32 w) { return normalCount(w) + 1; }

    LevelId getCurrentLevel() const;
    bool isLevelCompleted(const LevelId& id) const;
    bool areLevelsCompletedUpTo(const LevelId& id) const;
    bool isLevelSkipped(const LevelId& id) const;
    bool hasSkippedLevels(s32 w) const;
    bool isHardLevel(const LevelId& id) const;
    bool isWorldOpen(const LevelId& id) const;
    bool areNormalLevelsCompleted(s32 w, bool countSkipped) const;
    bool isWorldComplete(s32 w, bool countSkipped) const;
    bool isLevelAvailable(const LevelId& id) const;
    // item: 0 look, 1 bubble, 2 cratecreator, 3 brickswitch, 4 bridgebuilder,
    // 5 teleport, 6 bubzooka, 7 eggzooka, 8 ghosttrap, 9 sucker.
    bool isItemAvailable(s32 item) const;
    bool isNewBonusAvailable() const;
    bool isEndingPending() const;
    bool isFullCompletionPending() const;
    bool hasWildcards() const { return wildcards > 0; }
    s32 getWorldLevel(const LevelId& id) const;
    // Any level played, won or skipped, or a counter raised: the profile is in use.
    bool hasProgress() const;

    void setCurrentLevel(const LevelId& id);
    void recordLevelStart(const LevelId& id);
    // The progress part of completing and skipping; false when nothing changed.
    bool applyCompletion(const LevelId& id);
    bool applySkip(const LevelId& id);
    void advanceToNextLevel(bool normalOnly);
    void advanceToNextWorld();
    void markCutsceneShown(s32 w);
    void markBonusAnnounced(s32 w);
    void markGameCompleted() { gameCompleted = 1; }
    void markFullCompletionShown() { fullCompletionShown = 1; }

    // Progress, options and counters; then the extra defaults.
    void resetProgressToDefaults();
    void resetExtraToDefaults();
    // Brings read values into range: current world and level, last levels, notice,
    // visual quality, wildcards, attempts and counters; volumes, current kind, bonus
    // world, bonus levels and bonus attempts.
    void correctMain();
    void correctExtra();

    u8 wildcardUsed = 0;
    u8 wildcardRetrieved = 0;
    s32 wildcards = 1;
    std::array<u8, worldCount> cutsceneShown{};
    std::array<std::vector<u8>, worldCount> skipped;
    std::array<std::vector<u8>, worldCount> completed;
    std::array<std::vector<s32>, worldCount> attempts;
    std::array<s32, worldCount> lastLevel{};
    s32 currentWorld = 1;
    s32 currentLevel = 1;
    u8 musicOn = 1;
    u8 sfxOn = 1;
    u8 fullCompletionShown = 0;
    u8 gameCompleted = 0;
    u8 reserved = 0;
    s32 menuNotice = 0;
    u8 fullscreen = 1;
    u8 rumble = 1;
    s32 visualQuality = 0;
    std::array<s32, 4> counters{};  // eggs, frozen, ghosts, snails
    s32 musicVolume = 75;
    s32 sfxVolume = 75;
    s32 currentKind = levels::Main;
    std::array<u8, worldCount> bonusAnnounced{};
    s32 currentBonusWorld = 1;
    std::array<s32, worldCount> bonusLevel{};
    std::array<std::vector<u8>, worldCount> bonusCompleted;
    std::array<std::vector<u8>, worldCount> bonusSkipped;
    std::array<std::vector<s32>, worldCount> bonusAttempts;
    ProfileIdentity identity;

private:
    // The flag arrays of a main or bonus level; null for any other id or a number out
    // of range.
    u8* completedFlag(const LevelId& id);
    u8* skippedFlag(const LevelId& id);
    s32* attemptCounter(const LevelId& id);
    const u8* completedFlag(const LevelId& id) const;
    const u8* skippedFlag(const LevelId& id) const;
    bool markWon(const LevelId& id, bool bySkip);
};

}  // namespace pollimo::profile
