/*
 * Keeps four vertices as packed bytes, laid out according to the flags, and mirrors them into a
 * vertex buffer. The setters touch only the bytes, so a change shows on screen after upload has
 * copied them and render has drawn the strip. The vertex buffer is dropped when the device is lost
 * and rebuilt from the bytes on reset. Registration with the resource list spans the object's
 * life, so that these device events reach it.
 */
#include "engine/quads/quad2d.h"

#include <cstring>

#include "engine/renderer/d3d_convert.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer {

namespace {

// Bottom left, top left, bottom right, top right: a triangle strip.
constexpr float kCorners[4][4] = {
    {-4, -4, 0, 1},
    {-4, 4, 0, 0},
    {4, -4, 1, 1},
    {4, 4, 1, 0},
};

}  // namespace

u32 quadFvf(u8 flags) {
    u32 fvf = d3d9::FvfXyz;
    if ((flags & QuadColor) != 0) {
        fvf |= d3d9::FvfDiffuse;
    }
    if ((flags & QuadTextured) != 0) {
        fvf |= d3d9::FvfTex1;
    }
    return fvf;
}

// The stride is 12 bytes of position, plus 4 for a colour and 8 for texture coordinates: 24 with
// both. The bytes are filled before the device check, because onDeviceReset uploads them at once.
Quad2D::Quad2D(u8 flags, const math::ColorRGBA& colour)
    : flags(flags),
      stride(u8(12 + ((flags & QuadColor) != 0 ? 4 : 0) + ((flags & QuadTextured) != 0 ? 8 : 0))) {
    vertices.assign(size_t(4) * stride, 0);
    for (u32 i = 0; i < 4; ++i) {
        const float xyz[3] = {kCorners[i][0], kCorners[i][1], 0};
        std::memcpy(vertex(i), xyz, 12);
    }
    setColor(colour);
    setDefaultTexCoords();
    registerResource(this);
    if (Renderer::device() != nullptr) {
        onDeviceReset();
    }
}

// The copy takes the bytes but builds a vertex buffer of its own, so later uploads to one quad
// don't alter the other.
Quad2D::Quad2D(const Quad2D& other)
    : D3DResource(other), vertices(other.vertices), flags(other.flags), stride(other.stride) {
    registerResource(this);
    if (Renderer::device() != nullptr) {
        onDeviceReset();
    }
}

Quad2D& Quad2D::operator=(const Quad2D& other) {
    if (this != &other) {
        // The old buffer was sized for the old layout, so it can't be kept. Without a device the
        // quad stays bufferless until the next reset.
        vertexBuffer.reset();
        vertices = other.vertices;
        flags = other.flags;
        stride = other.stride;
        if (Renderer::device() != nullptr) {
            onDeviceReset();
        }
    }
    return *this;
}

Quad2D::~Quad2D() {
    unregisterResource(this);
}

void Quad2D::setDefaultTexCoords() {
    for (u32 i = 0; i < 4; ++i) {
        setTexCoord(i, math::Vector2(kCorners[i][2], kCorners[i][3]));
    }
}

void Quad2D::setColor(const math::ColorRGBA& colour) {
    for (u32 i = 0; i < 4; ++i) {
        setVertexColor(colour, i);
    }
}

void Quad2D::setVertexColor(const math::ColorRGBA& colour, u32 corner) {
    if (!hasColor()) {
        return;
    }
    const u32 index = corner >= 1 && corner <= 3 ? corner : 0;
    const u32 argb = toArgb(colour);
    std::memcpy(vertex(index) + 12, &argb, 4);
}

void Quad2D::setAlpha(u8 alpha) {
    if (!hasColor()) {
        return;
    }
    for (u32 i = 0; i < 4; ++i) {
        vertex(i)[12 + 3] = alpha;  // the top byte of the little-endian colour
    }
}

u32 Quad2D::getVertexColor(u32 i) const {
    u32 argb = 0;
    if (hasColor() && i < 4) {
        std::memcpy(&argb, vertex(i) + 12, 4);
    }
    return argb;
}

void Quad2D::setTexCoord(u32 i, const math::Vector2& uv) {
    if (!hasTexCoords() || i >= 4) {
        return;
    }
    const float v[2] = {uv.x, uv.y};
    // Texture coordinates are the last 8 bytes of a vertex: offset 16 with a colour, 12 without.
    std::memcpy(vertex(i) + stride - 8, v, 8);
}

math::Vector2 Quad2D::getTexCoord(u32 i) const {
    float v[2] = {0, 0};
    if (hasTexCoords() && i < 4) {
        std::memcpy(v, vertex(i) + stride - 8, 8);
    }
    return math::Vector2(v[0], v[1]);
}

void Quad2D::setTexCoordsFromSize(const std::shared_ptr<Texture>& texture, s32 w, s32 h) {
    if (!hasTexCoords() || !texture || texture->getWidth() == 0 || texture->getHeight() == 0) {
        return;
    }
    // Showing 64 x 32 of a 128 x 128 texture gives u = 0.5 and v = 0.25. The bottom corners get v,
    // since v = 0 is the top row.
    const float u = float(w) / float(texture->getWidth());
    const float v = float(h) / float(texture->getHeight());
    setTexCoord(0, {0, v});
    setTexCoord(1, {0, 0});
    setTexCoord(2, {u, v});
    setTexCoord(3, {u, 0});
}

void Quad2D::resetTexCoords(const std::shared_ptr<Texture>&) {
    setDefaultTexCoords();
}

void Quad2D::upload() {
    if (!vertexBuffer) {
        return;
    }
    void* p = nullptr;
    // A discarding lock gives up the old contents, so all four vertices are written each time.
    if (vertexBuffer->lock(0, 0, &p, d3d9::LockDiscard)) {
        std::memcpy(p, vertices.data(), vertices.size());
        vertexBuffer->unlock();
    }
}

void Quad2D::render() {
    d3d9::Device* device = Renderer::device();
    Renderer* renderer = Renderer::getInstance();
    if (!vertexBuffer || device == nullptr || renderer == nullptr) {
        return;
    }
    renderer->setVertexFormat(flags);
    if (MatrixStack* stack = MatrixStack::getInstance()) {
        stack->applyWorld();
    }
    device->setStreamSource(0, vertexBuffer.get(), 0, stride);
    device->drawPrimitive(d3d9::Primitive::TriangleStrip, 0, 2);
}

// Direct3D 9 can't reset a device while default-pool resources are still held.
void Quad2D::onDeviceLost() {
    vertexBuffer.reset();
}

void Quad2D::onDeviceReset() {
    vertexBuffer.reset();
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return;
    }
    vertexBuffer =
        device->createVertexBuffer(4 * u32(stride), d3d9::UsageDynamic | d3d9::UsageWriteOnly,
                                   quadFvf(flags), d3d9::Pool::Default);
    upload();
}

}  // namespace kx::engine::renderer
