// The session behind the handles: its worker thread runs the transfers of
// all its requests on one curl multi handle and turns their progress into
// notifications, one request's in the order the caller asked for them.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "port/winhttp/winhttp.h"

namespace port::winhttp {

class Session;

class Handle {
public:
    enum class Kind { Session, Connection, Request };
    Handle(Kind kind, Session* session, std::uintptr_t context)
        : kind(kind), session(session), context(context) {}
    virtual ~Handle() = default;

    const Kind kind;
    Session* const session;
    std::atomic<std::uintptr_t> context;
    bool open = true;  // under the session's lock; cleared by the close
};

// Every live handle, so that a closed or unknown one is refused without
// being touched.
namespace registry {
void add(Handle* handle);
void remove(Handle* handle);
// The handle's session when it is live and of that kind; null otherwise.
Session* find(const void* handle, Handle::Kind kind);
// Runs f on a live handle while it cannot be freed; false when not live.
bool with(const void* handle, void (*f)(Handle&, std::uintptr_t), std::uintptr_t value);
}  // namespace registry

class Session : public Handle {
public:
    static std::unique_ptr<Session> create(const std::string& userAgent);
    ~Session() override;  // stops and joins the worker

    void setTimeouts(const Timeouts& timeouts);
    void setMaxResponseBytes(kx::u32 bytes);
    bool setStatusCallback(StatusCallback callback);

    HttpHandle connect(const std::string& host, kx::u16 port);
    HttpHandle openRequest(HttpHandle connection, const std::string& verb, const std::string& path,
                           const std::vector<std::string>& acceptTypes);
    bool sendRequest(HttpHandle request, std::uintptr_t context);
    bool receiveResponse(HttpHandle request);
    bool queryDataAvailable(HttpHandle request);
    bool readData(HttpHandle request, void* buffer, kx::u32 length);
    bool closeChild(HttpHandle handle);
    bool onWorkerThread() const { return std::this_thread::get_id() == workerId_.load(); }

    struct Request;

private:
    enum class Op { Send, Receive, Query, Read, Close };
    struct Command {
        Handle* handle;
        Op op;
        void* buffer = nullptr;
        kx::u32 length = 0;
    };
    struct Event {
        Request* request;
        kx::u32 status;
        AsyncResult result;
        kx::u32 count = 0;
    };

    explicit Session(const std::string& userAgent);
    bool start();
    // An open request of this session; call with the lock held.
    Request* findOpenRequest(HttpHandle handle);
    // Queues a command for an open request; false otherwise.
    bool post(HttpHandle request, Op op, void* buffer = nullptr, kx::u32 length = 0);
    void wake();
    void run();
    void apply(const Command& command);
    void close(Handle* handle);
    void startTransfer(Request& r);
    void endTransfer(Request& r);
    void collectFinished();
    void checkIdle(std::chrono::steady_clock::time_point now);
    void collectEvents(std::vector<Event>& events);
    void deliver(const Event& e);

    std::string userAgent_;
    void* multi_ = nullptr;  // CURLM*, worker only after start

    std::mutex mutex_;  // guards the fields below up to the worker
    std::map<Handle*, std::unique_ptr<Handle>> children_;  // connections and requests
    std::vector<Command> commands_;
    StatusCallback callback_ = nullptr;
    Timeouts timeouts_;
    kx::u32 maxResponseBytes_ = 1u << 20;
    bool stopping_ = false;

    // Held by the worker while a callback runs; other threads take it to
    // wait for that callback.
    std::mutex callbackMutex_;

    std::vector<Request*> active_;  // worker only: sent and not yet closed
    std::thread worker_;
    std::atomic<std::thread::id> workerId_{};
};

}  // namespace port::winhttp
