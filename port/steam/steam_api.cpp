#include "port/steam/steam_api.h"

#include <algorithm>
#include <chrono>
#include <variant>
#include <vector>

#include "port/steam/local_file.h"
#include "port/steam/service.h"
#include "port/steam/service_hooks.h"
#include "port/steam/user_folder.h"

namespace port::steam {

namespace {

constexpr size_t kMaxStoreBytes = 1024 * 1024;
constexpr size_t kMaxSettingsBytes = 64 * 1024;

using Record =
    std::variant<GameOverlayActivated, UserStatsReceived, UserStatsStored, UserAchievementStored>;

struct Registration {
    kx::s32 id;
    detail::CallbackBase* callback;
};

struct CallbackRegistry {
    std::vector<Registration> registrations;
    std::vector<Record> queue;
};

// Never destroyed: callbacks owned by other statics unregister during exit.
CallbackRegistry& registry() {
    static CallbackRegistry* r = new CallbackRegistry;
    return *r;
}

User gUser;
Friends gFriends;
Utils gUtils;
Apps gApps;
UserStats gUserStats;

std::vector<std::string>& overlayLog() {
    static std::vector<std::string> log;
    return log;
}

template <class R>
void queue(R record) {
    if (service().running) {
        registry().queue.emplace_back(std::move(record));
    }
}

kx::u64 gameId() {
    return service().settings.appId;
}

kx::u64 unixTime() {
    return static_cast<kx::u64>(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count());
}

bool canUseStats() {
    return service().running && service().settings.loggedOn;
}

// Sets a defined stat of that kind; the store only becomes dirty when the value changes.
template <class T>
bool setStatField(const std::string& name, StatKind kind, T StatValue::*field, T value) {
    StatValue* v = canUseStats() ? service().stats.stat(name) : nullptr;
    if (v == nullptr || v->kind != kind) {
        return false;
    }
    if (v->*field != value) {
        v->*field = value;
        service().stats.markDirty();
    }
    return true;
}

}  // namespace

Service& service() {
    static Service s;
    return s;
}

std::string Service::storePath() const {
    return folder + "store_stats.txt";
}

bool initWithFolder(const std::string& folder) {
    Service& s = service();
    if (s.running) {
        return true;
    }
    if (folder.empty() || !ensureFolder(folder)) {
        return false;
    }
    s = Service{};
    s.folder = folder.back() == '/' ? folder : folder + "/";
    s.settings = defaultSettings();
    std::string text;
    if (readWholeFile(s.folder + "store_service.txt", kMaxSettingsBytes, text)) {
        parseSettings(text, s.settings);
    }
    if (readWholeFile(s.storePath(), kMaxStoreBytes, text)) {
        s.stats.parse(text);
    }
    s.remote = std::make_shared<FolderRemoteStorage>(s.folder + "remote");
    s.running = true;
    s.lastFolder = s.folder;
    return true;
}

bool init() {
    return initWithFolder(defaultDataFolder());
}

void shutdown() {
    Service& s = service();
    const std::string last = s.lastFolder;
    s = Service{};
    s.lastFolder = last;
    registry().queue.clear();
}

bool isRunning() {
    return service().running;
}

std::string dataFolder() {
    return service().running ? service().folder : std::string();
}

void runCallbacks() {
    if (!service().running) {
        return;
    }
    // Only what was raised before this call: handlers that raise more see
    // it at the next call.
    std::vector<Record> pending;
    pending.swap(registry().queue);
    for (const Record& record : pending) {
        std::visit(
            [](const auto& r) {
                using R = std::decay_t<decltype(r)>;
                const std::vector<Registration> snapshot = registry().registrations;
                for (const Registration& reg : snapshot) {
                    if (reg.id != R::kId)
                        continue;
                    const auto& live = registry().registrations;
                    const bool still = std::any_of(
                        live.begin(), live.end(),
                        [&](const Registration& l) { return l.callback == reg.callback; });
                    if (still)
                        reg.callback->deliver(&r);
                }
            },
            record);
    }
}

namespace detail {

void registerCallback(kx::s32 id, CallbackBase* callback) {
    registry().registrations.push_back(Registration{id, callback});
}

void unregisterCallback(CallbackBase* callback) {
    auto& regs = registry().registrations;
    regs.erase(std::remove_if(regs.begin(), regs.end(),
                              [&](const Registration& r) { return r.callback == callback; }),
               regs.end());
}

}  // namespace detail

RemoteStorage* remoteStorage() {
    return service().running ? service().remote.get() : nullptr;
}
User* user() {
    return service().running ? &gUser : nullptr;
}
Friends* friends() {
    return service().running ? &gFriends : nullptr;
}
Utils* utils() {
    return service().running ? &gUtils : nullptr;
}
Apps* apps() {
    return service().running ? &gApps : nullptr;
}
UserStats* userStats() {
    return service().running ? &gUserStats : nullptr;
}

bool User::loggedOn() const {
    return service().settings.loggedOn;
}

kx::u64 User::steamId() const {
    return service().settings.userId;
}

std::string Friends::personaName() const {
    return service().settings.personaName;
}

kx::s32 Friends::clanCount() const {
    return static_cast<kx::s32>(service().settings.groups.size());
}

kx::u64 Friends::clanByIndex(kx::s32 index) const {
    const auto& groups = service().settings.groups;
    return index >= 0 && static_cast<size_t>(index) < groups.size() ? groups[index] : 0;
}

void Friends::activateGameOverlay(const std::string& dialog) {
    overlayLog().push_back(dialog);
}

void Friends::activateGameOverlayToWebPage(const std::string& url) {
    overlayLog().push_back(url);
}

kx::u32 Utils::appId() const {
    return service().settings.appId;
}

bool Utils::isOverlayEnabled() const {
    return service().overlayEnabled;
}

std::string Apps::currentGameLanguage() const {
    return service().settings.language;
}

bool UserStats::defineStat(const std::string& name, StatKind kind) {
    return service().stats.defineStat(name, kind);
}

bool UserStats::defineAchievement(const std::string& name, const std::string& displayName,
                                  const std::string& description) {
    return service().stats.defineAchievement(name, displayName, description);
}

bool UserStats::requestCurrentStats() {
    if (!canUseStats()) {
        return false;
    }
    const Settings& s = service().settings;
    queue(UserStatsReceived{gameId(), RESULT_OK, s.userId});
    return true;
}

bool UserStats::getStat(const std::string& name, kx::s32& out) const {
    const StatValue* v = service().stats.stat(name);
    if (v == nullptr || v->kind != StatKind::Int) {
        return false;
    }
    out = v->intValue;
    return true;
}

bool UserStats::getStat(const std::string& name, float& out) const {
    const StatValue* v = service().stats.stat(name);
    if (v == nullptr || v->kind == StatKind::Int) {
        return false;
    }
    out = v->floatValue;
    return true;
}

bool UserStats::setStat(const std::string& name, kx::s32 value) {
    return setStatField(name, StatKind::Int, &StatValue::intValue, value);
}

bool UserStats::setStat(const std::string& name, float value) {
    return setStatField(name, StatKind::Float, &StatValue::floatValue, value);
}

bool UserStats::updateAvgRateStat(const std::string& name, float countThisSession,
                                  double sessionLength) {
    StatValue* v = canUseStats() ? service().stats.stat(name) : nullptr;
    if (v == nullptr || v->kind != StatKind::AvgRate || !(sessionLength > 0.0)) {
        return false;
    }
    v->rateCount += countThisSession;
    v->rateSeconds += sessionLength;
    v->floatValue = static_cast<float>(v->rateCount / v->rateSeconds);
    service().stats.markDirty();
    return true;
}

bool UserStats::getAchievement(const std::string& name, bool& achieved) const {
    const AchievementValue* a = service().stats.achievement(name);
    if (a == nullptr) {
        return false;
    }
    achieved = a->achieved;
    return true;
}

bool UserStats::setAchievement(const std::string& name) {
    if (!canUseStats() || service().stats.achievement(name) == nullptr) {
        return false;
    }
    service().stats.unlock(name, unixTime());
    return true;
}

bool UserStats::clearAchievement(const std::string& name) {
    if (!canUseStats() || service().stats.achievement(name) == nullptr) {
        return false;
    }
    service().stats.clear(name);
    return true;
}

std::string UserStats::getAchievementDisplayAttribute(const std::string& name,
                                                      const std::string& key) const {
    const AchievementInfo* info = service().stats.achievementInfo(name);
    if (info == nullptr) {
        return {};
    }
    if (key == "name")
        return info->displayName;
    if (key == "desc")
        return info->description;
    if (key == "hidden")
        return "0";
    return {};
}

bool UserStats::storeStats() {
    if (!canUseStats()) {
        return false;
    }
    Service& s = service();
    bool ok = true;
    if (s.stats.dirty()) {
        ok = writeFileAtomically(s.storePath(), s.stats.serialise());
        if (ok) {
            s.stats.markClean();
            ++s.storeWrites;
        }
    }
    queue(UserStatsStored{gameId(), ok ? RESULT_OK : RESULT_FAIL});
    if (ok) {
        for (std::string& name : s.stats.takeNewUnlocks()) {
            UserAchievementStored r;
            r.gameId = gameId();
            r.achievementName = std::move(name);
            queue(std::move(r));
        }
    }
    return ok;
}

namespace hooks {

void fireOverlay(bool shown) {
    queue(GameOverlayActivated{static_cast<kx::u8>(shown ? 1 : 0)});
}

void setOverlayEnabled(bool enabled) {
    service().overlayEnabled = enabled;
}

void setLoggedOn(bool loggedOn) {
    service().settings.loggedOn = loggedOn;
}

const std::vector<std::string>& overlayRequests() {
    return overlayLog();
}

void clearOverlayRequests() {
    overlayLog().clear();
}

}  // namespace hooks

}  // namespace port::steam
