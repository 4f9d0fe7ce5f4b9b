// Up to 10000 quads of one texture drawn by one indexed call, through a 16-bit
// index buffer that every quad buffer shares.
#pragma once

#include <memory>
#include <vector>

#include "core/code/types.h"
#include "engine/renderer/d3d_resource.h"

namespace kx::d3d9 {
class VertexBuffer;
class IndexBuffer;
}  // namespace kx::d3d9

namespace kx::engine::renderer {

class Texture;

// Four vertices {x, y, z, colour 0xAARRGGBB, u, v} in the quad vertex order.
struct BatchQuad {
    struct Vertex {
        float x = 0, y = 0, z = 0;
        u32 colour = 0xFFFFFFFF;
        float u = 0, v = 0;
    };
    Vertex v[4];
};
static_assert(sizeof(BatchQuad) == 96);

class QuadBuffer : public D3DResource {
public:
    static constexpr u32 kMaxQuads = 10000;

    QuadBuffer(u32 maxQuads, std::shared_ptr<Texture> texture, s32 usage);
    ~QuadBuffer();
    QuadBuffer(const QuadBuffer&) = delete;
    QuadBuffer& operator=(const QuadBuffer&) = delete;

    void onDeviceCreated() override;
    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceDestroyed() override;

    // Copies over the list from start, growing it with default quads up to the
    // capacity; beyond the capacity nothing happens. Does not upload.
    void setQuads(const std::vector<BatchQuad>& source, u32 start);
    void clear() { quads.clear(); }
    void upload();
    void render();

    u32 getCapacity() const { return capacity; }
    size_t getQuadCount() const { return quads.size(); }
    static bool hasSharedIndexBuffer();
    static u32 getLiveCount();

    std::vector<BatchQuad> quads;
    bool dynamicFlag;
    u32 capacity;
    u32 fvf;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<d3d9::VertexBuffer> vertexBuffer;

private:
    static void createSharedIndexBuffer();
};

// Exchanges bytes 0 and 2 of a 4-byte colour (r, g, b, a <-> b, g, r, a).
void swapRedBlue(u8* colour);

}  // namespace kx::engine::renderer
