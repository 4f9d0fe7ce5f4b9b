/*
 * Sends the usage report over asynchronous HTTP and checks whether the player belongs to the
 * community group. sendStats builds the path and starts a request; from then on each status
 * notification drives the next step in handleStatus until the reply is complete or fails. The
 * requests map is shared with the notification side and guarded by mutex_. A confirmed reply only
 * raises an atomic flag, which processConfirmation turns into a save on the main thread.
 * createNetwork must run first, because notifications reach only the instance held in gNetwork.
 */
#include "game/online/network_win.h"

#include <algorithm>
#include <charconv>

#include "core/code/buffer.h"
#include "core/code/crc32.h"
#include "core/fs/fs.h"
#include "core/system/build_info.h"
#include "game/cfg/game_config.h"
#include "game/loc/text_tables.h"
#include "game/online/profile_global_save.h"
#include "game/online/stats_record.h"
#include "port/steam/steam_api.h"
#include "port/win/file.h"

namespace pollimo::online {

namespace http = port::winhttp;

namespace {

// Atomic because onStatus reads it from the notification side while the create and destroy
// functions change it.
std::atomic<NetworkWin*> gNetwork{nullptr};

const std::vector<std::string> kAcceptTypes = {"text/plain", "text/html", "text/xml",
                                               "application/octet-stream"};

// Accepts plain decimal digits only, and the whole text must be used up: "123" gives 123, while
// "12x", an empty text or a number beyond 64 bits gives 0, which means no group.
u64 parseGroupId(const std::string& text) {
    u64 value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

NetworkSettings NetworkSettings::fromConfig() {
    NetworkSettings s;
    s.statsHost = cfg::getString("pemo.online.stats_host");
    s.applicationNumber = static_cast<u32>(cfg::getInteger("pemo.online.application_number"));
    s.communityGroupId = parseGroupId(cfg::getString("pemo.online.community_group_id"));
    s.language = loc::getLanguage();
    // Static, so that the pointer stored in the settings stays valid after they are copied into
    // the network object.
    static ProfileGlobalSave profileSave;
    s.globalSave = &profileSave;
    return s;
}

NetworkWin::NetworkWin(NetworkSettings settings) : settings_(std::move(settings)) {
    const std::string agent = "PollimoSteam_rev_" +
                              std::to_string(kx::system::getClientRevision()) + "." +
                              std::to_string(kx::system::getLibraryRevision());
    // A failed open still leaves a usable object: sendGet then returns false and the group check
    // works without a session.
    session_ = http::openSession(agent);
    if (!session_)
        return;
    // onStatus casts this value back to the object and drops notifications whose context is 0, so
    // without it no request would get past sending.
    http::setContext(session_, reinterpret_cast<std::uintptr_t>(this));
    http::setTimeouts(session_, {settings_.connectTimeoutMs, settings_.receiveTimeoutMs});
    http::setMaxResponseBytes(session_, kReplyCap);
    http::setStatusCallback(session_, &NetworkWin::onStatus);
}

NetworkWin::~NetworkWin() {
    if (session_) {
        // Waits for a callback that is running; closing the session then
        // cancels every transfer and joins the worker.
        http::setStatusCallback(session_, nullptr);
        http::closeHandle(session_);
    }
    // Only after the worker is joined, since a running transfer may still write into a record's
    // read buffer. The lock is not held during the close, because a callback waiting for it would
    // keep the join from ending.
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Does not look at the stored build, so a caller that wants one report per confirmed build must
// test that first. The result of the send is dropped and nothing is retried here.
void NetworkWin::sendStats() {
    if (settings_.statsHost.empty())
        return;
    const std::string path = buildStatsPath();
    if (!path.empty())
        sendGet(settings_.statsHost, path);
}

// True means the request was started, not answered. Each failure path closes the handles opened so
// far; after success handleStatus closes them.
bool NetworkWin::sendGet(const std::string& host, const std::string& path) {
    if (!session_)
        return false;
    http::HttpHandle connection = http::connect(session_, host, settings_.statsPort);
    if (!connection)
        return false;
    http::HttpHandle request = http::openRequest(connection, "GET", path, kAcceptTypes);
    if (!request) {
        http::closeHandle(connection);
        return false;
    }
    // Recorded first: the first notification may come before the send returns.
    {
        std::lock_guard lock(mutex_);
        // The new record takes its defaults, state 1 and kind 1, so a GET sent through here counts
        // as a statistics report and an "ok" reply to it confirms the build.
        PendingRequest& p = requests_[request];
        p.connection = connection;
    }
    if (http::sendRequest(request, 0))
        return true;
    {
        std::lock_guard lock(mutex_);
        requests_.erase(request);
    }
    http::closeHandle(request);
    http::closeHandle(connection);
    return false;
}

// Reads the program file once and keeps the checksum. A failure is not kept, so the next call
// tries again.
std::optional<u32> NetworkWin::executableCrc() {
    if (executableCrc_)
        return executableCrc_;
    std::string path = settings_.executablePath.empty() ? port::win::getModuleFileName()
                                                        : settings_.executablePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || !kx::fs::fileExists(path, 0))
        return std::nullopt;
    std::shared_ptr<kx::fs::File> file = kx::fs::open(path, kx::fs::openmode::read, 0);
    std::shared_ptr<kx::code::Buffer> content = file ? file->getContent() : nullptr;
    if (!content || content->getSize() < 0)
        return std::nullopt;
    executableCrc_ = kx::code::Crc32().calculate(
        static_cast<const unsigned char*>(content->getData()), content->getSize());
    return executableCrc_;
}

std::string NetworkWin::buildStatsPath() {
    const std::optional<u32> crc = executableCrc();
    if (!crc)
        return {};
    StatsFields fields;
    // The user id stays 0: the report must not name the player.
    fields.executableCrc = *crc;
    fields.revision = static_cast<u32>(kx::system::getClientRevision());
    fields.applicationNumber = settings_.applicationNumber;
    fields.language = settings_.language;
    return statsPath(fields);
}

void NetworkWin::processConfirmation() {
    // Reads and clears the flag in one step, so a confirmation arriving at the same moment is
    // either taken now or left for the next frame.
    if (!confirmed_.exchange(false))
        return;
    if (settings_.globalSave)
        settings_.globalSave->storeReportedBuild(static_cast<u32>(kx::system::getClientRevision()));
}

void NetworkWin::checkGroupMembership() {
    port::steam::User* user = port::steam::user();
    // A player who is logged off leaves the stored flag as it was, because the return comes before
    // the store.
    if (user && !user->loggedOn())
        return;
    port::steam::Friends* friends = port::steam::friends();
    if (!friends)
        return;
    bool member = false;
    // With group id 0 the loop never runs and false is stored.
    for (s32 i = 0; settings_.communityGroupId != 0 && i < friends->clanCount(); ++i) {
        if (friends->clanByIndex(i) == settings_.communityGroupId) {
            member = true;
            break;
        }
    }
    // Stored with the current slot whatever the answer, so that the global save
    // also holds the profile chosen at start.
    if (settings_.globalSave)
        settings_.globalSave->storeGroupMember(member);
}

size_t NetworkWin::pendingRequestCount() {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void NetworkWin::onStatus(http::HttpHandle handle, std::uintptr_t context, u32 status,
                          const void* info, u32 infoLength) {
    if (status == http::STATUS_HANDLE_CLOSING || context == 0)
        return;
    auto* self = reinterpret_cast<NetworkWin*>(context);
    // Compared before it is used: destroyNetwork clears gNetwork ahead of the delete, so a late
    // notification is dropped without touching the object.
    if (gNetwork.load() != self)
        return;
    self->handleStatus(handle, status, info, infoLength);
}

// Runs one step per notification: sent, receive headers, ask for data, read, ask again, until 0
// bytes are announced. For the reply "ok" that is 2 bytes announced, 2 read, then 0 announced and
// complete. The HTTP calls inside run under mutex_, which is not recursive, so they must not
// notify on this thread before they return.
void NetworkWin::handleStatus(http::HttpHandle handle, u32 status, const void* info,
                              u32 infoLength) {
    http::HttpHandle connection = nullptr;
    bool confirmed = false;
    {
        std::lock_guard lock(mutex_);
        auto it = requests_.find(handle);
        if (it == requests_.end())
            return;
        PendingRequest& p = it->second;
        bool complete = false;
        bool failed = false;
        switch (status) {
            case http::STATUS_SENDREQUEST_COMPLETE:
                p.state = 2;
                failed = !http::receiveResponse(handle);
                break;
            case http::STATUS_HEADERS_AVAILABLE:
                p.state = 3;
                failed = !http::queryDataAvailable(handle);
                break;
            case http::STATUS_DATA_AVAILABLE: {
                if (!info || infoLength < sizeof(u32)) {
                    failed = true;
                    break;
                }
                // The response never grows beyond kReplyCap, so the subtraction below cannot wrap.
                // With 2 of 8 bytes held, 6 more are accepted and 7 fail.
                const u32 n = *static_cast<const u32*>(info);
                if (n == 0) {
                    complete = true;
                } else if (n > kReplyCap - p.response.size()) {
                    failed = true;  // too long to be a confirmation
                } else {
                    p.state = 4;
                    // Kept in the record because the read finishes later; the buffer must live
                    // until STATUS_READ_COMPLETE.
                    p.readBuffer = std::make_unique<u8[]>(n);
                    failed = !http::readData(handle, p.readBuffer.get(), n);
                }
                break;
            }
            case http::STATUS_READ_COMPLETE: {
                const u32 n = std::min<u32>(infoLength, kReplyCap - p.response.size());
                if (p.readBuffer)
                    p.response.insert(p.response.end(), p.readBuffer.get(), p.readBuffer.get() + n);
                p.readBuffer.reset();
                if (infoLength == 0) {
                    complete = true;
                } else {
                    p.state = 3;
                    failed = !http::queryDataAvailable(handle);
                }
                break;
            }
            case http::STATUS_REQUEST_ERROR: failed = true; break;
            default: return;
        }
        if (!complete && !failed)
            return;
        static constexpr u8 kOk[] = {'o', 'k'};
        // The four-iterator form compares lengths too, so only the exact two bytes match; "okay",
        // "OK" or an empty reply does not.
        confirmed = complete && p.kind == 1 &&
                    std::equal(p.response.begin(), p.response.end(), kOk, kOk + 2);
        connection = p.connection;
        // Ends the life of p, which is why the connection was copied out first. Later
        // notifications for this handle find no record and return.
        requests_.erase(it);
    }
    if (confirmed)
        confirmed_.store(true);
    // Outside the lock: a close waits for nothing here, but keeps the rule.
    http::closeHandle(handle);
    http::closeHandle(connection);
}

// A second call changes nothing, even with other settings, until destroyNetwork has run. The test
// and the store are separate steps, so calls must not overlap.
void createNetwork(const NetworkSettings& settings) {
    if (gNetwork.load())
        return;
    gNetwork.store(new NetworkWin(settings));
}

void destroyNetwork() {
    NetworkWin* network = gNetwork.exchange(nullptr);
    delete network;
}

NetworkWin* getNetwork() {
    return gNetwork.load();
}

}  // namespace pollimo::online
