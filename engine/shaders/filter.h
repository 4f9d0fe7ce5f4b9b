// A shader and technique that draw the full-screen quad, reading an image
// through the effect parameter "ScreenBuffer", into a target or the current one.
#pragma once

#include <memory>
#include <string>

namespace kx::engine::renderer {
class Shader;
class Texture;
}  // namespace kx::engine::renderer

namespace kx::engine::renderer::pp {

class RenderTarget;

class Filter {
public:
    Filter(std::shared_ptr<Shader> shader, const std::string& technique);
    virtual ~Filter();

    static std::shared_ptr<Filter> create(std::shared_ptr<Shader> shader,
                                          const std::string& technique);

    std::shared_ptr<Shader> getShader() const { return shader; }
    void setInput(std::shared_ptr<Texture> texture);
    void setTarget(std::shared_ptr<RenderTarget> renderTarget) { target = std::move(renderTarget); }
    // Each pass of the technique draws the full-screen quad once.
    void render();

    std::shared_ptr<Shader> shader;
    std::shared_ptr<Texture> input;
    std::shared_ptr<RenderTarget> target;
    std::string technique;
};

}  // namespace kx::engine::renderer::pp
