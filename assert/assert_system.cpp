/*
 * Handles assertions one at a time under a mutex: an ignored place returns at once, any other has
 * its stack walked and is then shown. The lock stays held until the dialog is answered, so other
 * asserting threads and setBuildInfo() wait that long.
 */
#include "assert/assert_system.h"

namespace kx::assert {

AssertSystem::AssertSystem(std::unique_ptr<port::dialog::DialogPresenter> presenter,
                           const void* ownCode)
    : assertHandler_(std::move(presenter)), ownCode_(ownCode) {}

int AssertSystem::handleAssert(const char* file, int line, const char* function,
                               const char* message) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Asked under the lock, so a thread that waited behind a dialog already sees the ignore just
    // chosen there.
    if (assertHandler_.isIgnored(file, line)) {
        return kAssertContinue;
    }
    exceptionHandler_.walk(ownCode_);
    return assertHandler_.show(exceptionHandler_, file, line, function, message, buildFirst_,
                               buildSecond_);
}

void AssertSystem::setBuildInfo(int first, int second) {
    const std::lock_guard<std::mutex> lock(mutex_);
    buildFirst_ = first;
    buildSecond_ = second;
}

}  // namespace kx::assert
