// Asynchronous HTTP GET with status notifications: sessions, connections
// and requests as opaque handles, driven by one worker thread per session
// that delivers each request's notifications in order.
//
// Rules for callers: the status callback runs on the worker thread; it may
// call any function here except closing the session. Closing a request or
// removing the callback from another thread waits for a callback that is
// running, so never do either while holding a lock that the callback takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace port::winhttp {

class Handle;
using HttpHandle = Handle*;

enum Status : kx::u32 {
    STATUS_SENDREQUEST_COMPLETE = 1,
    STATUS_HEADERS_AVAILABLE = 2,
    STATUS_DATA_AVAILABLE = 3,  // info: the u32 count of bytes ready
    STATUS_READ_COMPLETE = 4,   // info: the read buffer, length: bytes read
    STATUS_REQUEST_ERROR = 5,   // info: an AsyncResult
    STATUS_HANDLE_CLOSING = 6,  // the last notification of a closed request
};

// The call whose completion failed.
enum Api : kx::u32 {
    API_SEND_REQUEST = 1,
    API_RECEIVE_RESPONSE = 2,
    API_QUERY_DATA_AVAILABLE = 3,
    API_READ_DATA = 4,
};

enum Error : kx::u32 {
    ERROR_CANNOT_CONNECT = 1,
    ERROR_NAME_NOT_RESOLVED = 2,
    ERROR_TIMEOUT = 3,
    ERROR_CONNECTION_ERROR = 4,
    ERROR_RESPONSE_TOO_LARGE = 5,
    ERROR_INVALID_SERVER_RESPONSE = 6,
};

struct AsyncResult {
    Api api = API_SEND_REQUEST;
    Error error = ERROR_CONNECTION_ERROR;
};

using StatusCallback = void (*)(HttpHandle handle, std::uintptr_t context, kx::u32 status,
                                const void* info, kx::u32 infoLength);

struct Timeouts {
    kx::s32 connectMs = 60000;
    kx::s32 receiveMs = 30000;  // longest wait without a byte from the server
};

// A session with its worker; null when it cannot start. Requests go out
// directly, never through a proxy.
HttpHandle openSession(const std::string& userAgent);
// Session only. Applies to requests sent afterwards.
bool setTimeouts(HttpHandle session, const Timeouts& timeouts);
// Session only: the most bytes a response body may have; a longer one ends
// its request with ERROR_RESPONSE_TOO_LARGE. 1 MiB when not set.
bool setMaxResponseBytes(HttpHandle session, kx::u32 bytes);
// The value handed to the callback; connections and requests take their
// parent's value when they are opened.
bool setContext(HttpHandle handle, std::uintptr_t context);
// Session only; null removes it. Once this returns, no call of the old
// callback is running (unless called from inside it) and none follows.
bool setStatusCallback(HttpHandle session, StatusCallback callback);

// Null for a host that is not a plain name or address.
HttpHandle connect(HttpHandle session, const std::string& host, kx::u16 port);
// Null for a path with blanks or control characters.
HttpHandle openRequest(HttpHandle connection, const std::string& verb, const std::string& path,
                       const std::vector<std::string>& acceptTypes);
// A non-zero context replaces the request's.
bool sendRequest(HttpHandle request, std::uintptr_t context);
bool receiveResponse(HttpHandle request);
bool queryDataAvailable(HttpHandle request);
// The buffer must stay valid until STATUS_READ_COMPLETE or the close.
bool readData(HttpHandle request, void* buffer, kx::u32 length);
// A request's transfer is cancelled; it gets STATUS_HANDLE_CLOSING and
// nothing else afterwards. Closing the session stops its worker, frees its
// handles and delivers nothing more; never do it inside the callback.
bool closeHandle(HttpHandle handle);

}  // namespace port::winhttp
