#include "engine/font/glyph.h"

#include <algorithm>

#include "engine/renderer/texture.h"

namespace kx::engine::glyph {

u8 alphaThreshold = 96;

s32 Glyph::getMinLeftBlank() const {
    s32 best = width;
    for (s32 r = 0; r < height; ++r) {
        best = std::min(best, getLeftBlank(r));
    }
    return best;
}

s32 Glyph::getMinRightBlank() const {
    s32 best = width;
    for (s32 r = 0; r < height; ++r) {
        best = std::min(best, getRightBlank(r));
    }
    return best;
}

void Glyph::dump() const {
    for (s32 r = 0; r < height; ++r) {
        dumpRow(r);
    }
}

void Glyph::dumpRow(s32) const {}

s32 GlyphBitmap::getLeftBlank(s32 row) const {
    if (row < 0 || row >= height) {
        return width;
    }
    for (s32 c = 0; c < width; ++c) {
        if (alphaAt(row, c) > alphaThreshold) {
            return c;
        }
    }
    return width;
}

s32 GlyphBitmap::getRightBlank(s32 row) const {
    if (row < 0 || row >= height) {
        return width;
    }
    for (s32 c = width - 1; c >= 0; --c) {
        if (alphaAt(row, c) > alphaThreshold) {
            return width - 1 - c;
        }
    }
    return width;
}

void GlyphBitmap::draw(s32 x, s32 y, renderer::TextureLock& target,
                       const math::ColorRGBA& colour) const {
    const s32 top = y + offset - s32(height);
    for (s32 r = 0; r < height; ++r) {
        for (s32 c = 0; c < width; ++c) {
            const u8 a = alphaAt(r, c);
            if (a != 0) {
                target.setPixel(x + c, top + r, math::ColorRGBA(colour.r, colour.g, colour.b, a));
            }
        }
    }
}

CustomGlyph::~CustomGlyph() = default;

void CustomGlyph::draw(s32 x, s32 y, renderer::TextureLock& target, const math::ColorRGBA&) const {
    if (!texture) {
        return;
    }
    renderer::TextureLock picture = texture->lock();
    const s32 top = y + offset - s32(height);
    const s32 w = s32(picture.getWidth()), h = s32(picture.getHeight());
    for (s32 r = 0; r < h; ++r) {
        for (s32 c = 0; c < w; ++c) {
            math::ColorRGBA p;
            if (picture.getPixel(c, r, p) && p.a > 5) {
                target.setPixel(x + c, top + r, math::ColorRGBA(255, 255, 255, p.a));
            }
        }
    }
}

}  // namespace kx::engine::glyph
