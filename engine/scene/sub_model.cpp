/*
 * Reads one part of a model from a file, keeps its geometry in system memory and turns it into
 * device buffers that are drawn with one material. Loading fills the streams and indices, then
 * createBuffers interleaves them into a vertex buffer laid out as getFvf describes. The same
 * method serves copies and a newly created device, since the system-memory lists outlive the
 * buffers. Drawing needs both buffers and takes its world matrix from the matrix stack, so the
 * caller must have set that up first.
 */
#include "engine/scene/sub_model.h"

#include <cstring>

#include "core/fs/fs.h"
#include "engine/asset_id.h"
#include "engine/cache/file_values.h"
#include "engine/renderer/matrix_stack.h"
#include "engine/renderer/renderer.h"
#include "engine/scene/model.h"
#include "engine/scene/model_material.h"
#include "port/d3d9/device.h"
#include "port/d3d9/resources.h"

namespace kx::engine::renderer {

namespace {

// Stored colours are A, B, G, R from the high byte down; the device takes A, R, G, B.
u32 swapRedBlue(u32 c) {
    // Alpha and green stay in place while the outer two colour bytes trade places: 0x80102030
    // becomes 0x80302010.
    return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// Moves the caller's cursor on by size, so consecutive calls pack values without padding.
void put(u8*& out, const void* value, size_t size) {
    std::memcpy(out, value, size);
    out += size;
}

}  // namespace

SubModel::SubModel() {
    registerResource(this);
}

// The owner stays null and the buffers start empty; createBuffers then fills new ones from the
// copied lists.
SubModel::SubModel(const SubModel& other)
    : D3DResource(other),
      material(other.material),
      streams(other.streams),
      indices(other.indices),
      triangleCount(other.triangleCount) {
    registerResource(this);
    createBuffers();
}

SubModel::~SubModel() {
    unregisterResource(this);
    releaseBuffers();
    material.reset();
}

// Texture coordinate sets are counted, not mapped by number: a format with sets 0 and 2 gives a
// count of 2, and the device sees them as its sets 0 and 1.
u32 SubModel::getFvf() const {
    u32 fvf = d3d9::FvfXyz;
    if (streams.format & VertexStreams::Normals) {
        fvf |= d3d9::FvfNormal;
    }
    if (streams.format & VertexStreams::Colours) {
        fvf |= d3d9::FvfDiffuse;
    }
    return fvf | (streams.getTexCoordSetCount() << d3d9::FvfTexCountShift);
}

// The owner is stored before anything is read because the material's transparency is passed on to
// its flags. A failed read leaves the fields read so far in place.
bool SubModel::load(fs::File& file, scene::Model& model) {
    owner = &model;
    AssetID materialId(0, 0);
    u32 format = 0, vertexCount = 0, external = 0;
    if (!materialId.read(file) || !readValue(file, format)) {
        return false;
    }
    streams.setFormat(format);
    if (!readValue(file, vertexCount) || !readValue(file, triangleCount) ||
        !readValue(file, external)) {
        return false;
    }

    if (materialId.isValid()) {
        material = scene::materials::get(materialId, false);
        if (material && (scene::materials::getFlags(*material) & scene::materials::kTransparent)) {
            owner->flags |= scene::SceneObject::Transparent;
        }
    }
    if (!material) {
        material = scene::materials::fromColours({255, 0, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255},
                                                 {0, 0, 0, 255}, 0.0f);
    }
    // The flag is set on the material object itself, so copies of this part that share it become
    // unlit too.
    if (material && (owner->flags & 0x4)) {
        scene::materials::addFlags(*material, scene::materials::kUnlit);
    }

    const s32 count = static_cast<s32>(vertexCount);
    // The signed test also keeps a stored count of 0xFFFFFFFF from reaching the streams as -1,
    // which would mean a length before each list.
    if (external == 0 && count > 0) {
        if (!streams.load(file, count)) {
            return false;
        }
        // Widened before multiplying: 1431655766 triangles need 4294967298 indices, which would
        // wrap to 2 in 32 bits.
        const u64 indexCount = u64(triangleCount) * 3;
        if (!fileHolds(file, indexCount, sizeof(u16))) {
            return false;
        }
        indices.resize(static_cast<size_t>(indexCount));
        const u32 bytes = static_cast<u32>(indexCount * sizeof(u16));
        if (bytes != 0 && file.read(indices.data(), bytes) != bytes) {
            return false;
        }
        // An index past the vertices would make the draw read outside the buffer.
        const u32 vertices = streams.getVertexCount();
        for (u16 i : indices) {
            if (i >= vertices) {
                return false;
            }
        }
    }
    return createBuffers();
}

void SubModel::releaseBuffers() {
    vertexBuffer.reset();
    indexBuffer.reset();
}

bool SubModel::createBuffers() {
    const u32 vertices = streams.getVertexCount();
    if (vertices == 0) {
        return true;
    }
    d3d9::Device* device = Renderer::device();
    if (device == nullptr) {
        return true;
    }
    // The early returns above leave existing buffers alone; from here on the old pair is dropped
    // before a new one is made.
    releaseBuffers();
    const u32 stride = streams.stride;
    vertexBuffer = device->createVertexBuffer(vertices * stride, 0, getFvf(), d3d9::Pool::Managed);
    if (!vertexBuffer) {
        return false;
    }
    void* locked = nullptr;
    if (!vertexBuffer->lock(0, 0, &locked, 0) || locked == nullptr) {
        return false;
    }
    u8* out = static_cast<u8*>(locked);
    const bool normals = (streams.format & VertexStreams::Normals) != 0;
    const bool colours = (streams.format & VertexStreams::Colours) != 0;
    // The order position, normal, colour, texture coordinates is the one the vertex format
    // prescribes, and the sizes must add up to the stride from setFormat. Format 0x5 gives 12 + 12
    // + 8 = 32 bytes a vertex.
    for (u32 v = 0; v < vertices; ++v) {
        put(out, &streams.positions[v], 12);
        if (normals) {
            put(out, &streams.normals[v], 12);
        }
        if (colours) {
            const u32 c = swapRedBlue(streams.colours[v]);
            put(out, &c, 4);
        }
        for (int set = 0; set < 4; ++set) {
            if (streams.hasTexCoords(set)) {
                put(out, &streams.texCoords[set][v], 8);
            }
        }
    }
    if (!vertexBuffer->unlock()) {
        return false;
    }

    const u32 indexBytes = static_cast<u32>(indices.size() * sizeof(u16)) & ~1u;
    indexBuffer =
        device->createIndexBuffer(indexBytes, 0, d3d9::Format::Index16, d3d9::Pool::Managed);
    if (!indexBuffer) {
        return false;
    }
    if (indexBytes != 0) {
        if (!indexBuffer->lock(0, 0, &locked, 0) || locked == nullptr) {
            return false;
        }
        std::memcpy(locked, indices.data(), indexBytes);
        if (!indexBuffer->unlock()) {
            return false;
        }
    }
    return true;
}

// Parts of shadow models are skipped here. The index count is compared in 64 bits, so a large
// triangle count cannot wrap past the check.
void SubModel::draw(const scene::RenderContext& context) {
    if (owner != nullptr && owner->typeCode == scene::ShadowModel::kShadowTypeCode) {
        return;
    }
    Renderer* r = Renderer::getInstance();
    d3d9::Device* device = Renderer::device();
    MatrixStack* stack = MatrixStack::getInstance();
    // A part without buffers (an external part, or geometry not yet on the
    // device) has nothing to draw, whatever its triangle count says.
    if (r == nullptr || device == nullptr || stack == nullptr || !hasBuffers() ||
        triangleCount == 0 || indices.size() < u64(triangleCount) * 3) {
        return;
    }
    bool cullingOff = false;
    u32 materialFlags = 0;
    if (material) {
        scene::materials::apply(*material, context);
        materialFlags = scene::materials::getFlags(*material);
        // Culling is touched only if it was on, and cullingOff remembers that, so a caller that
        // had it off finds it still off afterwards.
        if (r->getCulling() && (materialFlags & scene::materials::kNoCulling)) {
            r->setCulling(false);
            cullingOff = true;
        }
    }
    r->setVertexFormat(streams.format);
    // Done after the material and vertex format are applied, so their calls cannot override it.
    if (materialFlags & scene::materials::kUnlit) {
        device->setRenderState(d3d9::RenderState::Lighting, 0);
    }
    stack->applyWorld();
    device->setFvf(getFvf());
    device->setIndices(indexBuffer.get());
    device->setStreamSource(0, vertexBuffer.get(), 0, streams.stride);
    device->drawIndexedPrimitive(d3d9::Primitive::TriangleList, 0, 0, streams.getVertexCount(), 0,
                                 triangleCount);
    if (cullingOff) {
        r->setCulling(true);
    }
}

}  // namespace kx::engine::renderer
