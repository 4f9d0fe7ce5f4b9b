// The running game's revision and build name, and the engine's own.
#pragma once

#include "core/code/types.h"

namespace kx::system {

// The name's pointer is kept, not a copy: pass text that lives for the run.
void setBuildInfo(s32 revision, const char* buildName);
s32 getClientRevision();
const char* getClientBuildName();
s32 getLibraryRevision();
const char* getLibraryBuildName();

}  // namespace kx::system
