// Threads with the Windows life cycle over pthreads: created suspended and
// started by resume, joined by any number of waiters, with an exit code that
// is kept after the thread ends.
#pragma once

#include <memory>

#include "core/code/types.h"

namespace port::win {

using ThreadProc = kx::u32 (*)(void* parameter);

struct ThreadState;
// The thread's record; it lives as long as the thread or any holder does.
// Dropping the last handle does not stop the thread.
using ThreadHandle = std::shared_ptr<ThreadState>;

// What suspend and resume return when they cannot act.
inline constexpr kx::u32 kSuspendFailed = 0xFFFFFFFFu;

// Priorities as the engine names them.
inline constexpr kx::s32 kPriorityIdle = -15;
inline constexpr kx::s32 kPriorityLowest = -2;
inline constexpr kx::s32 kPriorityNormal = 0;
inline constexpr kx::s32 kPriorityHighest = 2;
inline constexpr kx::s32 kPriorityTimeCritical = 15;

// Empty when the thread cannot be made. stackSize 0 is the default.
ThreadHandle createThread(ThreadProc proc, void* parameter, kx::u32 stackSize, bool suspended);
// The calling thread's record (made on first use for threads started
// elsewhere, the main thread among them).
ThreadHandle currentThread();
kx::u32 getThreadId(const ThreadHandle& thread);

// A thread runs once its suspend count falls to 0. A thread that has started
// cannot be suspended: that returns kSuspendFailed.
kx::u32 resumeThread(const ThreadHandle& thread);
kx::u32 suspendThread(const ThreadHandle& thread);
// Only a thread that has not started can be stopped: it never runs and ends
// with the code. A running thread cannot be stopped safely; that fails.
bool terminateThread(const ThreadHandle& thread, kx::u32 exitCode);

// The priority is kept with the thread; the scheduler is not changed.
kx::s32 getThreadPriority(const ThreadHandle& thread);
bool setThreadPriority(const ThreadHandle& thread, kx::s32 priority);

void waitForThread(const ThreadHandle& thread);
// True until the thread has ended, whatever its exit code.
bool isThreadActive(const ThreadHandle& thread);
// False while the thread runs; else its exit code.
bool getExitCodeThread(const ThreadHandle& thread, kx::u32& exitCode);

// Ends the calling thread with the code, unwinding its stack.
[[noreturn]] void exitThread(kx::u32 exitCode);

}  // namespace port::win
