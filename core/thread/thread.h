// Threads behind shared handles, and the engine's sleep.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "port/win/thread.h"

namespace kx::thread {

using ThreadFunction = u32 (*)(void* parameter);

// A thread and its id. Dropping the last handle closes the record, never the
// thread itself.
class Thread {
public:
    Thread(port::win::ThreadHandle handle, u32 id, bool current)
        : handle_(std::move(handle)), id_(id), current_(current) {}

    const port::win::ThreadHandle& getHandle() const { return handle_; }
    u32 getId() const { return id_; }
    // Made by getCurrent: it stands for the calling thread.
    bool isCurrentPseudo() const { return current_; }

private:
    port::win::ThreadHandle handle_;
    u32 id_;
    bool current_;
};

using ThreadPtr = std::shared_ptr<Thread>;

// Empty when the thread cannot be made. stackSize 0 is the default.
ThreadPtr create(ThreadFunction function, void* parameter, bool startSuspended, u32 stackSize,
                 s32 priority);
ThreadPtr getCurrent();

// The previous suspend count; port::win::kSuspendFailed when it cannot act
// (a thread that has started cannot be suspended).
u32 resume(const ThreadPtr& thread);
u32 suspend(const ThreadPtr& thread);
// Nonzero on success; only a thread that has not started can be stopped.
s32 terminate(const ThreadPtr& thread, u32 exitCode);
s32 getPriority(const ThreadPtr& thread);
s32 setPriority(const ThreadPtr& thread, s32 priority);
// Waits until the thread ends, without a time limit.
void wait(const ThreadPtr& thread);
// Until the thread has ended, whatever its exit code.
bool isRunning(const ThreadPtr& thread);
// False while the thread runs.
bool getExitCode(const ThreadPtr& thread, u32& exitCode);
[[noreturn]] void exit(u32 exitCode);
// 0 gives up the rest of the time slice.
void sleep(u32 milliseconds);

}  // namespace kx::thread
