/*
 * Keeps a handler chain for each window and one list of timers, both in function-local statics,
 * and passes messages along the chains. Timers do not fire by themselves: dispatchDueTimers has to
 * be called regularly and turns those that are due into WM_TIMER messages. Handlers are stored as
 * bare pointers, so they must be removed before they are destroyed.
 */
#include "port/win/messages.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "port/dxut/dxut.h"

namespace port::win {

namespace {

struct Timer {
    Window window;
    kx::u64 id;
    kx::u32 intervalMs;
    kx::u64 lastMs;
};

std::map<Window, std::vector<MessageHandler*>>& chains() {
    static std::map<Window, std::vector<MessageHandler*>> map;
    return map;
}

std::vector<Timer>& timers() {
    static std::vector<Timer> list;
    return list;
}

}  // namespace

bool addMessageHandler(Window window, MessageHandler* handler) {
    if (window == nullptr || handler == nullptr) {
        return false;
    }
    std::vector<MessageHandler*>& chain = chains()[window];
    if (std::find(chain.begin(), chain.end(), handler) != chain.end()) {
        return false;
    }
    chain.insert(chain.begin(), handler);
    return true;
}

bool removeMessageHandler(Window window, MessageHandler* handler) {
    auto it = chains().find(window);
    if (it == chains().end()) {
        return false;
    }
    std::vector<MessageHandler*>& chain = it->second;
    auto pos = std::find(chain.begin(), chain.end(), handler);
    if (pos == chain.end()) {
        return false;
    }
    chain.erase(pos);
    // Dropping the empty entry keeps only windows with handlers in the map; chain refers into that
    // entry and must not be used afterwards.
    if (chain.empty()) {
        chains().erase(it);
    }
    return true;
}

bool hasMessageHandler(Window window, MessageHandler* handler) {
    auto it = chains().find(window);
    return it != chains().end() &&
           std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

bool dispatchMessage(const Message& message) {
    auto it = chains().find(message.window);
    if (it == chains().end()) {
        return false;
    }
    // Handlers may hook or unhook while a message travels: walk a copy and
    // skip the ones that left.
    const std::vector<MessageHandler*> snapshot = it->second;
    for (MessageHandler* handler : snapshot) {
        // The copy fixes the order while the live chain decides who is called; a handler added
        // meanwhile waits for the next message.
        if (!hasMessageHandler(message.window, handler)) {
            continue;
        }
        if (handler->onMessage(message)) {
            return true;
        }
    }
    return false;
}

bool setTimer(Window window, kx::u64 id, kx::u32 intervalMs) {
    if (window == nullptr) {
        return false;
    }
    const kx::u64 now = SDL_GetTicks64();
    for (Timer& t : timers()) {
        if (t.window == window && t.id == id) {
            t.intervalMs = intervalMs;
            t.lastMs = now;
            return true;
        }
    }
    timers().push_back(Timer{window, id, intervalMs, now});
    return true;
}

bool killTimer(Window window, kx::u64 id) {
    auto& list = timers();
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Timer& t) { return t.window == window && t.id == id; });
    if (pos == list.end()) {
        return false;
    }
    list.erase(pos);
    return true;
}

void dispatchDueTimers() {
    const kx::u64 now = SDL_GetTicks64();
    // Messages are collected first because a handler may call setTimer or killTimer, which would
    // change the list during the loop.
    std::vector<Message> due;
    for (Timer& t : timers()) {
        if (now - t.lastMs >= t.intervalMs) {
            // Restarting from now means missed ticks are not made up: a 100 ms timer checked after
            // 350 ms sends one message and is next due 100 ms later.
            t.lastMs = now;
            due.push_back(Message{t.window, WM_TIMER, t.id, 0});
        }
    }
    for (const Message& m : due) {
        dispatchMessage(m);
    }
}

void postQuitMessage(kx::s32 exitCode) {
    kx::dxut::requestQuit(exitCode);
}

}  // namespace port::win
