/*
 * Rasterises characters with FreeType into 8-bit coverage bitmaps and serialises them as a glyph
 * file. rasteriseFont fills a GlyphFont, and writeGlyphFont turns it into a three-field header
 * followed by the glyphs, packing coverage to four bits only at that point. In memory the alpha is
 * therefore one byte per pixel at either depth.
 */
#include "tools/font/glyph_font_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace kx::tools::font {

// Ten bytes of metrics, then the pixels. No byte count is stored, so pixels must match the width
// and height given at the font's bit depth.
void appendRawGlyph(std::vector<u8>& out, u16 code, u16 width, u16 height, s16 offset, u16 advance,
                    const std::vector<u8>& pixels) {
    appendU16(out, code);
    appendU16(out, width);
    appendU16(out, height);
    // A negative offset is stored in two's complement: -2 becomes 0xFFFE.
    appendU16(out, u16(offset));
    appendU16(out, advance);
    out.insert(out.end(), pixels.begin(), pixels.end());
}

namespace {

// Rows of width / 4 words, each word four pixels from its top nibble down.
std::vector<u8> pack4(const GlyphBitmap& g, u16 paddedWidth) {
    std::vector<u8> out;
    for (u32 r = 0; r < g.height; ++r) {
        for (u32 c = 0; c < paddedWidth; c += 4) {
            u16 word = 0;
            for (u32 k = 0; k < 4; ++k) {
                const u32 col = c + k;
                // Columns added by the padding read as transparent.
                const u8 a = col < g.width ? g.alpha[size_t(r) * g.width + col] : 0;
                // Rounds to the nearest of 16 levels, which lie 17 apart: 8 gives 0, 9 gives 1 and
                // 255 gives 15.
                const u16 nibble = u16((a + 8) / 17);
                word = u16(word | nibble << (12 - 4 * k));
            }
            // The word is stored low byte first, so nibbles 1, 2, 3, 4 form 0x1234 and appear in
            // the file as 34 12.
            appendU16(out, word);
        }
    }
    return out;
}

}  // namespace

std::vector<u8> writeGlyphFont(const GlyphFont& font) {
    std::vector<u8> out;
    appendU16(out, u16(font.glyphs.size()));
    appendU16(out, font.defaultLineHeight);
    appendU16(out, font.bitsPerPixel);
    for (const GlyphBitmap& g : font.glyphs) {
        if (font.bitsPerPixel == 4) {
            // Rounds up to whole words of four pixels, so 5 becomes 8. The padded width is the one
            // stored, while the advance keeps its real value.
            const u16 padded = u16((g.width + 3) / 4 * 4);
            appendRawGlyph(out, g.code, padded, g.height, g.offset, g.advance, pack4(g, padded));
        } else {
            appendRawGlyph(out, g.code, g.width, g.height, g.offset, g.advance, g.alpha);
        }
    }
    return out;
}

// Printable ASCII and the upper half of Latin-1, 191 codes in ascending order; the control codes
// 127 to 159 are skipped.
std::vector<u16> latinCodes() {
    std::vector<u16> codes;
    for (u16 c = 32; c <= 126; ++c) {
        codes.push_back(c);
    }
    for (u16 c = 160; c <= 255; ++c) {
        codes.push_back(c);
    }
    return codes;
}

std::optional<GlyphFont> rasteriseFont(const std::string& fontPath, u32 pixelSize,
                                       const std::vector<u16>& codes, u16 bitsPerPixel,
                                       std::string* error) {
    // Lets each failure be a single return; the message is dropped when the caller passed no
    // string.
    auto failed = [error](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return std::nullopt;
    };
    if (bitsPerPixel != 4 && bitsPerPixel != 8) {
        return failed("bits per pixel must be 4 or 8");
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return failed("FreeType did not start");
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        // From here on, each exit has to release what was opened, the face before the library.
        FT_Done_FreeType(library);
        return failed("cannot read the font " + fontPath);
    }
    GlyphFont font;
    font.bitsPerPixel = bitsPerPixel;
    if (FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return failed("the font has no size " + std::to_string(pixelSize));
    }
    // FreeType metrics are in 1/64 pixel, so 960 >> 6 is 15. The clamp stops a negative ascender
    // from wrapping to a large u16.
    font.defaultLineHeight = u16(std::max<long>(0, face->size->metrics.ascender >> 6));
    for (u16 code : codes) {
        // Index 0 means the font lacks the character. Such codes are left out, so the result can
        // hold fewer glyphs than were asked for.
        if (FT_Get_Char_Index(face, code) == 0 || FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        GlyphBitmap g;
        g.code = code;
        g.advance = u16(std::max<long>(0, slot->advance.x >> 6));
        // The format has no left bearing: a positive one becomes blank columns,
        // a negative one is dropped (the glyph starts at the pen).
        const u32 left = u32(std::max(0, slot->bitmap_left));
        // Characters without pixels, such as the space, are kept for their advance.
        if (bm.width == 0 || bm.rows == 0) {
            font.glyphs.push_back(g);
            continue;
        }
        g.width = u16(bm.width + left);
        g.height = u16(bm.rows);
        // Rows reaching below the baseline: 10 rows with the top 8 above it give 2. A glyph wholly
        // above it gets a negative value, such as 3 - 12 = -9.
        g.offset = s16(s32(bm.rows) - slot->bitmap_top);
        g.alpha.assign(size_t(g.width) * g.height, 0);
        for (u32 r = 0; r < bm.rows; ++r) {
            // Rows are stepped by pitch, since FreeType's rows may be longer than the bitmap is
            // wide. The copy is needed because the next FT_Load_Char reuses the slot.
            const u8* row = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
            for (u32 c = 0; c < bm.width; ++c) {
                g.alpha[size_t(r) * g.width + left + c] = row[c];
            }
        }
        font.glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}

}  // namespace kx::tools::font
