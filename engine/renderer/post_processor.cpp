#include "engine/renderer/post_processor.h"

namespace kx::engine::renderer::pp {

void PostProcessor::begin() {
    // No screen filter exists yet, so post-processing cannot run.
    if (!initialised) {
        active = false;
    }
}

void PostProcessor::resolve() {}

void PostProcessor::releaseSavedSurfaces() {}

}  // namespace kx::engine::renderer::pp
