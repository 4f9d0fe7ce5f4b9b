// One model part's vertices in system memory, list by list, with the vertex
// format that says which lists there are.
#pragma once

#include <array>
#include <vector>

#include "core/code/types.h"
#include "core/math/vector.h"

namespace kx::fs {
class File;
}

namespace kx::engine::renderer {

class VertexStreams {
public:
    enum Format : u32 {
        Normals = 0x1,
        Colours = 0x2,
        TexCoords0 = 0x4,  // sets 1 to 3 follow in the next bits
    };

    VertexStreams() = default;
    explicit VertexStreams(u32 format) { setFormat(format); }

    // Stores a changed format and recomputes the stride and the component count.
    void setFormat(u32 value);
    // count -1: each list is preceded by its own u32 length; otherwise count is the
    // length of every list. A length of 0, a list longer than the file holds, a list
    // whose length differs from the positions' or a short read fails.
    bool load(fs::File& file, s32 count);

    u32 getVertexCount() const { return static_cast<u32>(positions.size()); }
    bool hasTexCoords(int set) const { return (format & (TexCoords0 << set)) != 0; }
    u32 getTexCoordSetCount() const;

    std::vector<math::Vector3> positions;
    std::vector<math::Vector3> normals;
    std::vector<u32> colours;
    std::array<std::vector<math::Vector2>, 4> texCoords;
    u32 format = 0;
    u32 stride = 12;
    u32 componentCount = 1;
};

}  // namespace kx::engine::renderer

namespace kx::engine::scene {

// Four floats x, y, z, w; the identity rotation by default.
struct QuaternionRecord {
    float x = 0, y = 0, z = 0, w = 1;

    // The four floats in that order; true when all four reads are full.
    bool read(fs::File& file);
};

}  // namespace kx::engine::scene
