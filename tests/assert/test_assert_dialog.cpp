// The real dialog, opened once under X and answered from the keyboard.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "tests/assert/assert_library.h"

extern char** environ;

namespace {

using kx::test::AssertLibrary;

bool haveProgram(const char* name) {
    const std::string check = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

// Ends the test program if the dialog is never answered, so a broken
// dialog fails the test instead of hanging the suite.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                  std::fprintf(stderr, "the assert dialog was not answered in time\n");
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

TEST(AssertDialog, AnsweredByKeyPress) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "no X display";
    }
    if (!haveProgram("xdotool")) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    unsetenv("KX_DIALOG_PRESENTER");
    AssertLibrary lib;
    ASSERT_TRUE(lib.ok()) << AssertLibrary::error();

    // Waits for the window to show, then ticks the check box and presses
    // Exit through their keyboard shortcuts. The keys are sent to the window
    // itself, so other windows on the display cannot take them.
    const char* script =
        "xdotool search --sync --onlyvisible --name '^Assert failed in: ' "
        "windowfocus --sync %1 sleep 0.5 key --window %1 --delay 100 alt+i alt+x";
    const char* argv[] = {"timeout", "20", "sh", "-c", script, nullptr};
    pid_t keys = 0;
    ASSERT_EQ(posix_spawnp(&keys, "timeout", nullptr, nullptr, const_cast<char**>(argv), environ),
              0);

    int first = 0;
    int second = 0;
    {
        const Watchdog watchdog(std::chrono::seconds(30));
        first = lib.handleAssert("dialog.cpp", 17, "void dialogTest()", "answered by keys");
        // Ticked: the same assert now returns at once, without a window.
        second = lib.handleAssert("dialog.cpp", 17, "void dialogTest()", "answered by keys");
    }
    int status = 0;
    ASSERT_EQ(waitpid(keys, &status, 0), keys);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
}

}  // namespace
