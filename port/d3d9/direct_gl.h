// Textured quads drawn straight through OpenGL, as a hand-written GL renderer
// would draw them: the yardstick against which the benchmarks measure the
// device layer's overhead. Every GL state it touches is restored afterwards.
#pragma once

#include <functional>
#include <vector>

#include "core/code/types.h"
#include "port/d3d9/resources.h"

namespace kx::d3d9 {

// Pre-transformed quad corners in pixels: top left, top right, bottom left,
// bottom right.
struct DirectVertex {
    float x, y, z;
    u32 colour;  // 0xAARRGGBB
    float u, v;
};

// Draws quadCount quads (4 vertices each) over a width x height back buffer,
// alpha-blended and modulated by the vertex colour, quad i with textures[i].
void drawQuadsDirect(const std::vector<BaseTexture*>& textures,
                     const std::vector<DirectVertex>& vertices, u32 width, u32 height);

// Runs draw in the state every direct quad draw shares: pixel space (y down)
// over a width x height viewport, alpha blending, texturing on unit 0 modulated
// by the vertex colour, and the vertex arrays on the DirectVertex records at
// vertices (client memory). The matrices are restored afterwards; the caller
// saves and restores the rest.
void withDirectQuadState(const void* vertices, u32 width, u32 height,
                         const std::function<void()>& draw);

// Waits until the GPU has finished every command given so far.
void finishGl();

}  // namespace kx::d3d9
