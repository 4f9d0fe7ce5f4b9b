// The online object over the HTTP layer and the store service: one usage
// report per start while the build is unconfirmed, and the group check.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/common/types.h"
#include "game/online/global_save_store.h"
#include "game/online/network.h"
#include "port/winhttp/winhttp.h"

namespace pollimo::online {

struct NetworkSettings {
    std::string statsHost;  // empty: no report is ever sent
    u16 statsPort = 80;
    u32 applicationNumber = 0;
    u64 communityGroupId = 0;    // 0: no group
    std::string language;        // the text tables' language code
    std::string executablePath;  // empty: the running program
    s32 connectTimeoutMs = 60000;
    s32 receiveTimeoutMs = 30000;
    GlobalSaveStore* globalSave = nullptr;  // not owned; null keeps nothing

    // Host, number and group from the game config, the game's language and
    // the global save of SaveData.
    static NetworkSettings fromConfig();
};

// One request in flight.
struct PendingRequest {
    port::winhttp::HttpHandle connection = nullptr;
    s32 state = 1;  // 1 sent, 2 receiving headers, 3 waiting for data, 4 reading
    std::vector<u8> response;
    std::unique_ptr<u8[]> readBuffer;
    s32 kind = 1;  // 1 statistics report
};

class NetworkWin : public Network {
public:
    // The longest reply kept: "ok" and a little more, so that longer ones
    // are told apart without holding them.
    static constexpr u32 kReplyCap = 8;

    explicit NetworkWin(NetworkSettings settings);
    ~NetworkWin() override;
    NetworkWin(const NetworkWin&) = delete;
    NetworkWin& operator=(const NetworkWin&) = delete;

    void sendStats() override;
    void checkGroupMembership() override;
    bool sendGet(const std::string& host, const std::string& path);
    // Empty when the program cannot be read or the record is too long.
    std::string buildStatsPath();
    // Main thread, once a frame: records a build the server confirmed.
    void processConfirmation();

    bool hasSession() const { return session_ != nullptr; }
    size_t pendingRequestCount();

private:
    static void onStatus(port::winhttp::HttpHandle handle, std::uintptr_t context, u32 status,
                         const void* info, u32 infoLength);
    void handleStatus(port::winhttp::HttpHandle handle, u32 status, const void* info,
                      u32 infoLength);
    std::optional<u32> executableCrc();

    NetworkSettings settings_;
    port::winhttp::HttpHandle session_ = nullptr;
    std::mutex mutex_;  // guards requests_ and every record in it
    std::map<port::winhttp::HttpHandle, PendingRequest> requests_;
    std::atomic<bool> confirmed_{false};
    std::optional<u32> executableCrc_;
};

// The process-wide instance: made once, cleared before it is destroyed.
void createNetwork(const NetworkSettings& settings);
void destroyNetwork();
NetworkWin* getNetwork();

}  // namespace pollimo::online
