/*
 * Holds the client's revision and name in process-wide variables that setBuildInfo replaces
 * together, beside constants for the library.
 */
#include "core/system/build_info.h"

namespace kx::system {
namespace {

// Until setBuildInfo runs, the client getters return 0 and a null pointer.
s32 clientRevision = 0;
const char* clientBuildName = nullptr;

constexpr s32 kLibraryRevision = 4674;
constexpr const char* kLibraryBuildName = "undef";

}  // namespace

void setBuildInfo(s32 revision, const char* buildName) {
    clientRevision = revision;
    clientBuildName = buildName;
}

s32 getClientRevision() {
    return clientRevision;
}

const char* getClientBuildName() {
    return clientBuildName;
}

s32 getLibraryRevision() {
    return kLibraryRevision;
}

const char* getLibraryBuildName() {
    return kLibraryBuildName;
}

}  // namespace kx::system
