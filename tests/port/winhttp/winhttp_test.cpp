// Requests against a server on 127.0.0.1 that each test starts: the order
// of the notifications, errors and time-outs, the body cap, and closing
// handles and sessions while a reply is still coming.
#include "port/winhttp/winhttp.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "tests/support/http/local_http_server.h"

namespace port::winhttp {
namespace {

using kx::testing::HttpReply;
using kx::testing::LocalHttpServer;
using namespace std::chrono_literals;

// Drives one request the way the game does, from inside the callback, and
// keeps a log of what arrived.
class Client {
public:
    // The context and callback go on the session before any connection exists, and requests opened
    // later report through them. The context is this object's address, so a Client must stay in
    // place while callbacks can run. Members have their initial values before this body runs, so
    // the first notification finds a usable mutex and log.
    explicit Client(const std::string& agent = "Agent/1") : session(openSession(agent)) {
        setContext(session, reinterpret_cast<std::uintptr_t>(this));
        setStatusCallback(session, &Client::onStatus);
    }
    // The destructor body runs before the members are destroyed, so the mutex, log and buffer
    // still exist if a notification arrives during the close. Tests that close the session
    // themselves set it to null to prevent a second close here.
    ~Client() {
        if (session)
            closeHandle(session);
    }

    // True means only that the send was started; a refused connection, for example, shows up later
    // as STATUS_REQUEST_ERROR. The request member is assigned before sendRequest() because
    // handle() compares the handle of each notification with it.
    bool get(kx::u16 port, const std::string& path) {
        connection = connect(session, "127.0.0.1", port);
        request = openRequest(connection, "GET", path, {"text/plain", "text/html"});
        return request && sendRequest(request, 0);
    }
    // Waits, bounded, for the end of the reply or an error.
    bool waitDone() {
        std::unique_lock lock(mutex);
        // The predicate is tested under the lock before waiting, so an end or error that came
        // earlier is not missed. False means ten seconds passed without either.
        return changed.wait_for(lock, 10s, [&] { return done; });
    }
    bool waitFor(const std::string& entry) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return log.find(entry) != std::string::npos; });
    }
    std::string logText() {
        std::lock_guard lock(mutex);
        return log;
    }

    static void onStatus(HttpHandle h, std::uintptr_t context, kx::u32 status, const void* info,
                         kx::u32 length) {
        reinterpret_cast<Client*>(context)->handle(h, status, info, length);
    }

    HttpHandle session = nullptr;
    HttpHandle connection = nullptr;
    HttpHandle request = nullptr;
    // Tests read body and error without the lock, after waitDone() or waitFor() has taken the
    // mutex and so made the callback's writes visible.
    std::string body;
    AsyncResult error{};
    std::mutex mutex;
    std::condition_variable changed;
    std::string log;
    bool done = false;
    // readData() may fill this after it has returned, so the storage must not move while a read is
    // pending. It is resized only on STATUS_DATA_AVAILABLE, before the next read is issued.
    std::vector<char> buffer;

private:
    // Each notification issues the next call: receiveResponse(), then queryDataAvailable(), then
    // readData() and queryDataAvailable() in turn until the count is 0 or an error arrives. The
    // calls are made with a non-recursive mutex held, so their notifications must not be delivered
    // from inside them on the same thread.
    void handle(HttpHandle h, kx::u32 status, const void* info, kx::u32 length) {
        std::lock_guard lock(mutex);
        EXPECT_EQ(h, request);
        switch (status) {
            case STATUS_SENDREQUEST_COMPLETE:
                log += "sent;";
                receiveResponse(h);
                break;
            case STATUS_HEADERS_AVAILABLE:
                log += "headers;";
                queryDataAvailable(h);
                break;
            case STATUS_DATA_AVAILABLE: {
                const kx::u32 n = *static_cast<const kx::u32*>(info);
                EXPECT_EQ(length, sizeof(kx::u32));
                if (n == 0) {
                    log += "end;";
                    done = true;
                } else {
                    log += "data;";
                    buffer.assign(n, 0);
                    readData(h, buffer.data(), n);
                }
                break;
            }
            case STATUS_READ_COMPLETE:
                log += "read;";
                EXPECT_EQ(info, buffer.data());
                body.append(static_cast<const char*>(info), length);
                queryDataAvailable(h);
                break;
            case STATUS_REQUEST_ERROR:
                log += "error;";
                error = *static_cast<const AsyncResult*>(info);
                done = true;
                break;
            case STATUS_HANDLE_CLOSING: log += "closing;"; break;
            default: log += "other;";
        }
        changed.notify_all();
    }
};

