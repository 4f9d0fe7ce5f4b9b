// One 8 x 8 unit quad, centred on the origin, with its own small dynamic vertex
// buffer and a system-memory copy that survives device resets.
#pragma once

#include <memory>
#include <vector>

#include "core/math/color.h"
#include "core/math/vector.h"
#include "engine/renderer/d3d_resource.h"

namespace kx::d3d9 {
class VertexBuffer;
}

namespace kx::engine::renderer {

class Texture;

// Layout flags: bit 1 vertex colour, bit 2 one set of texture coordinates.
enum QuadLayout : u8 { QuadColor = 2, QuadTextured = 4, QuadColorTextured = 6 };

class Quad2D : public D3DResource {
public:
    Quad2D(u8 flags, const math::ColorRGBA& colour);
    Quad2D(const Quad2D& other);
    Quad2D& operator=(const Quad2D& other);
    ~Quad2D();

    void onDeviceCreated() override {}
    void onDeviceLost() override;
    void onDeviceReset() override;
    void onDeviceDestroyed() override {}

    // These change the system-memory copy; upload sends it.
    void setColor(const math::ColorRGBA& colour);
    // Corner 1, 2 or 3 is that vertex; any other value vertex 0.
    void setVertexColor(const math::ColorRGBA& colour, u32 corner);
    void setAlpha(u8 alpha);
    void setTexCoord(u32 vertex, const math::Vector2& uv);
    // Shows the top-left w x h pixels of the texture.
    void setTexCoordsFromSize(const std::shared_ptr<Texture>& texture, s32 w, s32 h);
    void resetTexCoords(const std::shared_ptr<Texture>& texture);
    void upload();
    void render();

    u8 getFlags() const { return flags; }
    u32 getVertexColor(u32 vertex) const;
    math::Vector2 getTexCoord(u32 vertex) const;
    bool hasBuffer() const { return vertexBuffer != nullptr; }

    std::vector<u8> vertices;
    u8 flags;
    std::shared_ptr<d3d9::VertexBuffer> vertexBuffer;
    u8 stride;

private:
    bool hasColor() const { return (flags & QuadColor) != 0; }
    bool hasTexCoords() const { return (flags & QuadTextured) != 0; }
    u8* vertex(u32 i) { return vertices.data() + size_t(i) * stride; }
    const u8* vertex(u32 i) const { return vertices.data() + size_t(i) * stride; }
    void setDefaultTexCoords();
};

u32 quadFvf(u8 flags);

}  // namespace kx::engine::renderer
