#include "port/winhttp/session.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace port::winhttp {

namespace {

using Clock = std::chrono::steady_clock;

// How long the worker sleeps without news; commands wake it at once.
constexpr int kPollMs = 50;
constexpr size_t kMaxHostLength = 253;
constexpr size_t kMaxPathLength = 8192;

bool isHostName(const std::string& host) {
    if (host.empty() || host.size() > kMaxHostLength)
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-';
    });
}

bool isPlainPath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() > kMaxPathLength)
        return false;
    return std::all_of(path.begin(), path.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

Error errorOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return ERROR_CANNOT_CONNECT;
        case CURLE_COULDNT_RESOLVE_HOST: return ERROR_NAME_NOT_RESOLVED;
        case CURLE_OPERATION_TIMEDOUT: return ERROR_TIMEOUT;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_BAD_CONTENT_ENCODING: return ERROR_INVALID_SERVER_RESPONSE;
        default: return ERROR_CONNECTION_ERROR;
    }
}

struct Connection : Handle {
    Connection(Session* s, std::uintptr_t context, std::string host, kx::u16 port)
        : Handle(Kind::Connection, s, context), host(std::move(host)), port(port) {}
    const std::string host;
    const kx::u16 port;
};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

std::map<const void*, Handle*>& registryMap() {
    static std::map<const void*, Handle*> m;
    return m;
}

}  // namespace

namespace registry {

void add(Handle* handle) {
    std::lock_guard lock(registryMutex());
    registryMap()[handle] = handle;
}

void remove(Handle* handle) {
    std::lock_guard lock(registryMutex());
    registryMap().erase(handle);
}

Session* find(const void* handle, Handle::Kind kind) {
    std::lock_guard lock(registryMutex());
    auto it = registryMap().find(handle);
    return it != registryMap().end() && it->second->kind == kind ? it->second->session : nullptr;
}

bool with(const void* handle, void (*f)(Handle&, std::uintptr_t), std::uintptr_t value) {
    std::lock_guard lock(registryMutex());
    auto it = registryMap().find(handle);
    if (it == registryMap().end())
        return false;
    f(*it->second, value);
    return true;
}

}  // namespace registry

struct Session::Request : Handle {
    Request(Session* s, std::uintptr_t context, std::string url, std::string accept)
        : Handle(Kind::Request, s, context), url(std::move(url)), acceptHeader(std::move(accept)) {}

    const std::string url;
    const std::string acceptHeader;
    bool sent = false;  // under the session's lock
    Timeouts timeouts;  // taken when sent
    kx::u32 cap = 0;

    // The rest belongs to the worker.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool sendAsked = false;
    bool sendDone = false;
    bool receiveAsked = false;
    bool queryAsked = false;
    bool readAsked = false;
    void* readBuffer = nullptr;
    kx::u32 readLength = 0;
    bool firstHeader = false;  // the server answered: the request went out
    bool headersDone = false;
    bool finished = false;
    bool failed = false;
    bool tooLarge = false;
    Error error = ERROR_CONNECTION_ERROR;
    std::string body;  // received, not yet read
    kx::u64 bodyTotal = 0;
    Clock::time_point lastActivity;
};