TEST(WinHttp, DeliversAReplyInOrderAndClosesLast) {
    LocalHttpServer server([](const std::string&) { return HttpReply::body("hello world"); });
    ASSERT_TRUE(server.ready());
    Client client;
    ASSERT_TRUE(client.get(server.port(), "/app/?data=ab12"));
    ASSERT_TRUE(client.waitDone());
    EXPECT_EQ(client.body, "hello world");
    EXPECT_EQ(client.logText(), "sent;headers;data;read;end;");
    ASSERT_EQ(server.requestCount(), 1);
    const std::string head = server.requests()[0];
    EXPECT_EQ(head.rfind("GET /app/?data=ab12 HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("User-Agent: Agent/1\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Accept: text/plain, text/html"), std::string::npos) << head;

    EXPECT_TRUE(closeHandle(client.request));
    ASSERT_TRUE(client.waitFor("closing;"));
    EXPECT_FALSE(closeHandle(client.request));  // gone
    EXPECT_TRUE(closeHandle(client.connection));
    EXPECT_EQ(client.logText(), "sent;headers;data;read;end;closing;");
}

TEST(WinHttp, JoinsABodyThatArrivesInPieces) {
    LocalHttpServer server([](const std::string&) {
        HttpReply r;
        // The empty piece must not be taken for the end of the body, as "!" still follows it.
        r.chunks = {"o", "k", "", "!"};
        r.pauseMs = 30;
        r.sendLength = false;  // the close ends the body
        return r;
    });
    ASSERT_TRUE(server.ready());
    Client client;
    ASSERT_TRUE(client.get(server.port(), "/"));
    ASSERT_TRUE(client.waitDone());
    EXPECT_EQ(client.body, "ok!");
    // The full log is not compared, because the number of data and read pairs depends on how the
    // pieces arrive.
    EXPECT_EQ(client.logText().find("error;"), std::string::npos);
}

TEST(WinHttp, ReportsFailuresAsRequestErrors) {
    struct Case {
        const char* name;
        HttpReply reply;
        bool serverDown;
        Api api;
        Error error;
    };
    HttpReply silent;
    silent.silent = true;
    HttpReply dropped;
    dropped.dropConnection = true;
    HttpReply huge = HttpReply::body(std::string(10 << 20, 'x'));
    HttpReply stalled;
    stalled.chunks = {"o"};
    stalled.sendLength = false;
    stalled.hang = true;
    const Case cases[] = {
        {"nothing listens", {}, true, API_SEND_REQUEST, ERROR_CANNOT_CONNECT},
        {"no reply at all", silent, false, API_SEND_REQUEST, ERROR_TIMEOUT},
        {"closed without reply", dropped, false, API_SEND_REQUEST, ERROR_CONNECTION_ERROR},
        {"10 MB body", huge, false, API_QUERY_DATA_AVAILABLE, ERROR_RESPONSE_TOO_LARGE},
        {"stalls mid-body", stalled, false, API_QUERY_DATA_AVAILABLE, ERROR_TIMEOUT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server([&](const std::string&) { return c.reply; });
        ASSERT_TRUE(server.ready());
        // Declared after the server, so it is destroyed first: the session closes while the server
        // still exists.
        Client client;
        // Short time-outs make the silent and stalled cases fail before waitDone() gives up. The
        // 16-byte cap is far below the 10,485,760 bytes of the large body.
        ASSERT_TRUE(setTimeouts(client.session, {2000, 300}));
        ASSERT_TRUE(setMaxResponseBytes(client.session, 16));
        ASSERT_TRUE(client.get(c.serverDown ? LocalHttpServer::closedPort() : server.port(), "/"));
        ASSERT_TRUE(client.waitDone());
        // A server that gives no reply is reported against the send, while a failure in the body
        // is reported against queryDataAvailable().
        EXPECT_EQ(client.error.api, c.api);
        EXPECT_EQ(client.error.error, c.error);
        EXPECT_LE(client.body.size(), 16u);
    }
}

TEST(WinHttp, ClosingARequestCancelsItsTransfer) {
    LocalHttpServer server([](const std::string&) {
        HttpReply r;
        r.chunks = {"partial"};
        r.hang = true;
        return r;
    });
    ASSERT_TRUE(server.ready());
    Client client;
    ASSERT_TRUE(client.get(server.port(), "/"));
    // handle() logs the read and calls queryDataAvailable() under one lock, so once this wait
    // succeeds that query has been issued, and the hanging reply leaves it open.
    ASSERT_TRUE(client.waitFor("read;"));
    // The callback never runs again for this request once the close returns,
    // except for its closing notice.
    ASSERT_TRUE(closeHandle(client.request));
    ASSERT_TRUE(client.waitFor("closing;"));
    const std::string log = client.logText();
    // The last eight characters are exactly the length of "closing;", so nothing may be logged
    // after it.
    EXPECT_EQ(log.substr(log.size() - 8), "closing;");
    EXPECT_FALSE(queryDataAvailable(client.request));
    EXPECT_EQ(client.body, "partial");
}

TEST(WinHttp, ClosingTheSessionStopsEverythingInFlight) {
    LocalHttpServer server([](const std::string&) {
        HttpReply r;
        r.silent = true;
        return r;
    });
    ASSERT_TRUE(server.ready());
    Client client;
    ASSERT_TRUE(client.get(server.port(), "/"));
    ASSERT_TRUE(server.waitForRequests(1));
    // Joins the worker while the server still holds the reply back; the
    // open request and connection are freed with it, and nothing is delivered.
    EXPECT_TRUE(closeHandle(client.session));
    client.session = nullptr;
    // Neither "sent;" nor "closing;" may appear, although the server has received the request.
    EXPECT_EQ(client.logText(), "");
}

TEST(WinHttp, RemovedCallbackIsNotCalledAgain) {
    LocalHttpServer server([](const std::string&) { return HttpReply::body("ok"); });
    ASSERT_TRUE(server.ready());
    Client client;
    ASSERT_TRUE(setStatusCallback(client.session, nullptr));
    ASSERT_TRUE(client.get(server.port(), "/"));
    // With no callback the log stays empty, so the server's count is the only sign that the
    // request went out.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(closeHandle(client.request));
    EXPECT_TRUE(closeHandle(client.session));
    client.session = nullptr;
    EXPECT_EQ(client.logText(), "");
}

TEST(WinHttp, RefusesBadArgumentsAndHandles) {
    HttpHandle session = openSession("Agent/1");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(connect(session, "", 80), nullptr);
    EXPECT_EQ(connect(session, "host/path", 80), nullptr);
    EXPECT_EQ(connect(session, "host name", 80), nullptr);
    EXPECT_EQ(connect(session, "127.0.0.1", 0), nullptr);
    HttpHandle c = connect(session, "127.0.0.1", 80);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(connect(c, "127.0.0.1", 80), nullptr);  // not a session
    EXPECT_EQ(openRequest(c, "POST", "/", {}), nullptr);
    EXPECT_EQ(openRequest(c, "GET", "no-slash", {}), nullptr);
    EXPECT_EQ(openRequest(c, "GET", "/a b", {}), nullptr);
    // A line break in the path or an accept type would end its line of the request head and start
    // another, so both are refused.
    EXPECT_EQ(openRequest(c, "GET", "/a\r\nX: y", {}), nullptr);
    EXPECT_EQ(openRequest(c, "GET", "/", {"text/plain\r\nX: y"}), nullptr);
    HttpHandle r = openRequest(c, "GET", "/", {});
    ASSERT_NE(r, nullptr);
    // Nothing before the send; the callback-driven calls need a sent request.
    EXPECT_FALSE(receiveResponse(r));
    char b[4];
    EXPECT_FALSE(readData(r, b, sizeof(b)));
    EXPECT_FALSE(sendRequest(c, 0));
    EXPECT_FALSE(setTimeouts(session, {0, 100}));
    EXPECT_FALSE(setTimeouts(c, {100, 100}));
    EXPECT_TRUE(closeHandle(r));
    EXPECT_FALSE(sendRequest(r, 0));
    EXPECT_TRUE(closeHandle(c));
    EXPECT_FALSE(closeHandle(c));
    EXPECT_FALSE(closeHandle(nullptr));
    EXPECT_TRUE(closeHandle(session));
    EXPECT_FALSE(closeHandle(session));
}

}  // namespace
}  // namespace port::winhttp
