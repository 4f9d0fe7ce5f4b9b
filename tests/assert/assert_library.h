// Loads libkx_assert.so the way a program would and finds its exports.
#pragma once

#include <dlfcn.h>

#include <string>

namespace kx::test {

struct AssertLibrary {
    using HandleAssertFn = int (*)(const char*, int, const char*, const char*);
    using SetBuildInfoFn = void (*)(int, int);

    void* handle = nullptr;
    HandleAssertFn handleAssert = nullptr;
    SetBuildInfoFn setBuildInfo = nullptr;

    AssertLibrary() {
        // RTLD_NOW resolves every undefined function here, so a library with a missing dependency
        // leaves handle null instead of failing in the middle of a call. RTLD_LOCAL keeps its
        // symbols out of the global lookup.
        handle = dlopen(KX_ASSERT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            handleAssert = reinterpret_cast<HandleAssertFn>(dlsym(handle, "HandleAssert"));
            setBuildInfo = reinterpret_cast<SetBuildInfoFn>(dlsym(handle, "SetBuildInfo"));
        }
    }
    ~AssertLibrary() {
        if (handle) {
            dlclose(handle);
        }
    }
    // The destructor closes the handle, so a copy would close it a second time.
    AssertLibrary(const AssertLibrary&) = delete;
    AssertLibrary& operator=(const AssertLibrary&) = delete;

    bool ok() const { return handle && handleAssert && setBuildInfo; }
    static std::string error() {
        const char* e = dlerror();
        return e ? e : "";
    }
};

}  // namespace kx::test
