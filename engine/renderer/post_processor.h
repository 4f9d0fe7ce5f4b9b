// The post-processing chain between the scene and the HUD. The renderer drives
// it from its viewport and HUD steps; until a screen filter is installed it
// stays off and the scene goes straight to the back buffer.
#pragma once

namespace kx::engine::renderer::pp {

class PostProcessor {
public:
    // Each viewport: redirects the scene into the chain's targets when active.
    void begin();
    // Before the HUD: draws the last image to the saved target.
    void resolve();
    // After every device reset: effects fetch their handles and constants again.
    void setDirty() { dirty = true; }
    // On device loss: drops the surfaces held between begin and resolve.
    void releaseSavedSurfaces();

    bool initialised = false;
    bool active = false;
    bool currentIsA = true;
    bool dirty = true;
};

}  // namespace kx::engine::renderer::pp