namespace {

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Session::Request*>(user);
    const size_t length = size * count;
    r->firstHeader = true;
    r->lastActivity = Clock::now();
    const bool blank =
        (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
    if (blank) {
        // An interim 1xx block is followed by the real one.
        long code = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &code);
        if (code >= 200)
            r->headersDone = true;
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Session::Request*>(user);
    const size_t length = size * count;
    r->lastActivity = Clock::now();
    r->headersDone = true;
    if (r->bodyTotal + length > r->cap) {
        r->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    r->body.append(data, length);
    r->bodyTotal += length;
    return length;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::unique_ptr<Session> Session::create(const std::string& userAgent) {
    initCurlOnce();
    std::unique_ptr<Session> session(new Session(userAgent));
    if (!session->start())
        return nullptr;
    registry::add(session.get());
    return session;
}

Session::Session(const std::string& userAgent)
    : Handle(Kind::Session, this, 0), userAgent_(userAgent) {}

bool Session::start() {
    multi_ = curl_multi_init();
    if (!multi_)
        return false;
    try {
        worker_ = std::thread([this] { run(); });
    } catch (...) {
        return false;
    }
    return true;
}

Session::~Session() {
    registry::remove(this);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (worker_.joinable()) {
        wake();
        worker_.join();
    }
    for (const auto& [handle, owned] : children_)
        registry::remove(handle);
    if (multi_)
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Session::wake() {
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void Session::setTimeouts(const Timeouts& timeouts) {
    std::lock_guard lock(mutex_);
    timeouts_ = timeouts;
}

void Session::setMaxResponseBytes(kx::u32 bytes) {
    std::lock_guard lock(mutex_);
    maxResponseBytes_ = bytes;
}

bool Session::setStatusCallback(StatusCallback callback) {
    std::unique_lock<std::mutex> wait;
    if (!onWorkerThread())
        wait = std::unique_lock(callbackMutex_);
    std::lock_guard lock(mutex_);
    callback_ = callback;
    return true;
}

HttpHandle Session::connect(const std::string& host, kx::u16 port) {
    if (!isHostName(host) || port == 0)
        return nullptr;
    auto connection = std::make_unique<Connection>(this, context.load(), host, port);
    Handle* handle = connection.get();
    std::lock_guard lock(mutex_);
    children_.emplace(handle, std::move(connection));
    registry::add(handle);
    return handle;
}

HttpHandle Session::openRequest(HttpHandle connection, const std::string& verb,
                                const std::string& path,
                                const std::vector<std::string>& acceptTypes) {
    if (verb != "GET" || !isPlainPath(path))
        return nullptr;
    std::string accept;
    for (const std::string& type : acceptTypes) {
        if (!isPlainPath("/" + type))
            return nullptr;
        accept += (accept.empty() ? "Accept: " : ", ") + type;
    }
    std::lock_guard lock(mutex_);
    auto it = children_.find(connection);
    if (it == children_.end() || !connection->open || connection->kind != Kind::Connection)
        return nullptr;
    const auto& c = static_cast<const Connection&>(*connection);
    const std::string url = "http://" + c.host + ":" + std::to_string(c.port) + path;
    auto request = std::make_unique<Request>(this, connection->context.load(), url, accept);
    Handle* handle = request.get();
    children_.emplace(handle, std::move(request));
    registry::add(handle);
    return handle;
}

Session::Request* Session::findOpenRequest(HttpHandle handle) {
    auto it = children_.find(handle);
    if (it == children_.end() || !handle->open || handle->kind != Kind::Request || stopping_)
        return nullptr;
    return static_cast<Request*>(handle);
}

bool Session::post(HttpHandle handle, Op op, void* buffer, kx::u32 length) {
    {
        std::lock_guard lock(mutex_);
        Request* r = findOpenRequest(handle);
        if (!r || !r->sent)
            return false;
        commands_.push_back({r, op, buffer, length});
    }
    wake();
    return true;
}

bool Session::sendRequest(HttpHandle handle, std::uintptr_t value) {
    {
        std::lock_guard lock(mutex_);
        Request* r = findOpenRequest(handle);
        if (!r || r->sent)
            return false;
        r->sent = true;
        r->timeouts = timeouts_;
        r->cap = maxResponseBytes_;
        if (value != 0)
            r->context.store(value);
        commands_.push_back({r, Op::Send});
    }
    wake();
    return true;
}

bool Session::receiveResponse(HttpHandle request) {
    return post(request, Op::Receive);
}

bool Session::queryDataAvailable(HttpHandle request) {
    return post(request, Op::Query);
}

bool Session::readData(HttpHandle request, void* buffer, kx::u32 length) {
    return buffer != nullptr && length > 0 && post(request, Op::Read, buffer, length);
}

bool Session::closeChild(HttpHandle handle) {
    // Waiting here for a running callback keeps it from seeing a freed read
    // buffer or a record its owner has dropped.
    std::unique_lock<std::mutex> wait;
    if (!onWorkerThread())
        wait = std::unique_lock(callbackMutex_);
    {
        std::lock_guard lock(mutex_);
        auto it = children_.find(handle);
        if (it == children_.end() || !handle->open)
            return false;
        handle->open = false;
        commands_.push_back({handle, Op::Close});
    }
    wake();
    return true;
}

void Session::run() {
    workerId_.store(std::this_thread::get_id());
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::vector<Command> commands;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            commands.swap(commands_);
        }
        for (const Command& c : commands)
            apply(c);
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinished();
        checkIdle(Clock::now());
        std::vector<Event> events;
        collectEvents(events);
        for (const Event& e : events)
            deliver(e);
        {
            std::lock_guard lock(mutex_);
            if (!commands_.empty() || stopping_)
                continue;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    for (Request* r : active_)
        endTransfer(*r);
    active_.clear();
}

void Session::apply(const Command& c) {
    if (c.op == Op::Close) {
        close(c.handle);
        return;
    }
    auto& r = static_cast<Request&>(*c.handle);
    switch (c.op) {
        case Op::Send:
            r.sendAsked = true;
            active_.push_back(&r);
            startTransfer(r);
            break;
        case Op::Receive: r.receiveAsked = true; break;
        case Op::Query: r.queryAsked = true; break;
        case Op::Read:
            r.readAsked = true;
            r.readBuffer = c.buffer;
            r.readLength = c.length;
            break;
        case Op::Close: break;
    }
}

void Session::close(Handle* handle) {
    if (handle->kind == Kind::Request) {
        auto* r = static_cast<Request*>(handle);
        endTransfer(*r);
        active_.erase(std::remove(active_.begin(), active_.end(), r), active_.end());
        std::lock_guard wait(callbackMutex_);
        StatusCallback callback = nullptr;
        {
            std::lock_guard lock(mutex_);
            callback = stopping_ ? nullptr : callback_;
        }
        if (callback)
            callback(handle, handle->context.load(), STATUS_HANDLE_CLOSING, &handle,
                     sizeof(handle));
    }
    registry::remove(handle);
    std::lock_guard lock(mutex_);
    children_.erase(handle);
}

void Session::startTransfer(Request& r) {
    r.lastActivity = Clock::now();
    r.easy = curl_easy_init();
    if (!r.easy) {
        r.finished = r.failed = true;
        return;
    }
    CURL* e = r.easy;
    if (!r.acceptHeader.empty())
        r.headers = curl_slist_append(nullptr, r.acceptHeader.c_str());
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, r.headers);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROXY, "");  // never a proxy from the environment
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeouts.connectMs));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        endTransfer(r);
        r.finished = r.failed = true;
    }
}

