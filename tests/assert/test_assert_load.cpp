// Loading the library does nothing visible: the global object and its
// presenter are made on the first call.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/assert/assert_library.h"

namespace {

using kx::test::AssertLibrary;

TEST(AssertLibraryLoad, ChoosesItsPresenterOnFirstUseNotAtLoad) {
    if (dlopen(KX_ASSERT_LIBRARY, RTLD_NOW | RTLD_NOLOAD)) {
        GTEST_SKIP() << "the library is already loaded in this process";
    }
    // Chosen at load, these would give the stderr presenter (-1).
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("KX_DIALOG_PRESENTER");
    AssertLibrary lib;
    ASSERT_TRUE(lib.ok()) << AssertLibrary::error();

    setenv("KX_DIALOG_PRESENTER", "scripted", 1);
    setenv("KX_DIALOG_SCRIPT", "exit", 1);
    EXPECT_EQ(lib.handleAssert("load.cpp", 1, "f", "m"), 3);
}

}  // namespace
