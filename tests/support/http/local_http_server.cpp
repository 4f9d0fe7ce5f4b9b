/*
 * Runs a scripted HTTP server on a worker thread: the constructor binds, listens and starts the
 * thread, which accepts a client, reads and records its request head, then writes the handler's
 * reply. Each wait of the worker polls the read end of a pipe too. The destructor puts one byte
 * there that is not read back, so later polls also return at once. Callers read the recorded heads
 * under the mutex that the worker takes to add one.
 */
#include "tests/support/http/local_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kx::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr s32 kMaxConnections = 64;
constexpr size_t kMaxHeadBytes = 16384;
constexpr s32 kHeadWaitMs = 5000;

int bindLoopback(u16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    // Zeroing leaves the port at 0, so the kernel picks a free one and getsockname reads it back.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler, std::chrono::milliseconds lifetime)
    : handler_(std::move(handler)), deadline_(Clock::now() + lifetime) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    u16 port = 0;
    listener_ = bindLoopback(port);
    if (listener_ < 0 || ::listen(listener_, 8) != 0)
        return;
    // Set only once listen has succeeded, so ready() stays false after a failure above, and no
    // thread runs then.
    port_ = port;
    thread_ = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The flag goes up before the byte, so a woken worker sees it; the join comes before the
    // closes, so no descriptor vanishes under a poll.
    stopping_.store(true);
    if (wakeWrite_ >= 0) {
        const char b = 0;
        [[maybe_unused]] ssize_t n = ::write(wakeWrite_, &b, 1);
    }
    if (thread_.joinable())
        thread_.join();
    for (int fd : {listener_, wakeRead_, wakeWrite_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

u16 LocalHttpServer::closedPort() {
    u16 port = 0;
    const int fd = bindLoopback(port);
    if (fd >= 0)
        ::close(fd);
    return port;
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

s32 LocalHttpServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<s32>(requests_.size());
}

// Heads are recorded before the handler runs, so true does not mean that a reply was sent.
bool LocalHttpServer::waitForRequests(s32 count, std::chrono::milliseconds wait) {
    const auto end = Clock::now() + wait;
    while (requestCount() < count) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool LocalHttpServer::pause(s32 ms) {
    // Clipped to the lifetime: with 50 ms of it left, pause(200) waits about 50 ms, not 200.
    const auto end = std::min(Clock::now() + std::chrono::milliseconds(ms), deadline_);
    while (!stopping_.load()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0)
            return Clock::now() < deadline_;
        pollfd p{wakeRead_, POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
    return false;
}

bool LocalHttpServer::writeAll(int client, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        pollfd p[2] = {{client, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(p, 2, 1000) <= 0 || (p[1].revents & POLLIN) || Clock::now() > deadline_)
            return false;
        // A send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a vanished
        // client into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void LocalHttpServer::run() {
    for (s32 served = 0; served < kMaxConnections && !stopping_.load();) {
        const s32 left = remainingMs();
        if (left <= 0)
            return;
        pollfd p[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(p, 2, left) <= 0 || (p[1].revents & POLLIN))
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // Only accepted connections count towards the limit, not timeouts or failed accepts.
        ++served;
        serve(client);
        ::close(client);
    }
}

void LocalHttpServer::serve(int client) {
    std::string head;
    const auto headEnd = Clock::now() + std::chrono::milliseconds(kHeadWaitMs);
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHeadBytes || Clock::now() > headEnd || stopping_.load())
            return;
        pollfd p[2] = {{client, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // Short polls let the loop recheck the head's time limit even when the client sends
        // nothing.
        if (::poll(p, 2, 100) <= 0 || (p[1].revents & POLLIN))
            continue;
        char buffer[1024];
        const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<size_t>(n));
    }
    // Drops the blank line and whatever body bytes came with the head.
    head.resize(head.find("\r\n\r\n"));
    {
        // The lock ends before the handler is called, so a handler may itself call requests() or
        // requestCount().
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
    }
    const HttpReply reply = handler_(head);
    if (reply.dropConnection)
        return;
    if (reply.silent) {
        pause(remainingMs());
        return;
    }
    size_t length = 0;
    for (const std::string& c : reply.chunks)
        length += c.size();
    std::string start = "HTTP/1.1 " + reply.status + "\r\nContent-Type: text/plain\r\n";
    if (reply.sendLength)
        start += "Content-Length: " + std::to_string(length) + "\r\n";
    start += "Connection: close\r\n\r\n";
    if (!writeAll(client, start))
        return;
    for (size_t i = 0; i < reply.chunks.size(); ++i) {
        if (i > 0 && reply.pauseMs > 0 && !pause(reply.pauseMs))
            return;
        if (!writeAll(client, reply.chunks[i]))
            return;
    }
    if (reply.hang)
        pause(remainingMs());
}

s32 LocalHttpServer::remainingMs() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    // Never negative, because poll would take a negative timeout as waiting forever.
    return left > 0 ? static_cast<s32>(left) : 0;
}

}  // namespace kx::testing