void Session::endTransfer(Request& r) {
    if (r.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }
    if (r.headers) {
        curl_slist_free_all(r.headers);
        r.headers = nullptr;
    }
}

void Session::collectFinished() {
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (m->msg != CURLMSG_DONE)
            continue;
        Request* r = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &r);
        const CURLcode code = m->data.result;
        r->finished = true;
        if (code == CURLE_OK) {
            r->headersDone = true;
        } else {
            r->failed = true;
            r->error = r->tooLarge ? ERROR_RESPONSE_TOO_LARGE : errorOf(code);
        }
        endTransfer(*r);
    }
}

void Session::checkIdle(Clock::time_point now) {
    for (Request* r : active_) {
        if (!r->easy || r->finished)
            continue;
        if (now - r->lastActivity > std::chrono::milliseconds(r->timeouts.receiveMs)) {
            endTransfer(*r);
            r->finished = r->failed = true;
            r->error = ERROR_TIMEOUT;
        }
    }
}

void Session::collectEvents(std::vector<Event>& events) {
    for (Request* rp : active_) {
        Request& r = *rp;
        const bool complete = r.finished && !r.failed;
        auto fail = [&](Api api) {
            events.push_back({&r, STATUS_REQUEST_ERROR, {api, r.error}});
            r.sendAsked = r.receiveAsked = r.queryAsked = r.readAsked = false;
        };
        if (r.sendAsked && !r.sendDone) {
            if (r.firstHeader || complete) {
                r.sendDone = true;
                events.push_back({&r, STATUS_SENDREQUEST_COMPLETE, {}});
            } else if (r.failed) {
                fail(API_SEND_REQUEST);
                continue;
            }
        }
        if (r.receiveAsked) {
            if (r.headersDone) {
                r.receiveAsked = false;
                events.push_back({&r, STATUS_HEADERS_AVAILABLE, {}});
            } else if (r.failed) {
                fail(API_RECEIVE_RESPONSE);
                continue;
            }
        }
        if (r.queryAsked) {
            if (!r.body.empty() || complete) {
                r.queryAsked = false;
                events.push_back(
                    {&r, STATUS_DATA_AVAILABLE, {}, static_cast<kx::u32>(r.body.size())});
            } else if (r.failed) {
                fail(API_QUERY_DATA_AVAILABLE);
                continue;
            }
        }
        if (r.readAsked) {
            const size_t n = std::min<size_t>(r.readLength, r.body.size());
            if (n > 0 || complete) {
                r.readAsked = false;
                events.push_back({&r, STATUS_READ_COMPLETE, {}, static_cast<kx::u32>(n)});
            } else if (r.failed) {
                fail(API_READ_DATA);
            }
        }
    }
}

void Session::deliver(const Event& e) {
    Request& r = *e.request;
    std::lock_guard wait(callbackMutex_);
    StatusCallback callback = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!r.open || stopping_)
            return;
        callback = callback_;
    }
    const void* info = nullptr;
    kx::u32 length = 0;
    switch (e.status) {
        case STATUS_DATA_AVAILABLE:
            info = &e.count;
            length = sizeof(e.count);
            break;
        case STATUS_READ_COMPLETE:
            std::memcpy(r.readBuffer, r.body.data(), e.count);
            r.body.erase(0, e.count);
            info = r.readBuffer;
            length = e.count;
            break;
        case STATUS_REQUEST_ERROR:
            info = &e.result;
            length = sizeof(e.result);
            break;
        default: break;
    }
    if (callback)
        callback(&r, r.context.load(), e.status, info, length);
}

}  // namespace port::winhttp
