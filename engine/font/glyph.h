// Bitmap glyphs with 4- or 8-bit alpha, rasterised by the processor into a
// locked texture, and pictures that stand in text as private-use characters.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/code/types.h"
#include "core/math/color.h"

namespace kx::engine::renderer {
class Texture;
class TextureLock;
}  // namespace kx::engine::renderer

namespace kx::engine::glyph {

// A pixel counts as ink for the blank scans when its alpha is above this.
extern u8 alphaThreshold;

class Glyph {
public:
    virtual ~Glyph() = default;
    // Rows above the baseline.
    virtual s32 getAscent() const = 0;
    // The lowest row's edge relative to the baseline (negative below it).
    virtual s32 getBottom() const = 0;
    // The pen at x, the baseline at y; pixels with alpha 0 leave the target alone.
    virtual void draw(s32 x, s32 y, renderer::TextureLock& target,
                      const math::ColorRGBA& colour) const = 0;
    virtual void clear() = 0;
    // Leading (trailing) columns of a row without ink; the width for a row
    // without any.
    virtual s32 getLeftBlank(s32 row) const = 0;
    virtual s32 getMinLeftBlank() const;
    virtual s32 getRightBlank(s32 row) const = 0;
    virtual s32 getMinRightBlank() const;
    virtual s32 getTop() const = 0;
    virtual void dump() const;
    virtual void dumpRow(s32 row) const;

    // The blank columns of every row, as the kerning of a set reads them.
    struct KerningProfile {
        std::vector<u16> left, right;
        s32 minLeft = 0, minRight = 0;
        s32 threshold = -1;  // the alpha threshold it was made for; -1 before it is made
    };
    // Made once from the blank scans above (the set asks at load), and again only when the
    // alpha threshold or the glyph's height has changed, or after clear().
    const KerningProfile& getKerningProfile() const {
        if (profile_.threshold != alphaThreshold || profile_.left.size() != height) {
            makeKerningProfile();
        }
        return profile_;
    }

    u16 code = 0;
    u16 width = 0;
    u16 height = 0;
    u16 advance = 0;

protected:
    void forgetKerningProfile() { profile_.threshold = -1; }

private:
    void makeKerningProfile() const;

    mutable KerningProfile profile_;
};

// Shared by both depths: everything but how an alpha value is stored.
class GlyphBitmap : public Glyph {
public:
    s32 getAscent() const override { return s32(height) - offset; }
    s32 getBottom() const override { return -offset; }
    s32 getTop() const override { return s32(height) - offset; }
    void draw(s32 x, s32 y, renderer::TextureLock& target,
              const math::ColorRGBA& colour) const override;
    s32 getLeftBlank(s32 row) const override;
    s32 getRightBlank(s32 row) const override;
    void dumpRow(s32) const override {}

    virtual u8 alphaAt(s32 row, s32 column) const = 0;

    s16 offset = 0;
};

class GlyphAlpha8 : public GlyphBitmap {
public:
    u8 alphaAt(s32 row, s32 column) const override {
        return pixels[size_t(row) * width + size_t(column)];
    }
    void draw(s32 x, s32 y, renderer::TextureLock& target,
              const math::ColorRGBA& colour) const override;
    void clear() override {
        std::fill(pixels.begin(), pixels.end(), u8(0));
        forgetKerningProfile();
    }

    std::vector<u8> pixels;  // width x height
};

// Four pixels a word, the leftmost in the top nibble; a nibble n is alpha n x 17.
// The width is a multiple of 4.
class GlyphAlpha4 : public GlyphBitmap {
public:
    u8 alphaAt(s32 row, s32 column) const override {
        const u16 word = words[size_t(row) * (width / 4) + size_t(column) / 4];
        return u8(((word >> (12 - 4 * (column % 4))) & 0xF) * 17);
    }
    void draw(s32 x, s32 y, renderer::TextureLock& target,
              const math::ColorRGBA& colour) const override;
    void clear() override {
        std::fill(words.begin(), words.end(), u16(0));
        forgetKerningProfile();
    }

    std::vector<u16> words;
};

// A picture in text: drawn from its own texture in white with the picture's
// alpha; its alpha array is solid so that kerning treats it as a block.
class CustomGlyph : public GlyphAlpha8 {
public:
    ~CustomGlyph() override;
    void draw(s32 x, s32 y, renderer::TextureLock& target,
              const math::ColorRGBA& colour) const override;

    std::shared_ptr<renderer::Texture> texture;
};

}  // namespace kx::engine::glyph
