/*
 * Finds the blank columns of glyph rows and draws glyphs into a locked texture. The scans feed the
 * kerning profile that getKerningProfile caches. The 8-bit and 4-bit glyphs draw through drawInto,
 * which writes straight to the locked bits, and turn to the slower pixel-by-pixel
 * GlyphBitmap::draw when it refuses. CustomGlyph copies the alpha of its own texture instead.
 */
#include "engine/font/glyph.h"

#include <algorithm>

#include "engine/renderer/texture.h"

namespace kx::engine::glyph {

u8 alphaThreshold = 96;

s32 Glyph::getMinLeftBlank() const {
    // Starting from the width means that a glyph with no rows, or with no ink, counts as blank all
    // across.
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

void Glyph::makeKerningProfile() const {
    profile_.left.resize(height);
    profile_.right.resize(height);
    for (s32 r = 0; r < height; ++r) {
        profile_.left[size_t(r)] = u16(getLeftBlank(r));
        profile_.right[size_t(r)] = u16(getRightBlank(r));
    }
    profile_.minLeft = getMinLeftBlank();
    profile_.minRight = getMinRightBlank();
    // Recording the threshold is what makes the profile current: getKerningProfile rebuilds for as
    // long as it differs.
    profile_.threshold = alphaThreshold;
}

namespace {

// Writes the glyph's non-zero alpha values into the target row by row, the pixels outside
// it skipped, as setPixel would place them; alphaAt (row, column) gives the values.
template <typename Alpha>
bool drawInto(renderer::TextureLock& target, s32 x, s32 top, s32 width, s32 height,
              const math::ColorRGBA& colour, const Alpha& alphaAt) {
    // Refuses before anything is written, so a caller can fall back to another way of drawing
    // without covering half a glyph twice.
    if (!target.isLocked() || target.desc.format != d3d9::Format::A8R8G8B8) {
        return false;
    }
    const s32 tw = s32(target.getWidth()), th = s32(target.getHeight());
    // Clipping once here keeps the loops free of tests. With x = -3 and width 8 on a wide target,
    // columns 3 to 7 land on target columns 0 to 4.
    const s32 c0 = std::max(0, -x), c1 = std::min(width, tw - x);
    const s32 r0 = std::max(0, -top), r1 = std::min(height, th - top);
    const u32 rgb = u32(colour.r) << 16 | u32(colour.g) << 8 | u32(colour.b);
    auto* bits = static_cast<u8*>(target.getBits());
    const size_t pitch = size_t(target.getPitch());
    for (s32 r = r0; r < r1; ++r) {
        u32* row = reinterpret_cast<u32*>(bits + size_t(top + r) * pitch);
        for (s32 c = c0; c < c1; ++c) {
            const u32 a = alphaAt(r, c);
            if (a != 0) {
                // Replaces the whole pixel without blending; the alpha is the glyph's, and that of
                // the colour is not used.
                row[x + c] = a << 24 | rgb;
            }
        }
    }
    return true;
}

}  // namespace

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
    // A positive offset pushes the glyph below the baseline: y 20, height 10 and offset 2 fill
    // rows 12 to 21.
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

void GlyphAlpha8::draw(s32 x, s32 y, renderer::TextureLock& target,
                       const math::ColorRGBA& colour) const {
    const u8* p = pixels.data();
    const size_t w = width;
    if (pixels.size() < w * height ||
        !drawInto(target, x, y + offset - s32(height), width, height, colour,
                  [&](s32 r, s32 c) { return u32(p[size_t(r) * w + size_t(c)]); })) {
        GlyphBitmap::draw(x, y, target, colour);
    }
}

void GlyphAlpha4::draw(s32 x, s32 y, renderer::TextureLock& target,
                       const math::ColorRGBA& colour) const {
    const u16* p = words.data();
    const size_t stride = width / 4;
    if (width % 4 != 0 || words.size() < stride * height ||
        !drawInto(target, x, y + offset - s32(height), width, height, colour, [&](s32 r, s32 c) {
            const u16 word = p[size_t(r) * stride + size_t(c) / 4];
            // Column 5 is in word 1 of its row and is shifted down by 8; a nibble of 0xA there
            // gives alpha 170.
            return u32((word >> (12 - 4 * (c % 4))) & 0xF) * 17;
        })) {
        GlyphBitmap::draw(x, y, target, colour);
    }
}

CustomGlyph::~CustomGlyph() = default;

void CustomGlyph::draw(s32 x, s32 y, renderer::TextureLock& target, const math::ColorRGBA&) const {
    if (!texture) {
        return;
    }
    renderer::TextureLock picture = texture->lock();
    // Placed by the glyph's height, while the loops run over the size of the locked picture.
    const s32 top = y + offset - s32(height);
    const s32 w = s32(picture.getWidth()), h = s32(picture.getHeight());
    for (s32 r = 0; r < h; ++r) {
        for (s32 c = 0; c < w; ++c) {
            math::ColorRGBA p;
            // Alpha of 5 or less is dropped, so the faintest edge pixels leave the target as it
            // was.
            if (picture.getPixel(c, r, p) && p.a > 5) {
                target.setPixel(x + c, top + r, math::ColorRGBA(255, 255, 255, p.a));
            }
        }
    }
}

}  // namespace kx::engine::glyph
