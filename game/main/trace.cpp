/*
 * Writes named values to stderr when an environment variable asks for it.
 */
#include "game/main/trace.h"

#include <cstdio>
#include <cstdlib>

namespace pollimo::main {

bool isTracing() {
    // Evaluated once, on the first call; an empty value or one starting with 0 means off.
    static const bool on = [] {
        const char* v = std::getenv("POLLIMO_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}

void trace(const char* what, s32 value) {
    if (isTracing()) {
        // Flushed at once so that a reader sees each line as it happens.
        std::fprintf(stderr, "trace %s %d\n", what, int(value));
        std::fflush(stderr);
    }
}

}  // namespace pollimo::main
