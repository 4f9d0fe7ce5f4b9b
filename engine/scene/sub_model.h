// One part of a model: a vertex buffer and a 16-bit index buffer drawn with one
// material. The vertices and indices stay in system memory so that the buffers
// can be made again when the device is created anew.
#pragma once

#include <memory>
#include <vector>

#include "core/code/types.h"
#include "engine/renderer/d3d_resource.h"
#include "engine/scene/render_context.h"
#include "engine/scene/vertex_streams.h"

namespace kx::d3d9 {
class VertexBuffer;
class IndexBuffer;
}  // namespace kx::d3d9

namespace kx::fs {
class File;
}

namespace kx::engine::scene {
class Model;
}

namespace kx::engine::renderer {

class Material;

class SubModel : public D3DResource {
public:
    SubModel();
    // Shares the material, copies the geometry and makes buffers of its own; the
    // owner is left for the copying model to set.
    SubModel(const SubModel& other);
    SubModel& operator=(const SubModel&) = delete;
    ~SubModel();

    void onDeviceCreated() override { createBuffers(); }
    void onDeviceDestroyed() override { releaseBuffers(); }

    // The part record. False on a short read, a count the file cannot hold, an
    // index outside the vertices or a failed buffer creation.
    bool load(fs::File& file, scene::Model& owner);
    // Without vertices or without a device there is nothing to make, which succeeds.
    bool createBuffers();
    void releaseBuffers();
    void draw(const scene::RenderContext& context);

    // The flexible vertex format of the streams' layout.
    u32 getFvf() const;
    bool hasBuffers() const { return vertexBuffer && indexBuffer; }

    std::shared_ptr<Material> material;
    scene::Model* owner = nullptr;
    VertexStreams streams;
    std::vector<u16> indices;
    u32 triangleCount = 0;
    std::shared_ptr<d3d9::VertexBuffer> vertexBuffer;
    std::shared_ptr<d3d9::IndexBuffer> indexBuffer;
};

}  // namespace kx::engine::renderer
