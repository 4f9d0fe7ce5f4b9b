/*
 * Runs small thread functions through the thread interface and checks start, suspension, exit
 * codes, termination, priorities and handle lifetime. The functions report back through atomics or
 * a gate owned by the test, so each test must wait for its thread before those locals go out of
 * scope. Exit codes are read after that wait.
 */
#include "core/thread/thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace kx::thread {
namespace {

u32 count(void* parameter) {
    static_cast<std::atomic<int>*>(parameter)->fetch_add(1);
    return 7;
}

u32 returns259(void*) {
    return 259;
}

u32 exitsEarly(void* parameter) {
    static_cast<std::atomic<int>*>(parameter)->store(1);
    exit(42);
}

// Runs until released, telling when it has started.
struct Gate {
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
};

u32 waitsAtGate(void* parameter) {
    auto* gate = static_cast<Gate*>(parameter);
    gate->started = true;
    while (!gate->release.load()) {
        sleep(0);
    }
    return 0;
}

TEST(Thread, RunsAndReportsItsExitCode) {
    std::atomic<int> runs{0};
    ThreadPtr t = create(count, &runs, false, 0, 0);
    ASSERT_TRUE(t);
    EXPECT_NE(t->getId(), 0u);
    wait(t);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_FALSE(isRunning(t));
    u32 code = 0;
    ASSERT_TRUE(getExitCode(t, code));
    EXPECT_EQ(code, 7u);
}

TEST(Thread, SuspendedThreadWaitsForResume) {
    std::atomic<int> runs{0};
    ThreadPtr t = create(count, &runs, true, 64 * 1024, 1);
    ASSERT_TRUE(t);
    sleep(5);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_TRUE(isRunning(t));
    EXPECT_EQ(getPriority(t), 1);
    // Suspend and resume return the count before the call. Created suspended, the thread goes from
    // 1 to 2, then back through 2 and 1, and runs only after the second resume.
    EXPECT_EQ(suspend(t), 1u);
    EXPECT_EQ(resume(t), 2u);
    EXPECT_EQ(resume(t), 1u);
    wait(t);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(resume(t), 0u);
}

// On Windows 259 is also the STILL_ACTIVE code, so a running check based on the exit code alone
// would take this finished thread for a live one.
TEST(Thread, ExitCode259IsNotStillRunning) {
    ThreadPtr t = create(returns259, nullptr, false, 0, 0);
    ASSERT_TRUE(t);
    wait(t);
    EXPECT_FALSE(isRunning(t));
    u32 code = 0;
    ASSERT_TRUE(getExitCode(t, code));
    EXPECT_EQ(code, 259u);
}

TEST(Thread, ExitEndsTheThreadWithItsCode) {
    std::atomic<int> reached{0};
    ThreadPtr t = create(exitsEarly, &reached, false, 0, 0);
    ASSERT_TRUE(t);
    wait(t);
    EXPECT_EQ(reached.load(), 1);
    u32 code = 0;
    ASSERT_TRUE(getExitCode(t, code));
    EXPECT_EQ(code, 42u);
}

TEST(Thread, TerminateStopsOnlyAThreadThatHasNotStarted) {
    std::atomic<int> runs{0};
    ThreadPtr waiting = create(count, &runs, true, 0, 0);
    ASSERT_TRUE(waiting);
    // The thread was created suspended and never resumed, so it can be ended before its function
    // runs; waiting then returns and the given code is reported.
    EXPECT_NE(terminate(waiting, 3), 0);
    wait(waiting);
    EXPECT_EQ(runs.load(), 0);
    u32 code = 0;
    ASSERT_TRUE(getExitCode(waiting, code));
    EXPECT_EQ(code, 3u);

    Gate gate;
    ThreadPtr running = create(waitsAtGate, &gate, false, 0, 0);
    ASSERT_TRUE(running);
    while (!gate.started) {
        sleep(0);
    }
    // Once inside its function, the thread can be neither suspended nor terminated, and it has no
    // exit code yet. It ends only through the gate, so the release must come before the wait.
    EXPECT_EQ(suspend(running), port::win::kSuspendFailed);
    EXPECT_EQ(terminate(running, 1), 0);
    EXPECT_FALSE(getExitCode(running, code));
    gate.release = true;
    wait(running);
}

TEST(Thread, DroppingTheHandleLeavesTheThreadRunning) {
    Gate gate;
    ThreadPtr t = create(waitsAtGate, &gate, false, 0, 0);
    ASSERT_TRUE(t);
    // The record is taken before the handle is dropped, as it is the only way left to watch the
    // thread and wait for it.
    port::win::ThreadHandle record = t->getHandle();
    t.reset();
    EXPECT_TRUE(port::win::isThreadActive(record));
    gate.release = true;
    port::win::waitForThread(record);
    EXPECT_FALSE(port::win::isThreadActive(record));
}

TEST(Thread, CurrentThreadAndPriorities) {
    ThreadPtr self = getCurrent();
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->isCurrentPseudo());
    EXPECT_TRUE(isRunning(self));
    EXPECT_EQ(getCurrent()->getHandle(), self->getHandle());
    EXPECT_NE(setPriority(self, 2), 0);
    EXPECT_EQ(getPriority(self), 2);
    // A priority that is refused leaves the earlier one in force.
    EXPECT_EQ(setPriority(self, 7), 0);
    EXPECT_EQ(getPriority(self), 2);
    self.reset();
    EXPECT_TRUE(getCurrent());
}

TEST(Thread, NullFunctionGivesEmptyHandle) {
    EXPECT_FALSE(create(nullptr, nullptr, false, 0, 0));
    EXPECT_FALSE(isRunning(nullptr));
}

}  // namespace
}  // namespace kx::thread
