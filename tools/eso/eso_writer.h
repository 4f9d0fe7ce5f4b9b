// Writer of scene-object assets (".eso"): the 136-byte header, the node's base
// record and its class record (models with their parts, event objects), all
// little-endian. Trees are several files that name each other by asset id.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::eso {

constexpr size_t kHeaderSize = 136;

// An asset id as its two hashes; (0, 0) names nothing.
struct Id {
    u32 name = 0;
    u32 ns = 0;
};

struct Property {
    std::string name;
    s16 type = 2;           // 0: a byte block; 1, 2: four bytes; others: nothing
    std::vector<u8> block;  // type 0
    u32 value = 0;          // types 1 and 2
    // Written in place of the name length (which counts a closing zero) or the
    // block size, for damaged files.
    std::optional<u16> nameLengthOverride{};
    std::optional<s16> blockSizeOverride{};
};

struct Node {
    u32 typeCode = 4;
    u32 flags = 0;
    Id child;
    Id sibling;
    std::array<float, 3> pivot{0, 0, 0};
    float uniformScale = 1.0f;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 3> rotation{0, 0, 0};  // radians
    std::array<float, 3> scale{1, 1, 1};
    float alpha = 1.0f;
    std::vector<Property> properties;
    std::optional<s32> propertyCountOverride;
    // The class record (see the append functions below), written after the base.
    std::vector<u8> classRecord;
};

// Geometry of one part. Lists hold 3 floats per vertex (positions, normals), one
// colour word (A, B, G, R from the high byte down) or 2 floats per vertex.
struct SubModel {
    Id material;
    u32 format = 0;  // bit 0 normals, bit 1 colour, bits 2-5 texture sets 0-3
    s32 vertexCount = 0;
    u32 triangleCount = 0;
    u32 external = 0;
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<u32> colours;
    std::array<std::vector<float>, 4> texCoords;
    std::vector<u16> indices;
};

struct Control {
    float start = 0, end = 0;
    u32 looping = 1;
    s32 mode = 0;
};

struct Model {
    std::array<float, 3> boxMin{0, 0, 0};
    std::array<float, 3> boxMax{0, 0, 0};
    std::vector<SubModel> subModels;
    // Written after the parts: the marker, then the control when the marker is 1.
    std::optional<u32> marker;
    Control control;
    std::optional<u32> partCountOverride;
};

constexpr size_t kEventRecords = 8;

struct EventObject {
    std::array<std::array<u32, 3>, kEventRecords> events{};
    std::vector<Id> materials;
    std::optional<u32> materialCountOverride;
};

using ::kx::tools::appendFloat;
using ::kx::tools::appendU16;
using ::kx::tools::appendU32;

// The lists of a part in the order the reader takes them; with lengths, each list
// is preceded by its own u32 length (the count -1 form).
void appendVertexStreams(std::vector<u8>& out, const SubModel& part, bool withLengths);
// Material id, format, counts, external flag, then the geometry when external is 0
// and the vertex count is positive.
void appendSubModel(std::vector<u8>& out, const SubModel& part);
// A part count of 0 ends the record; otherwise the box, the parts, and the marker.
void appendModel(std::vector<u8>& out, const Model& model);
void appendEventObject(std::vector<u8>& out, const EventObject& event);

// A whole asset: the header (zeros), the base record and the class record.
std::vector<u8> makeSceneObjectEso(const Node& node);

}  // namespace kx::tools::eso
