/*
 * Switches a full-screen effect on and off and draws it through its filter, doing nothing while
 * post-processing is inactive.
 */
#include "engine/shaders/screen_effect.h"

#include "engine/renderer/post_processor.h"
#include "engine/renderer/renderer.h"
#include "engine/shaders/filter.h"

namespace kx::engine::renderer::pp {

void Effect::setEnabled(bool on) {
    if (on == enabled) {
        return;
    }
    enabled = on;
    if (on) {
        // Handles are fetched before the constants, so setConstants can rely on them. Enabling an
        // already enabled effect repeats neither.
        getParameterHandles();
        setConstants();
    }
}

void Effect::apply() {
    const Renderer* renderer = Renderer::getInstance();
    if (!enabled || renderer == nullptr || !renderer->getPostProcessor()->active) {
        return;
    }
    renderer->getPostProcessor()->applyEffect(*this);
    setFrameParameters();
    if (filter) {
        filter->render();
    }
}

}  // namespace kx::engine::renderer::pp
