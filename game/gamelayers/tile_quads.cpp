/*
 * Splits one list of quads over a row of engine buffers, each filled with its own slice and
 * uploaded by assign() and drawn in list order by render().
 */
#include "game/gamelayers/tile_quads.h"

#include <algorithm>

namespace pollimo::gamelayers {

using kx::engine::renderer::BatchQuad;
using kx::engine::renderer::QuadBuffer;

TileQuads::TileQuads(std::shared_ptr<kx::engine::renderer::Texture> texture, s32 usage)
    : texture_(std::move(texture)), usage_(usage) {}

TileQuads::~TileQuads() = default;

// 25000 quads with a limit of 10000 need (25000 + 9999) / 10000 = 3 buffers of 10000, 10000 and
// 5000. An empty list needs none, so the resize drops the old buffers and render() draws nothing.
void TileQuads::assign(const std::vector<BatchQuad>& quads) {
    count_ = quads.size();
    const size_t chunks = (quads.size() + QuadBuffer::kMaxQuads - 1) / QuadBuffer::kMaxQuads;
    buffers_.resize(chunks);
    std::vector<BatchQuad> chunk;
    for (size_t i = 0; i < chunks; ++i) {
        const size_t start = i * QuadBuffer::kMaxQuads;
        const size_t n = std::min<size_t>(QuadBuffer::kMaxQuads, quads.size() - start);
        // A buffer that is already large enough is kept, so rewriting a list of similar length
        // allocates no new ones.
        if (!buffers_[i] || buffers_[i]->getCapacity() < n) {
            buffers_[i] = std::make_unique<QuadBuffer>(u32(n), texture_, usage_);
        }
        chunk.assign(quads.begin() + std::ptrdiff_t(start),
                     quads.begin() + std::ptrdiff_t(start + n));
        buffers_[i]->clear();
        buffers_[i]->setQuads(chunk, 0);
        buffers_[i]->upload();
    }
}

void TileQuads::render() {
    for (const auto& buffer : buffers_) {
        buffer->render();
    }
}

}  // namespace pollimo::gamelayers
