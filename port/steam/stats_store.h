// The stats and achievements of one app: the schema the game registers and
// the values, kept in one text file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "port/steam/steam_api.h"

namespace port::steam {

struct StatValue {
    StatKind kind = StatKind::Int;
    kx::s32 intValue = 0;
    float floatValue = 0.0f;
    double rateCount = 0.0;  // sums behind an average-rate stat
    double rateSeconds = 0.0;
};

struct AchievementValue {
    bool achieved = false;
    kx::u64 unlockTime = 0;
};

struct AchievementInfo {
    std::string displayName;
    std::string description;
};

class StatsStore {
public:
    // Reads the values of a store file; bad lines are skipped, so a damaged
    // file loses only what it cannot say. False when the text is too large.
    bool parse(const std::string& text);
    std::string serialise() const;

    bool defineStat(const std::string& name, StatKind kind);
    bool defineAchievement(const std::string& name, const std::string& displayName = {},
                           const std::string& description = {});

    const StatValue* stat(const std::string& name) const;
    StatValue* stat(const std::string& name);
    const AchievementValue* achievement(const std::string& name) const;
    const AchievementInfo* achievementInfo(const std::string& name) const;
    // True when the achievement changed to achieved.
    bool unlock(const std::string& name, kx::u64 time);
    bool clear(const std::string& name);

    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    void markClean() { dirty_ = false; }
    std::vector<std::string> takeNewUnlocks();

    static bool validName(const std::string& name);

private:
    // Values of the file whose names the game has not registered (yet) are
    // kept and written back, so no value is lost.
    std::map<std::string, StatValue> stats_;
    std::map<std::string, AchievementValue> achievements_;
    std::map<std::string, bool> definedStats_;
    std::map<std::string, AchievementInfo> definedAchievements_;
    std::vector<std::string> newUnlocks_;
    bool dirty_ = false;
};

}  // namespace port::steam
