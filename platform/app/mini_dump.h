// Crash reports of a fault: the build and the call stack, in a file of the
// application's folder under the temporary folder.
#pragma once

namespace kx::app {

// The fault record is not examined: the report lists the stack of the
// calling thread. True when the report was written.
bool writeMiniDump(const void* faultRecord);

}  // namespace kx::app
