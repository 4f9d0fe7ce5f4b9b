// Writer of glyph files (".bin" glyph sets) with 4- or 8-bit alpha, and a
// rasteriser that makes one from a TrueType font through FreeType.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::font {

struct GlyphBitmap {
    u16 code = 0;
    u16 width = 0, height = 0;
    s16 offset = 0;  // rows below the baseline
    u16 advance = 0;
    std::vector<u8> alpha;  // width x height, rows from the top
};

struct GlyphFont {
    u16 defaultLineHeight = 0;
    u16 bitsPerPixel = 8;
    std::vector<GlyphBitmap> glyphs;
};

// 4-bit glyphs are widened with blank columns to a multiple of 4 pixels and
// their alpha rounded to sixteenths, as the format needs.
std::vector<u8> writeGlyphFont(const GlyphFont& font);

// One glyph record exactly as given, for files the writer would not make (a
// 4-bit width that is not a multiple of 4); pixels are the raw bytes.
void appendRawGlyph(std::vector<u8>& out, u16 code, u16 width, u16 height, s16 offset, u16 advance,
                    const std::vector<u8>& pixels);
using ::kx::tools::appendU16;

// Rasterises the codes that the font has, at a pixel height; the default line
// height is the font's ascender. Empty (with a reason) when FreeType fails.
std::optional<GlyphFont> rasteriseFont(const std::string& fontPath, u32 pixelSize,
                                       const std::vector<u16>& codes, u16 bitsPerPixel,
                                       std::string* error);

// Printable ASCII and Latin-1 (32-126, 160-255).
std::vector<u16> latinCodes();

}  // namespace kx::tools::font
