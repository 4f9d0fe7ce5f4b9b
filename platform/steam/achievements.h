// The game's store stats and achievements: registered by the game, filled
// from the store service once the user's stats arrive, pushed back on request.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "port/steam/steam_api.h"

namespace kx::steam {

// Chooses which StatRecord fields are in use. addStat() casts the number straight to the service's
// own kind, so the two enumerations must keep the same values.
enum StatType : s32 {
    STAT_INT = 0,
    STAT_FLOAT = 1,
    STAT_AVERAGE_RATE = 2,
};

// STAT_INT uses intValue and STAT_FLOAT uses floatValue. STAT_AVERAGE_RATE sends countThisSession
// and sessionLength, and gets its average back in floatValue.
struct StatRecord {
    s32 id = 0;
    StatType type = STAT_INT;
    std::string apiName;
    s32 intValue = 0;
    float floatValue = 0.0f;
    float countThisSession = 0.0f;
    float sessionLength = 0.0f;  // seconds
};

// The display texts stay empty until readStats() fetches them by apiName.
struct AchievementRecord {
    s32 id = 0;
    std::string apiName;
    std::string displayName;
    std::string description;
    bool achieved = false;
    s32 reserved = 0;
};

class Achievements {
public:
    using Registration = std::function<void(Achievements&)>;
    using StatsReceived = std::function<void()>;

    // Makes the singleton when the service runs with a logged-on user; true
    // when it exists afterwards.
    static bool create(const Registration& addStats, const Registration& addAchievements,
                       StatsReceived onStatsReceived);
    static void destroy();
    // Null before a successful create() and after destroy().
    static Achievements* getInstance();

    void addAchievement(s32 id, const std::string& apiName);
    void addStat(s32 id, const std::string& apiName, StatType type);
    void setStatInt(s32 id, s32 value);
    void setStatFloat(s32 id, float value);
    void addToStatInt(s32 id, s32 delta);
    void addToStatFloat(s32 id, float delta);
    void setAvgRateStat(s32 id, float countThisSession, float sessionLength);

    // Grants an achievement; with storeNow the stats are stored at once.
    bool unlock(const std::string& apiName, bool storeNow);
    // True also when there was nothing to store; false without the service or when it refuses, and
    // then changed() stays true.
    bool storeStats();
    // True means only that the request was accepted; the values come later through
    // onUserStatsReceived().
    bool requestCurrentStats();
    void showAchievementsOverlay();
    void showStatsOverlay();
    void debugHook() {}

    // A live view of the records, not a snapshot: later setters and reads show through it.
    const std::map<s32, StatRecord>& stats() const { return stats_; }
    const std::vector<AchievementRecord>& achievements() const { return achievements_; }
    bool received() const { return received_; }
    bool changed() const { return changed_; }
    u32 appId() const { return appId_; }

    void onUserStatsReceived(const port::steam::UserStatsReceived* record);
    void onUserStatsStored(const port::steam::UserStatsStored* record);
    void onUserAchievementStored(const port::steam::UserAchievementStored* record);

    ~Achievements();

private:
    Achievements(const Registration& addStats, const Registration& addAchievements,
                 StatsReceived onStatsReceived);
    void readStats();
    AchievementRecord* findAchievement(const std::string& apiName);
    // Service events carry a game id, and those of other games are dropped by this test.
    bool isOurGame(u64 gameId) const;

    port::steam::Callback<port::steam::UserStatsReceived> statsReceivedCallback_;
    port::steam::Callback<port::steam::UserStatsStored> statsStoredCallback_;
    port::steam::Callback<port::steam::UserAchievementStored> achievementStoredCallback_;
    // Keyed by the game's id, so an id has one record.
    std::map<s32, StatRecord> stats_;
    // Kept in order of registration and searched by name.
    std::vector<AchievementRecord> achievements_;
    StatsReceived onStatsReceived_;
    u32 appId_ = 0;
    // Set by the first successful read and not cleared afterwards.
    bool received_ = false;
    // Local changes wait for storeStats(); cleared only when a store succeeds.
    bool changed_ = false;

    static std::unique_ptr<Achievements> instance_;
};

}  // namespace kx::steam
