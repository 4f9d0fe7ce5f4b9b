// The base of the game's full-screen effects, chained by the post-processor
// between the scene and the HUD.
#pragma once

#include <memory>

namespace kx::engine::renderer::pp {

class Filter;

class Effect {
public:
    // Parameters that do not change from frame to frame.
    virtual void setConstants() {}
    // Per-frame parameters, set before each draw.
    virtual void setFrameParameters() {}
    virtual void getParameterHandles() {}
    virtual void spare() {}

    // Enabling fetches the parameter handles and constants.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    // Draws the effect into the chain when enabled and post-processing is active.
    void apply();

    std::shared_ptr<Filter> filter;
    bool enabled = false;

protected:
    Effect() = default;
    // Owned through handles of the game's own effect types.
    ~Effect() = default;
};

}  // namespace kx::engine::renderer::pp
