#include "assert/exports.h"

#include "assert/assert_system.h"

namespace {

// Made on the first call rather than when the library is loaded, so that
// loading it does no display or file work; gone when it is unloaded.
kx::assert::AssertSystem& assertSystem() {
    static kx::assert::AssertSystem system(kx::port::dialog::makePresenter(),
                                           reinterpret_cast<const void*>(&assertSystem));
    return system;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int HandleAssert(const char* file, int line,
                                                        const char* function, const char* message) {
    return assertSystem().handleAssert(file, line, function, message);
}

__attribute__((visibility("default"))) void SetBuildInfo(int first, int second) {
    assertSystem().setBuildInfo(first, second);
}
}
