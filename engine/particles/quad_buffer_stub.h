// Transitional: the batch-of-quads interface the emitter draws through, until
// the renderer's own quad buffer is in the tree.
#pragma once

#include <memory>
#include <vector>

#include "core/code/types.h"

namespace kx::engine::renderer {

class Texture;

struct BatchVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    u32 color = 0xFFFFFFFF;
    float u = 0.0f, v = 0.0f;
};

struct BatchQuad {
    BatchVertex vertices[4];
};

class QuadBuffer {
public:
    // Requests above 10000 quads are cut to 10000; setQuads then holds the list to this capacity.
    QuadBuffer(u32 maxQuads, std::shared_ptr<Texture> texture, s32 usage)
        : capacity(maxQuads < 10000 ? maxQuads : 10000), texture(std::move(texture)) {
        (void)usage;
    }
    // Overwrites from start and grows the list only as far as needed. An update that would pass
    // the capacity is dropped whole: with capacity 4, start 3 and two quads, the end is 5 and
    // nothing is copied.
    void setQuads(const std::vector<BatchQuad>& source, u32 start) {
        if (start + source.size() > quads.size()) {
            if (start + source.size() > capacity) {
                return;
            }
            quads.resize(start + source.size());
        }
        for (size_t i = 0; i < source.size(); ++i) {
            quads[start + i] = source[i];
        }
    }
    // Empties the list but leaves the capacity, so the buffer can be filled again.
    void clear() { quads.clear(); }
    void upload() {}
    void render() {}
    u32 getCapacity() const { return capacity; }
    const std::vector<BatchQuad>& getQuads() const { return quads; }

private:
    std::vector<BatchQuad> quads;
    u32 capacity;
    std::shared_ptr<Texture> texture;
};

}  // namespace kx::engine::renderer
