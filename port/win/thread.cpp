#include "port/win/thread.h"

#include <pthread.h>
#include <unistd.h>

#include <limits.h>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace port::win {

struct ThreadState {
    std::mutex mutex;
    std::condition_variable changed;
    ThreadProc proc = nullptr;
    void* parameter = nullptr;
    kx::u32 id = 0;
    kx::u32 suspendCount = 0;
    kx::s32 priority = kPriorityNormal;
    bool started = false;
    bool terminated = false;
    bool finished = false;
    kx::u32 exitCode = 0;
};

namespace {

thread_local ThreadHandle current;

// Marks the thread ended when its function returns and also when exitThread
// unwinds the stack.
struct FinishGuard {
    ThreadState& state;
    ~FinishGuard() {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.finished = true;
        state.changed.notify_all();
    }
};

void* threadMain(void* argument) {
    // The thread holds its own record until it ends.
    ThreadHandle self(*static_cast<ThreadHandle*>(argument));
    delete static_cast<ThreadHandle*>(argument);
    current = self;
    ThreadState& state = *self;
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        state.id = static_cast<kx::u32>(gettid());
        state.changed.notify_all();
        state.changed.wait(lock, [&] { return state.suspendCount == 0 || state.terminated; });
        if (state.terminated) {
            state.finished = true;
            state.changed.notify_all();
            current.reset();
            return nullptr;
        }
        state.started = true;
    }
    {
        FinishGuard guard{state};
        const kx::u32 code = state.proc(state.parameter);
        std::lock_guard<std::mutex> lock(state.mutex);
        state.exitCode = code;
    }
    current.reset();
    return nullptr;
}

}  // namespace

ThreadHandle createThread(ThreadProc proc, void* parameter, kx::u32 stackSize, bool suspended) {
    if (!proc) {
        return {};
    }
    auto state = std::make_shared<ThreadState>();
    state->proc = proc;
    state->parameter = parameter;
    state->suspendCount = suspended ? 1 : 0;

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        return {};
    }
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (stackSize > 0) {
        pthread_attr_setstacksize(&attr, std::max<size_t>(stackSize, PTHREAD_STACK_MIN));
    }
    auto* argument = new ThreadHandle(state);
    pthread_t thread;
    const int result = pthread_create(&thread, &attr, threadMain, argument);
    pthread_attr_destroy(&attr);
    if (result != 0) {
        delete argument;
        return {};
    }
    // The id is known once the thread has run its first lines.
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&] { return state->id != 0; });
    return state;
}

ThreadHandle currentThread() {
    if (!current) {
        current = std::make_shared<ThreadState>();
        current->id = static_cast<kx::u32>(gettid());
        current->started = true;
    }
    return current;
}

kx::u32 getThreadId(const ThreadHandle& thread) {
    if (!thread) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    return thread->id;
}

kx::u32 resumeThread(const ThreadHandle& thread) {
    if (!thread) {
        return kSuspendFailed;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    const kx::u32 previous = thread->suspendCount;
    if (previous > 0 && --thread->suspendCount == 0) {
        thread->changed.notify_all();
    }
    return previous;
}

kx::u32 suspendThread(const ThreadHandle& thread) {
    if (!thread) {
        return kSuspendFailed;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    if (thread->started || thread->finished) {
        return kSuspendFailed;
    }
    return thread->suspendCount++;
}

bool terminateThread(const ThreadHandle& thread, kx::u32 exitCode) {
    if (!thread) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    if (thread->started || thread->finished) {
        return false;
    }
    thread->terminated = true;
    thread->exitCode = exitCode;
    thread->changed.notify_all();
    return true;
}

kx::s32 getThreadPriority(const ThreadHandle& thread) {
    if (!thread) {
        return kPriorityNormal;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    return thread->priority;
}

bool setThreadPriority(const ThreadHandle& thread, kx::s32 priority) {
    const bool known = (priority >= kPriorityLowest && priority <= kPriorityHighest) ||
                       priority == kPriorityIdle || priority == kPriorityTimeCritical;
    if (!thread || !known) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    thread->priority = priority;
    return true;
}

void waitForThread(const ThreadHandle& thread) {
    if (!thread || thread == current) {
        return;
    }
    std::unique_lock<std::mutex> lock(thread->mutex);
    thread->changed.wait(lock, [&] { return thread->finished; });
}

bool isThreadActive(const ThreadHandle& thread) {
    if (!thread) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    return !thread->finished;
}

bool getExitCodeThread(const ThreadHandle& thread, kx::u32& exitCode) {
    if (!thread) {
        return false;
    }
    std::lock_guard<std::mutex> lock(thread->mutex);
    if (!thread->finished) {
        return false;
    }
    exitCode = thread->exitCode;
    return true;
}

void exitThread(kx::u32 exitCode) {
    if (current) {
        std::lock_guard<std::mutex> lock(current->mutex);
        current->exitCode = exitCode;
    }
    pthread_exit(nullptr);
}

}  // namespace port::win
