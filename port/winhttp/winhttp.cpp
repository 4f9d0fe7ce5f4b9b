/*
 * Turns the opaque handles of the public calls back into sessions and forwards the work to them.
 * Apart from openSession, each call first asks the registry for a live handle of the kind it
 * needs, and a failed lookup ends the call with false or a null handle. No state is kept here;
 * later results reach the caller through the status callback.
 */
#include "port/winhttp/winhttp.h"

#include "port/winhttp/session.h"

namespace port::winhttp {

namespace {

Session* asSession(HttpHandle h) {
    return registry::find(h, Handle::Kind::Session);
}

Session* ownerOf(HttpHandle h, Handle::Kind kind) {
    return registry::find(h, kind);
}

}  // namespace

// Ownership passes to the raw handle until closeHandle deletes it; a null from create comes out as
// a null handle.
HttpHandle openSession(const std::string& userAgent) {
    return Session::create(userAgent).release();
}

bool setTimeouts(HttpHandle session, const Timeouts& timeouts) {
    Session* s = asSession(session);
    // The pair is taken or refused as a whole: connectMs 5000 with receiveMs 0 changes neither.
    if (!s || timeouts.connectMs <= 0 || timeouts.receiveMs <= 0)
        return false;
    s->setTimeouts(timeouts);
    return true;
}

bool setMaxResponseBytes(HttpHandle session, kx::u32 bytes) {
    Session* s = asSession(session);
    if (!s)
        return false;
    s->setMaxResponseBytes(bytes);
    return true;
}

bool setContext(HttpHandle handle, std::uintptr_t context) {
    // The lambda captures nothing because the registry takes a plain function pointer, so the
    // value travels as an argument.
    return registry::with(
        handle, [](Handle& h, std::uintptr_t value) { h.context.store(value); }, context);
}

bool setStatusCallback(HttpHandle session, StatusCallback callback) {
    Session* s = asSession(session);
    return s && s->setStatusCallback(callback);
}

HttpHandle connect(HttpHandle session, const std::string& host, kx::u16 port) {
    Session* s = asSession(session);
    return s ? s->connect(host, port) : nullptr;
}

HttpHandle openRequest(HttpHandle connection, const std::string& verb, const std::string& path,
                       const std::vector<std::string>& acceptTypes) {
    Session* s = ownerOf(connection, Handle::Kind::Connection);
    return s ? s->openRequest(connection, verb, path, acceptTypes) : nullptr;
}

bool sendRequest(HttpHandle request, std::uintptr_t context) {
    Session* s = ownerOf(request, Handle::Kind::Request);
    return s && s->sendRequest(request, context);
}

bool receiveResponse(HttpHandle request) {
    Session* s = ownerOf(request, Handle::Kind::Request);
    return s && s->receiveResponse(request);
}

bool queryDataAvailable(HttpHandle request) {
    Session* s = ownerOf(request, Handle::Kind::Request);
    return s && s->queryDataAvailable(request);
}

bool readData(HttpHandle request, void* buffer, kx::u32 length) {
    Session* s = ownerOf(request, Handle::Kind::Request);
    return s && s->readData(request, buffer, length);
}

bool closeHandle(HttpHandle handle) {
    if (Session* s = asSession(handle)) {
        // Deleting the session joins its worker, and a thread cannot join itself, so a close from
        // inside a callback is refused.
        if (s->onWorkerThread())
            return false;
        delete s;
        return true;
    }
    Session* s = ownerOf(handle, Handle::Kind::Connection);
    if (!s)
        s = ownerOf(handle, Handle::Kind::Request);
    return s && s->closeChild(handle);
}

}  // namespace port::winhttp
