// Work drawn straight through OpenGL, as a hand-written GL renderer would do
// it: the yardsticks of the drawing benchmarks. Each call restores the GL state
// it changes, framebuffer binding included, so the device layer's state cache
// stays true.
#pragma once

#include <memory>
#include <string>

#include "core/code/types.h"
#include "port/d3d9/resources.h"

namespace kx::d3dx9 {

// Vertices {x, y, z, colour 0xAARRGGBB, u, v} in pixels (y down), four a quad
// in the order bottom left, top left, bottom right, top right; all quads in one
// indexed call with one texture, alpha-blended into the bound width x height
// target.
void drawQuadBatchDirect(d3d9::BaseTexture* texture, const void* vertices, u32 quadCount, u32 width,
                         u32 height);

// Two images of the screen's size and the programs of a one-effect chain: the
// scene goes into the first, one effect pass writes the second, a copy pass
// draws that to the back buffer. Each image is cleared before its pass draws
// into it.
class DirectScreenChain {
public:
    DirectScreenChain(u32 width, u32 height, const std::string& vertexProgram,
                      const std::string& effectProgram, const std::string& copyProgram);
    ~DirectScreenChain();
    DirectScreenChain(const DirectScreenChain&) = delete;
    DirectScreenChain& operator=(const DirectScreenChain&) = delete;

    bool ok() const { return ok_; }
    // Binds the first image (cleared to black) as the target.
    void beginScene();
    // The effect pass (into the second image, cleared), then the copy to the
    // back buffer.
    void finish();

private:
    void passes();
    struct Gl;
    std::unique_ptr<Gl> gl_;
    u32 width_, height_;
    bool ok_ = false;
};

}  // namespace kx::d3dx9
