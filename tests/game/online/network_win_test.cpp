// The usage report against a server on 127.0.0.1 that each test starts, and
// the group check over the local store service.
#include "game/online/network_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "core/fs/windows_file_system.h"
#include "core/system/build_info.h"
#include "port/steam/service_hooks.h"
#include "port/steam/steam_api.h"
#include "tests/support/fs/temp_folder.h"
#include "tests/support/http/local_http_server.h"

namespace pollimo::online {
namespace {

using kx::testing::HttpReply;
using kx::testing::LocalHttpServer;
using namespace std::chrono_literals;

// Runs the network object against a local server and a local store service, and judges it by what
// it writes through GlobalSaveStore. The fake store keeps both values in memory and counts writes,
// so writing an equal value again still shows. The fixture prepares the settings; a test adjusts
// port, host or group before createNetwork, then reaches the object through getNetwork(). A report
// goes through sendStats, a wait until no request is pending, and processConfirmation before the
// store is examined.
class FakeGlobalSave : public GlobalSaveStore {
public:
    u32 reportedBuild() const override { return build; }
    bool groupMember() const override { return member; }
    bool storeReportedBuild(u32 b) override {
        build = b;
        ++writes;
        return true;
    }
    bool storeGroupMember(bool m) override {
        member = m;
        ++writes;
        return true;
    }
    u32 build = 0;
    bool member = false;
    s32 writes = 0;
};

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests expect this number in the store, in the user agent and, as hex 00001623, in
        // the record.
        kx::system::setBuildInfo(5667, "test");
        fileSystem = kx::fs::WindowsFileSystem::create(0);
        folder.writeFile("program", "a stand-in for the running program");
        settings.statsHost = "127.0.0.1";
        settings.language = "en";
        settings.applicationNumber = 7;
        settings.executablePath = folder.path() + "/program";
        // Short enough that silent and stalled replies end well inside the 10 s that waitIdle
        // allows.
        settings.receiveTimeoutMs = 300;
        // The network object gets a pointer to the fixture's store, so it must be destroyed before
        // the fixture. Tests reset the store by assignment, which keeps this address valid.
        settings.globalSave = &save;
    }
    void TearDown() override {
        // Also runs after a test has already destroyed the object, so a second call has to be
        // accepted. It covers tests that an ASSERT ended early.
        destroyNetwork();
        port::steam::shutdown();
    }

