/*
 * Collects quads in system memory and draws them with one indexed call. setQuads changes the list,
 * upload copies it to the vertex buffer, and render draws as many quads as the list holds, so
 * upload belongs between the two. Each object owns its vertex buffer, rebuilt from the list after
 * a device reset, while the index buffer is shared and counted through the live objects.
 */
#include "engine/quads/quad_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"

namespace kx::engine::renderer {

namespace {

// One index buffer for every quad buffer, made for the largest one. It is
// released exactly once: when the device goes or the last buffer does.
std::shared_ptr<d3d9::IndexBuffer> sharedIndexBuffer;
u32 liveCount = 0;

// Six 16-bit indices per quad: 10000 * 6 * 2 = 120000 bytes.
constexpr u32 kIndexBytes = QuadBuffer::kMaxQuads * 6 * 2;

}  // namespace

void swapRedBlue(u8* colour) {
    std::swap(colour[0], colour[2]);
}

bool QuadBuffer::hasSharedIndexBuffer() {
    return sharedIndexBuffer != nullptr;
}

u32 QuadBuffer::getLiveCount() {
    return liveCount;
}

void QuadBuffer::createSharedIndexBuffer() {
    d3d9::Device* device = Renderer::device();
    if (sharedIndexBuffer || device == nullptr) {
        return;
    }
    auto ib = device->createIndexBuffer(kIndexBytes, 0, d3d9::Format::Index16, d3d9::Pool::Managed);
    void* p = nullptr;
    // On failure the shared pointer stays null, so a later call tries again.
    if (!ib || !ib->lock(0, 0, &p, 0)) {
        return;
    }
    auto* idx = static_cast<u16*>(p);
    for (u32 q = 0; q < kMaxQuads; ++q) {
        const u16 b = u16(4 * q);
        // Quad 1 gives 4, 5, 6 and 5, 7, 6, two triangles with the same winding. The highest
        // index, 4 * 9999 + 3 = 39999, fits in 16 bits.
        const u16 six[6] = {b, u16(b + 1), u16(b + 2), u16(b + 1), u16(b + 3), u16(b + 2)};
        std::memcpy(idx + 6 * q, six, sizeof(six));
    }
    ib->unlock();
    sharedIndexBuffer = std::move(ib);
}

QuadBuffer::QuadBuffer(u32 maxQuads, std::shared_ptr<Texture> texture, s32 usage)
    : dynamicFlag(usage == 1),
      capacity(std::min(maxQuads, kMaxQuads)),
      fvf(d3d9::FvfXyz | d3d9::FvfDiffuse | d3d9::FvfTex1),
      texture(std::move(texture)) {
    // Nothing grows beyond the capacity, so no more room than that is made.
    quads.reserve(capacity);
    registerResource(this);
    if (Renderer::device() != nullptr) {
        // A device that already exists won't announce its creation again, so both buffers are made
        // here.
        createSharedIndexBuffer();
        onDeviceReset();
    }
    ++liveCount;
}

QuadBuffer::~QuadBuffer() {
    unregisterResource(this);
    vertexBuffer.reset();
    if (liveCount > 0 && --liveCount == 0) {
        sharedIndexBuffer.reset();
    }
}

void QuadBuffer::setQuads(const std::vector<BatchQuad>& source, u32 start) {
    // Summed in 64 bits so that a large start can't wrap round and pass the capacity check.
    const u64 end = u64(start) + source.size();
    if (end > quads.size()) {
        if (end > capacity) {
            return;
        }
        quads.resize(size_t(end));
    }
    std::copy(source.begin(), source.end(), quads.begin() + std::ptrdiff_t(start));
}

void QuadBuffer::upload() {
    if (quads.empty() || !vertexBuffer) {
        return;
    }
    const u32 bytes = u32(quads.size() * sizeof(BatchQuad));
    void* p = nullptr;
    if (vertexBuffer->lock(0, bytes, &p, d3d9::LockDiscard)) {
        std::memcpy(p, quads.data(), bytes);
        vertexBuffer->unlock();
    }
}

void QuadBuffer::render() {
    d3d9::Device* device = Renderer::device();
    Renderer* renderer = Renderer::getInstance();
    if (quads.empty() || !vertexBuffer || !sharedIndexBuffer || device == nullptr ||
        renderer == nullptr) {
        return;
    }
    if (MatrixStack* stack = MatrixStack::getInstance()) {
        stack->applyWorld();
    }
    renderer->setTexture(texture);
    device->setFvf(fvf);
    device->setIndices(sharedIndexBuffer.get());
    // The stride is one vertex: 96 / 4 = 24 bytes.
    device->setStreamSource(0, vertexBuffer.get(), 0, sizeof(BatchQuad) / 4);
    const u32 n = u32(quads.size());
    // Three quads, for example, use 12 vertices and 6 triangles.
    device->drawIndexedPrimitive(d3d9::Primitive::TriangleList, 0, 0, 4 * n, 0, 2 * n);
}

void QuadBuffer::onDeviceCreated() {
    createSharedIndexBuffer();
}

void QuadBuffer::onDeviceLost() {
    vertexBuffer.reset();
}

void QuadBuffer::onDeviceReset() {
    vertexBuffer.reset();
    d3d9::Device* device = Renderer::device();
    if (device == nullptr || capacity == 0) {
        return;
    }
    // Sized for the full capacity, so the list can grow without a new vertex buffer.
    vertexBuffer = device->createVertexBuffer(capacity * u32(sizeof(BatchQuad)),
                                              d3d9::UsageDynamic | d3d9::UsageWriteOnly, fvf,
                                              d3d9::Pool::Default);
    upload();
}

// The index buffer is in the managed pool, which survives a reset, so it is released here and not
// in onDeviceLost.
void QuadBuffer::onDeviceDestroyed() {
    sharedIndexBuffer.reset();
}

}  // namespace kx::engine::renderer
