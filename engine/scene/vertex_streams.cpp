#include "engine/scene/vertex_streams.h"

#include "core/fs/fs.h"
#include "engine/cache/file_values.h"

namespace kx::engine::renderer {

namespace {

// Resizes the list to length and reads it as one block; the length is checked
// against what the file still holds before any memory is taken.
template <typename T>
bool readList(fs::File& file, std::vector<T>& list, u32 length) {
    if (length == 0 || !fileHolds(file, length, sizeof(T))) {
        return false;
    }
    list.resize(length);
    const u32 bytes = length * static_cast<u32>(sizeof(T));
    return file.read(list.data(), bytes) == bytes;
}

}  // namespace

void VertexStreams::setFormat(u32 value) {
    if (value == format) {
        return;
    }
    format = value;
    stride = 12;
    componentCount = 1;
    if (format & Normals) {
        stride += 12;
        ++componentCount;
    }
    if (format & Colours) {
        stride += 4;
        ++componentCount;
    }
    for (int i = 0; i < 4; ++i) {
        if (hasTexCoords(i)) {
            stride += 8;
            ++componentCount;
        }
    }
}

u32 VertexStreams::getTexCoordSetCount() const {
    u32 n = 0;
    for (int i = 0; i < 4; ++i) {
        n += hasTexCoords(i) ? 1 : 0;
    }
    return n;
}

bool VertexStreams::load(fs::File& file, s32 count) {
    if (count != -1 && count <= 0) {
        return false;
    }
    u32 vertices = 0;
    // Every list after the positions must be as long as they are: the vertex buffer
    // takes one entry of each per vertex.
    auto lengthOf = [&](u32& length) {
        if (count != -1) {
            length = static_cast<u32>(count);
            return true;
        }
        return readValue(file, length);
    };
    auto next = [&](auto& list) {
        u32 length = 0;
        if (!lengthOf(length)) {
            return false;
        }
        if (vertices != 0 && length != vertices) {
            return false;
        }
        return readList(file, list, length);
    };
    static_assert(sizeof(math::Vector3) == 12 && sizeof(math::Vector2) == 8);
    if (!next(positions)) {
        return false;
    }
    vertices = getVertexCount();
    if ((format & Normals) && !next(normals)) {
        return false;
    }
    if (format & Colours) {
        if (!next(colours)) {
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        if (hasTexCoords(i) && !next(texCoords[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace kx::engine::renderer

namespace kx::engine::scene {

bool QuaternionRecord::read(fs::File& file) {
    return readValue(file, x) && readValue(file, y) && readValue(file, z) && readValue(file, w);
}

}  // namespace kx::engine::scene
