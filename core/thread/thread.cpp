/*
 * A thin layer over the port's thread calls: create and getCurrent wrap a port handle in a shared
 * Thread, and the functions that take a ThreadPtr unwrap it through handleOf. Port results pass
 * through unchanged, except that terminate and setPriority turn success into 1 or 0.
 */
#include "core/thread/thread.h"

#include "port/win/clock.h"

namespace kx::thread {
namespace {

// An empty ThreadPtr becomes an empty port handle, so the callers here need no null check before
// they use it.
port::win::ThreadHandle handleOf(const ThreadPtr& thread) {
    return thread ? thread->getHandle() : port::win::ThreadHandle();
}

}  // namespace

ThreadPtr create(ThreadFunction function, void* parameter, bool startSuspended, u32 stackSize,
                 s32 priority) {
    // Made suspended whatever the caller asked, so that the priority is set and the Thread object
    // exists before the function starts to run.
    port::win::ThreadHandle handle = port::win::createThread(function, parameter, stackSize, true);
    if (!handle) {
        return {};
    }
    // The result is not looked at: a priority that cannot be set does not make create fail.
    port::win::setThreadPriority(handle, priority);
    auto thread = std::make_shared<Thread>(handle, port::win::getThreadId(handle), false);
    // With startSuspended set, the function does not run until the caller passes the thread to
    // resume.
    if (!startSuspended) {
        port::win::resumeThread(handle);
    }
    return thread;
}

ThreadPtr getCurrent() {
    port::win::ThreadHandle handle = port::win::currentThread();
    // Each call makes a new Thread object, so compare ids, not pointers, to tell whether two stand
    // for the same thread.
    return std::make_shared<Thread>(handle, port::win::getThreadId(handle), true);
}

u32 resume(const ThreadPtr& thread) {
    return port::win::resumeThread(handleOf(thread));
}

u32 suspend(const ThreadPtr& thread) {
    return port::win::suspendThread(handleOf(thread));
}

s32 terminate(const ThreadPtr& thread, u32 exitCode) {
    return port::win::terminateThread(handleOf(thread), exitCode) ? 1 : 0;
}

s32 getPriority(const ThreadPtr& thread) {
    return port::win::getThreadPriority(handleOf(thread));
}

s32 setPriority(const ThreadPtr& thread, s32 priority) {
    return port::win::setThreadPriority(handleOf(thread), priority) ? 1 : 0;
}

void wait(const ThreadPtr& thread) {
    port::win::waitForThread(handleOf(thread));
}

bool isRunning(const ThreadPtr& thread) {
    return port::win::isThreadActive(handleOf(thread));
}

bool getExitCode(const ThreadPtr& thread, u32& exitCode) {
    return port::win::getExitCodeThread(handleOf(thread), exitCode);
}

void exit(u32 exitCode) {
    port::win::exitThread(exitCode);
}

void sleep(u32 milliseconds) {
    port::win::sleep(milliseconds);
}

}  // namespace kx::thread