    // Sends the report to a server answering with `reply` and waits, bounded,
    // until the request is over; then runs a few frames.
    void report(const HttpReply& reply) {
        LocalHttpServer server([&](const std::string& head) {
            heads.push_back(head);
            return reply;
        });
        ASSERT_TRUE(server.ready());
        settings.statsPort = server.port();
        createNetwork(settings);
        getNetwork()->sendStats();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(server.waitForRequests(1));
        waitIdle();
        // More than one frame, so a confirmation that was handled twice would show as a second
        // write.
        for (int frame = 0; frame < 3; ++frame)
            getNetwork()->processConfirmation();
        destroyNetwork();
    }
    void waitIdle() {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (getNetwork()->pendingRequestCount() > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
        // The loop also ends at its deadline, so this check is what turns a stuck request into a
        // failure.
        EXPECT_EQ(getNetwork()->pendingRequestCount(), 0u);
    }

    std::shared_ptr<kx::fs::FileSystem> fileSystem;
    kx::testing::TempFolder folder;
    FakeGlobalSave save;
    NetworkSettings settings;
    // Grows with each request and is not cleared between reports in the same test.
    std::vector<std::string> heads;
};

TEST_F(NetworkTest, OnlyAnExactOkIsRecordedAndOnlyOnce) {
    // The pause separates the two bytes on the wire, so the reply has to be joined before it is
    // compared.
    HttpReply twoChunks;
    twoChunks.chunks = {"o", "k"};
    twoChunks.pauseMs = 30;
    HttpReply notFound = HttpReply::body("nope");
    notFound.status = "404 Not Found";
    const struct {
        const char* name;
        HttpReply reply;
        s32 writes;
    } cases[] = {
        {"ok", HttpReply::body("ok"), 1},           {"o then k", twoChunks, 1},
        {"line break", HttpReply::body("ok\n"), 0}, {"capitals", HttpReply::body("OK"), 0},
        {"longer", HttpReply::body("okay"), 0},     {"empty", HttpReply::body(""), 0},
        {"half", HttpReply::body("o"), 0},          {"not found", notFound, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from build 0 and no writes, so an earlier accepted reply cannot satisfy
        // a later one.
        save = {};
        report(c.reply);
        EXPECT_EQ(save.writes, c.writes);
        EXPECT_EQ(save.build, c.writes ? 5667u : 0u);
    }
}

TEST_F(NetworkTest, TheRequestCarriesTheReportAndTheAgent) {
    report(HttpReply::body("ok"));
    ASSERT_EQ(heads.size(), 1u);
    const std::string& head = heads[0];
    const std::string start = "GET /app_stats/?data=";
    ASSERT_EQ(head.rfind(start, 0), 0u) << head;
    // The data runs up to the space that ends the request target.
    const std::string data = head.substr(start.size(), head.find(' ', start.size()) - start.size());
    // 64 fixed characters, 2 for the language "en" and 8 checksum digits make 74.
    EXPECT_EQ(data.size(), 64u + 2u + 8u);
    EXPECT_NE(head.find("User-Agent: PollimoSteam_rev_5667."), std::string::npos) << head;
    // The woven text without its checksum digits: no user id, no region.
    std::string record;
    for (size_t i = 0; i < data.size(); ++i) {
        // Skips positions 4, 13, 22 and so on up to 67, eight in all.
        if (!(i >= 4 && i <= 67 && (i - 4) % 9 == 0))
            record += data[i];
    }
    EXPECT_EQ(record.substr(0, 24), std::string(24, '0'));
    // Characters 24 to 31 hold the executable's checksum and are left out of the comparison. Then
    // come 5667 and 7 in hex and two fields of all f.
    EXPECT_EQ(record.substr(32, 32), "0000162300000007ffffffffffffffff");
    EXPECT_EQ(record.substr(64), "en");
}

TEST_F(NetworkTest, FailedRequestsRecordNothingAndFreeTheirRecord) {
    HttpReply silent;
    silent.silent = true;
    HttpReply dropped;
    dropped.dropConnection = true;
    HttpReply stalled;
    // One byte arrives, then nothing more and no length, so the time-out must also work after the
    // reply has begun.
    stalled.chunks = {"o"};
    stalled.sendLength = false;
    stalled.hang = true;
    const struct {
        const char* name;
        HttpReply reply;
    } cases[] = {
        {"time-out", silent},
        {"dropped", dropped},
        {"stalled after a byte", stalled},
        {"10 MB", HttpReply::body(std::string(10 << 20, 'o'))},
        {"ok padded to 10 MB", HttpReply::body("ok" + std::string(10 << 20, ' '))},
    };
    // The last case starts with a valid "ok", so looking at the first two bytes alone would
    // wrongly record it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save = {};
        report(c.reply);
        EXPECT_EQ(save.writes, 0);
    }
}

TEST_F(NetworkTest, NoServerListening) {
    // report() cannot be used here, since it waits for a request to reach a server.
    settings.statsPort = LocalHttpServer::closedPort();
    createNetwork(settings);
    getNetwork()->sendStats();
    waitIdle();
    getNetwork()->processConfirmation();
    EXPECT_EQ(save.writes, 0);
}

TEST_F(NetworkTest, NothingIsSentWithoutAHostOrAReadableProgram) {
    LocalHttpServer server([](const std::string&) { return HttpReply::body("ok"); });
    ASSERT_TRUE(server.ready());
    settings.statsPort = server.port();
    for (const bool emptyHost : {true, false}) {
        NetworkSettings s = settings;
        if (emptyHost)
            s.statsHost.clear();
        else
            s.executablePath = folder.path() + "/missing";
        createNetwork(s);
        getNetwork()->sendStats();
        // Checked straight after sendStats with no wait: the refusal has to come before a request
        // is started.
        EXPECT_EQ(getNetwork()->pendingRequestCount(), 0u);
        destroyNetwork();
    }
    // The server is listening and reachable throughout, so zero covers both passes.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(NetworkTest, DestroyedDuringASlowReply) {
    LocalHttpServer server([](const std::string&) {
        HttpReply r;
        r.chunks = {"o", "k"};
        r.pauseMs = 60000;
        return r;
    });
    ASSERT_TRUE(server.ready());
    settings.statsPort = server.port();
    // Pause and time-out are both a minute, so neither can end the transfer before destroyNetwork
    // does.
    settings.receiveTimeoutMs = 60000;
    createNetwork(settings);
    getNetwork()->sendStats();
    // The request must have arrived, or the object might be destroyed before the transfer is under
    // way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(getNetwork()->pendingRequestCount(), 1u);
    // Cancels the transfer and joins the worker without waiting for the server.
    destroyNetwork();
    EXPECT_EQ(getNetwork(), nullptr);
    EXPECT_EQ(save.writes, 0);
}

TEST_F(NetworkTest, NoConfirmationWritesNothingFrameAfterFrame) {
    // sendStats is not called, so 60 frames pass with nothing to confirm.
    createNetwork(settings);
    for (int frame = 0; frame < 60; ++frame)
        getNetwork()->processConfirmation();
    EXPECT_EQ(save.writes, 0);
}

// Each answer is written with the current slot, so the global save holds both.
TEST_F(NetworkTest, GroupCheckStoresItsAnswerWheneverTheServiceGivesOne) {
    constexpr u64 kGroup = 103582791429521500ull;
    const struct {
        const char* name;
        const char* serviceSettings;  // null: the service is not running
        u64 configured;
        bool before;
        bool after;
        // Counts answers, not changes: "still a member" writes once although the flag stays true.
        // With group 0 the answer is false even though the service lists 0.
        s32 writes;
    } cases[] = {
        {"joined", "groups = 5, 103582791429521500\n", kGroup, false, true, 1},
        {"still a member", "groups = 103582791429521500\n", kGroup, true, true, 1},
        {"left", "groups = 5\n", kGroup, true, false, 1},
        {"never a member", "", kGroup, false, false, 1},
        {"no group configured", "groups = 0\n", 0, true, false, 1},
        {"logged off keeps the flag", "logged_on = false\ngroups = 5\n", kGroup, true, true, 0},
        {"no service keeps the flag", nullptr, kGroup, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kx::testing::TempFolder service;
        // With null settings the service stays down, because the previous case ended with a
        // shutdown.
        if (c.serviceSettings) {
            service.writeFile("store_service.txt", c.serviceSettings);
            ASSERT_TRUE(port::steam::initWithFolder(service.path() + "/"));
        }
        save = {};
        // Set directly, so preparing the old flag does not count as a write.
        save.member = c.before;
        settings.communityGroupId = c.configured;
        createNetwork(settings);
        getNetwork()->checkGroupMembership();
        // The answer is expected as soon as the check returns, without processConfirmation.
        EXPECT_EQ(save.member, c.after);
        EXPECT_EQ(save.writes, c.writes);
        destroyNetwork();
        port::steam::shutdown();
    }
}

}  // namespace
}  // namespace pollimo::online
