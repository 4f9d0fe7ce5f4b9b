// A small HTTP server on 127.0.0.1 for tests: one connection at a time,
// each answered by the test's handler with a scripted reply. It serves a
// bounded number of connections and stops by itself after its lifetime.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/code/types.h"

namespace kx::testing {

struct HttpReply {
    std::string status = "200 OK";
    std::vector<std::string> chunks;  // the body, written piece by piece
    s32 pauseMs = 0;                  // before each chunk after the first
    bool sendLength = true;           // Content-Length of all chunks, else close ends the body
    bool hang = false;                // after the chunks, hold the connection until stopped
    bool dropConnection = false;      // close at once without a byte
    bool silent = false;              // hold the connection without a byte until stopped

    static HttpReply body(std::string text) {
        HttpReply r;
        r.chunks.push_back(std::move(text));
        return r;
    }
};

class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const std::string& requestHead)>;

    explicit LocalHttpServer(Handler handler,
                             std::chrono::milliseconds lifetime = std::chrono::seconds(20));
    ~LocalHttpServer();  // stops at once, cutting any reply short
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ready() const { return port_ != 0; }
    u16 port() const { return port_; }
    // The request heads received so far (request line and header lines).
    std::vector<std::string> requests() const;
    s32 requestCount() const;
    // Blocks until `count` requests have arrived or the wait ends; bounded.
    bool waitForRequests(s32 count, std::chrono::milliseconds wait = std::chrono::seconds(10));

    // A port on 127.0.0.1 where nothing listens (just bound, then closed).
    static u16 closedPort();

private:
    void run();
    void serve(int client);
    // Sleeps up to ms, or less when the server stops; false once stopping.
    bool pause(s32 ms);
    s32 remainingMs() const;
    bool writeAll(int client, const std::string& bytes);

    Handler handler_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    u16 port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace kx::testing
