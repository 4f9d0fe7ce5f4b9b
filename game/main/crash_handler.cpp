#include "game/main/crash_handler.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "game/main/program.h"
#include "port/dbghelp/process.h"
#include "port/steam/minidump.h"

namespace pollimo::main {

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void writeText(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) {
            return;
        }
        text += n;
        left -= size_t(n);
    }
}

// Only async-signal-safe calls: no allocation, no locks, no window. The
// notice therefore goes to the standard error stream.
void onFatalSignal(int signalNumber) {
    port::steam::writeSignalMiniDump(signalNumber, "Minidump comment: no comment\n");
    writeText("Fatal Error: ");
    writeText(fatalErrorText);
    writeText("\n");
    ::_exit(255);
}

}  // namespace

bool installCrashHandler() {
    if (kx::port::dbghelp::debuggerPresent()) {
        return false;
    }
    port::steam::prepareSignalMiniDump(kx::u32(buildNumber));
    // A stack overflow leaves no stack to run the handler on.
    static std::vector<char> alternateStack(1 << 20);
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int s : fatalSignals) {
        sigaction(s, &action, nullptr);
    }
    return true;
}

}  // namespace pollimo::main
