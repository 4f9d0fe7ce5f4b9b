/*
 * Keeps a local copy of the user's stats and achievements between the game and the store service.
 * create() builds the one instance, whose constructor binds the service callbacks, lets the game
 * register its records and then requests the current values. When they arrive, readStats() fills
 * the records and raises received_. The setters change only the records and raise changed_;
 * storeStats() sends them on. unlock() goes to the service directly and keeps the record in step.
 */
#include "platform/steam/achievements.h"

namespace kx::steam {

namespace ps = port::steam;

std::unique_ptr<Achievements> Achievements::instance_;

bool Achievements::create(const Registration& addStats, const Registration& addAchievements,
                          StatsReceived onStatsReceived) {
    // An existing instance is kept and the arguments are then ignored. A failed call leaves no
    // instance, so it can be repeated once the user is logged on.
    if (!instance_) {
        if (ps::user() == nullptr || ps::userStats() == nullptr || !ps::user()->loggedOn()) {
            return false;
        }
        instance_.reset(new Achievements(addStats, addAchievements, std::move(onStatsReceived)));
    }
    return instance_ != nullptr;
}

void Achievements::destroy() {
    instance_.reset();
}

Achievements* Achievements::getInstance() {
    return instance_.get();
}

Achievements::Achievements(const Registration& addStats, const Registration& addAchievements,
                           StatsReceived onStatsReceived)
    : onStatsReceived_(std::move(onStatsReceived)) {
    // Bound before the request below, so that its reply finds a listener. The lambdas hold this,
    // so the object must stay at its address.
    statsReceivedCallback_.bind(
        [this](const ps::UserStatsReceived& r) { onUserStatsReceived(&r); });
    statsStoredCallback_.bind([this](const ps::UserStatsStored& r) { onUserStatsStored(&r); });
    achievementStoredCallback_.bind(
        [this](const ps::UserAchievementStored& r) { onUserAchievementStored(&r); });
    appId_ = ps::utils() != nullptr ? ps::utils()->appId() : 0;
    // Registration runs before instance_ is set: the functions must use the reference they are
    // given, as getInstance() still returns null here.
    if (addStats) {
        addStats(*this);
    }
    if (addAchievements) {
        addAchievements(*this);
    }
    // Comes after registration, so that the reply has records to fill.
    if (ps::userStats() != nullptr) {
        ps::userStats()->requestCurrentStats();
    }
}

Achievements::~Achievements() = default;

void Achievements::addAchievement(s32 id, const std::string& apiName) {
    AchievementRecord r;
    r.id = id;
    r.apiName = apiName;
    achievements_.push_back(r);
    // The local service learns the app's schema from the game.
    if (ps::userStats() != nullptr) {
        ps::userStats()->defineAchievement(apiName);
    }
}

void Achievements::addStat(s32 id, const std::string& apiName, StatType type) {
    StatRecord r;
    r.id = id;
    r.type = type;
    r.apiName = apiName;
    // The first registration of an id wins; a repeat returns before the service is told of it.
    if (!stats_.emplace(id, r).second) {
        return;
    }
    if (ps::userStats() != nullptr) {
        ps::userStats()->defineStat(apiName, static_cast<ps::StatKind>(type));
    }
}

// An unknown id is ignored. The type is not checked: on a STAT_FLOAT record this sets intValue,
// which storeStats() does not send.
void Achievements::setStatInt(s32 id, s32 value) {
    auto it = stats_.find(id);
    if (it != stats_.end()) {
        it->second.intValue = value;
        changed_ = true;
    }
}

void Achievements::setStatFloat(s32 id, float value) {
    auto it = stats_.find(id);
    if (it != stats_.end()) {
        it->second.floatValue = value;
        changed_ = true;
    }
}

void Achievements::addToStatInt(s32 id, s32 delta) {
    auto it = stats_.find(id);
    if (it != stats_.end()) {
        it->second.intValue += delta;
        changed_ = true;
    }
}

void Achievements::addToStatFloat(s32 id, float delta) {
    auto it = stats_.find(id);
    if (it != stats_.end()) {
        it->second.floatValue += delta;
        changed_ = true;
    }
}

// Keeps the raw count and length; the average comes from the service when storeStats() reads it
// back into floatValue.
void Achievements::setAvgRateStat(s32 id, float countThisSession, float sessionLength) {
    auto it = stats_.find(id);
    if (it != stats_.end()) {
        it->second.countThisSession = countThisSession;
        it->second.sessionLength = sessionLength;
        changed_ = true;
    }
}

AchievementRecord* Achievements::findAchievement(const std::string& apiName) {
    for (AchievementRecord& a : achievements_) {
        if (a.apiName == apiName) {
            return &a;
        }
    }
    return nullptr;
}

bool Achievements::unlock(const std::string& apiName, bool storeNow) {
    ps::UserStats* userStats = ps::userStats();
    if (userStats == nullptr) {
        return false;
    }
    AchievementRecord* record = findAchievement(apiName);
    // A repeat returns here even with storeNow, so it stores nothing. A name without a record
    // still goes to the service.
    if (record != nullptr && record->achieved) {
        return true;
    }
    if (!userStats->setAchievement(apiName)) {
        return false;
    }
    // Marked here so that a repeat neither sets it nor stores again.
    if (record != nullptr) {
        record->achieved = true;
    }
    changed_ = true;
    // Without storeNow, true means granted but not yet stored; changed_ leaves that to the next
    // storeStats().
    return storeNow ? storeStats() : true;
}

bool Achievements::storeStats() {
    ps::UserStats* userStats = ps::userStats();
    if (userStats == nullptr) {
        return false;
    }
    if (!changed_) {
        return true;
    }
    // Before the first read the records hold defaults, which would overwrite the user's real
    // values. Unlocked achievements are still stored below.
    if (received_) {
        for (auto& [id, stat] : stats_) {
            switch (stat.type) {
                case STAT_INT: userStats->setStat(stat.apiName, stat.intValue); break;
                case STAT_FLOAT: userStats->setStat(stat.apiName, stat.floatValue); break;
                case STAT_AVERAGE_RATE:
                    userStats->updateAvgRateStat(stat.apiName, stat.countThisSession,
                                                 stat.sessionLength);
                    userStats->getStat(stat.apiName, stat.floatValue);
                    break;
            }
        }
    }
    const bool stored = userStats->storeStats();
    // A failed store stays marked as changed, so the next call tries again.
    changed_ = !stored;
    return stored;
}

bool Achievements::requestCurrentStats() {
    ps::UserStats* userStats = ps::userStats();
    return userStats != nullptr && userStats->requestCurrentStats();
}

void Achievements::showAchievementsOverlay() {
    if (ps::friends() != nullptr) {
        ps::friends()->activateGameOverlay("Achievements");
    }
}

void Achievements::showStatsOverlay() {
    if (ps::friends() != nullptr) {
        ps::friends()->activateGameOverlay("Stats");
    }
}

bool Achievements::isOurGame(u64 gameId) const {
    return gameId == static_cast<u64>(appId_);
}

// The caller must have checked that userStats() is not null. Average-rate stats are read as
// floats.
void Achievements::readStats() {
    ps::UserStats* userStats = ps::userStats();
    for (auto& [id, stat] : stats_) {
        if (stat.type == STAT_INT) {
            userStats->getStat(stat.apiName, stat.intValue);
        } else {
            userStats->getStat(stat.apiName, stat.floatValue);
        }
    }
    for (AchievementRecord& a : achievements_) {
        userStats->getAchievement(a.apiName, a.achieved);
        a.displayName = userStats->getAchievementDisplayAttribute(a.apiName, "name");
        a.description = userStats->getAchievementDisplayAttribute(a.apiName, "desc");
    }
    // Raised before the game is called, so a storeStats() made from the callback already sends the
    // stats.
    received_ = true;
    if (onStatsReceived_) {
        onStatsReceived_();
    }
}

void Achievements::onUserStatsReceived(const ps::UserStatsReceived* record) {
    if (record == nullptr || ps::userStats() == nullptr || !isOurGame(record->gameId) ||
        record->result != ps::RESULT_OK) {
        return;
    }
    readStats();
}

void Achievements::onUserStatsStored(const ps::UserStatsStored* record) {
    // A stat that broke a constraint was reverted by the service: read back.
    if (record != nullptr && ps::userStats() != nullptr && isOurGame(record->gameId) &&
        record->result == ps::RESULT_INVALID_PARAM) {
        // This reads the whole set again and calls onStatsReceived_ once more, so that callback
        // must bear repeats.
        readStats();
    }
}

void Achievements::onUserAchievementStored(const ps::UserAchievementStored*) {}

}  // namespace kx::steam
