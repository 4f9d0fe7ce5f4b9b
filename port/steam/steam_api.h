// The store service the game talks to, run locally over files: start-up,
// callbacks, user, friends and groups, utilities, language and the stats
// and achievements of the running app.
#pragma once

#include <functional>
#include <string>

#include "core/code/types.h"

namespace port::steam {

// Result codes the service reports in its callbacks.
enum Result : kx::s32 {
    RESULT_OK = 1,
    RESULT_FAIL = 2,
    RESULT_INVALID_PARAM = 8,
};

enum CallbackId : kx::s32 {
    CALLBACK_GAME_OVERLAY_ACTIVATED = 331,
    CALLBACK_USER_STATS_RECEIVED = 1101,
    CALLBACK_USER_STATS_STORED = 1102,
    CALLBACK_USER_ACHIEVEMENT_STORED = 1103,
};

struct GameOverlayActivated {
    static constexpr kx::s32 kId = CALLBACK_GAME_OVERLAY_ACTIVATED;
    kx::u8 active = 0;
};

struct UserStatsReceived {
    static constexpr kx::s32 kId = CALLBACK_USER_STATS_RECEIVED;
    kx::u64 gameId = 0;  // the app id in the low half
    kx::s32 result = 0;
    kx::u64 steamIdUser = 0;
};

struct UserStatsStored {
    static constexpr kx::s32 kId = CALLBACK_USER_STATS_STORED;
    kx::u64 gameId = 0;
    kx::s32 result = 0;
};

struct UserAchievementStored {
    static constexpr kx::s32 kId = CALLBACK_USER_ACHIEVEMENT_STORED;
    kx::u64 gameId = 0;
    bool groupAchievement = false;
    std::string achievementName;
    kx::u32 curProgress = 0;
    kx::u32 maxProgress = 0;
};

// Starts the service over the settings and store in the user's data folder;
// false when the folder cannot be made or read.
bool init();
// The same over a folder of the caller's choice (tests).
bool initWithFolder(const std::string& folder);
// Stops the service; queued callbacks are dropped.
void shutdown();
bool isRunning();
// Delivers the callbacks queued so far, in the order they were raised.
void runCallbacks();
// The folder of the running service, ending with '/'; empty when stopped.
std::string dataFolder();

class User {
public:
    bool loggedOn() const;
    kx::u64 steamId() const;
};

class Friends {
public:
    std::string personaName() const;  // UTF-8
    kx::s32 clanCount() const;
    kx::u64 clanByIndex(kx::s32 index) const;  // 0 out of range
    // Asks the overlay for a dialog ("Achievements", "Stats"...); the local
    // overlay records the request and opens nothing.
    void activateGameOverlay(const std::string& dialog);
    void activateGameOverlayToWebPage(const std::string& url);
};

class Utils {
public:
    kx::u32 appId() const;
    bool isOverlayEnabled() const;
};

class Apps {
public:
    std::string currentGameLanguage() const;
};

enum class StatKind : kx::s32 { Int = 0, Float = 1, AvgRate = 2 };

class UserStats {
public:
    // Registers a stat or an achievement of the app; the game's schema.
    // False for an empty name or one with blanks, or a stat already
    // registered with another kind.
    bool defineStat(const std::string& name, StatKind kind);
    bool defineAchievement(const std::string& name, const std::string& displayName = {},
                           const std::string& description = {});

    // Queues a stats-received callback for the app.
    bool requestCurrentStats();
    bool getStat(const std::string& name, kx::s32& out) const;
    bool getStat(const std::string& name, float& out) const;
    bool setStat(const std::string& name, kx::s32 value);
    bool setStat(const std::string& name, float value);
    bool updateAvgRateStat(const std::string& name, float countThisSession, double sessionLength);
    bool getAchievement(const std::string& name, bool& achieved) const;
    bool setAchievement(const std::string& name);
    bool clearAchievement(const std::string& name);
    // "name", "desc" or "hidden"; empty for anything else.
    std::string getAchievementDisplayAttribute(const std::string& name,
                                               const std::string& key) const;
    // Writes the store file when something changed and queues the
    // stats-stored callback (and achievement-stored for new unlocks);
    // false when the write failed.
    bool storeStats();
};

class RemoteStorage;

// The interfaces while the service runs; null otherwise.
RemoteStorage* remoteStorage();
User* user();
Friends* friends();
Utils* utils();
Apps* apps();
UserStats* userStats();

namespace detail {
class CallbackBase {
public:
    virtual ~CallbackBase() = default;
    virtual void deliver(const void* record) = 0;
};
void registerCallback(kx::s32 id, CallbackBase* callback);
void unregisterCallback(CallbackBase* callback);
}  // namespace detail

// A handler for one kind of callback record, registered until unregistered
// or destroyed.
template <class Record>
class Callback : private detail::CallbackBase {
public:
    Callback() = default;
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() override { unregister(); }

    void bind(std::function<void(const Record&)> handler) {
        unregister();
        handler_ = std::move(handler);
        detail::registerCallback(Record::kId, this);
        registered_ = true;
    }
    void unregister() {
        if (registered_) {
            detail::unregisterCallback(this);
            registered_ = false;
        }
    }
    bool isRegistered() const { return registered_; }

private:
    void deliver(const void* record) override { handler_(*static_cast<const Record*>(record)); }

    std::function<void(const Record&)> handler_;
    bool registered_ = false;
};

}  // namespace port::steam
