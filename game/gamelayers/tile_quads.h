// A list of textured quads of one atlas drawn through as many engine quad
// buffers as it needs: a buffer holds at most 10000 quads, a layer may have
// more cells than that.
#pragma once

#include <memory>
#include <vector>

#include "engine/quads/quad_buffer.h"
#include "game/common/types.h"

namespace pollimo::gamelayers {

class TileQuads {
public:
    // Usage 1 for quads rewritten every frame, 0 for ones written once.
    TileQuads(std::shared_ptr<kx::engine::renderer::Texture> texture, s32 usage);
    ~TileQuads();
    TileQuads(const TileQuads&) = delete;
    TileQuads& operator=(const TileQuads&) = delete;

    // Replaces the quads and uploads them.
    void assign(const std::vector<kx::engine::renderer::BatchQuad>& quads);
    void render();
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    std::shared_ptr<kx::engine::renderer::Texture> texture_;
    s32 usage_;
    size_t count_ = 0;
    std::vector<std::unique_ptr<kx::engine::renderer::QuadBuffer>> buffers_;
};

}  // namespace pollimo::gamelayers
