// The post-processing chain between the scene and the HUD: the scene is drawn
// into a screen-sized image, the game's full-screen effects each read the last
// image and write the other of two, and the screen filter draws the result to
// the back buffer. The renderer drives it from its viewport and HUD steps.
#pragma once

#include <memory>

namespace kx::d3d9 {
class Surface;
}

namespace kx::engine::renderer {
class Quad2D;
}

namespace kx::engine::renderer::pp {

class Effect;
class Filter;
class RenderTarget;

class PostProcessor {
public:
    PostProcessor();
    ~PostProcessor();

    // Called by the game with its screen filter; without a shader it stays off.
    void init(std::shared_ptr<Filter> screenFilter);
    void shutdown();
    // Each viewport: redirects the scene into the first image when active.
    void begin();
    // Routes an effect: it reads the latest image and writes the other.
    void applyEffect(Effect& effect);
    // Before the HUD: draws the latest image to the saved target.
    void resolve();
    // Draws the full-screen quad (for the filters' passes).
    void renderQuad();
    // After every device reset: effects fetch their handles and constants again.
    void setDirty() { dirty = true; }
    // On device loss: drops the surfaces held between begin and resolve.
    void releaseSavedSurfaces();

    std::shared_ptr<RenderTarget> getCurrentTarget() const;
    const std::shared_ptr<Filter>& getScreenFilter() const { return screenFilter; }

    std::shared_ptr<Quad2D> screenQuad;
    std::shared_ptr<RenderTarget> targetA, targetB;
    bool initialised = false;
    bool active = false;
    bool currentIsA = true;
    bool dirty = true;
    std::shared_ptr<d3d9::Surface> savedTarget, savedDepth;
    std::shared_ptr<Filter> screenFilter;

private:
    bool hasScreenShader() const;
};

}  // namespace kx::engine::renderer::pp
