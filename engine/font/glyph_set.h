// A glyph file and the text layout over it: measuring with pixel-profile
// kerning, fitting, word wrapping, alignment, pages and drawing into a locked
// texture.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/font/glyph.h"

namespace kx::engine::glyph {

enum Alignment : s32 { Center = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

const char* getAlignmentName(Alignment alignment);
Alignment getAlignmentFromName(const std::string& name);
bool isHorizontalAlignment(s32 alignment);
bool isVerticalAlignment(s32 alignment);
bool isCustomGlyphCode(wchar_t code);

using Box = math::Rect<math::Point2>;

class GlyphSet {
public:
    // Reads the glyph file through file system 0; a missing file leaves an
    // empty set.
    GlyphSet(const std::string& path, u16 charSpacing, u16 wordSpacing, u16 lineSpacing);
    ~GlyphSet();
    GlyphSet(const GlyphSet&) = delete;
    GlyphSet& operator=(const GlyphSet&) = delete;

    // The glyph file's bytes; reading stops at the first record that the data
    // does not hold completely.
    void load(const u8* data, size_t size);

    Glyph* getGlyph(wchar_t code) const;
    s32 getAdvance(const Glyph* glyph) const;
    s32 getKerning(const Glyph* previous, const Glyph* next) const;
    void setCharSpacing(u16 v) { charSpacing = v; }
    void setLineSpacing(u16 v) { lineSpacing = v; }
    void setWordSpacing(u16 v) { wordSpacing = v; }

    // Zero-terminated texts; a count of -1 means no limit.
    s32 measureRaw(const wchar_t* text, s32 count) const;
    void drawRaw(const wchar_t* text, s32 x, s32 y, renderer::TextureLock& target,
                 const math::ColorRGBA& colour, s32 count) const;
    // Index of the first character that takes the running width above maxWidth;
    // -1 when the whole text fits.
    s32 fitRaw(const wchar_t* text, s32 maxWidth) const;

    void drawText(const std::wstring& text, s32 x, s32 y, renderer::TextureLock& target,
                  const math::ColorRGBA& colour, s32 count) const;
    s32 getTextWidth(const std::wstring& text, s32 count) const;
    math::Point2 getTextSize(const std::wstring& text, s32 count) const;
    s32 fitText(const std::wstring& text, s32 maxWidth) const;
    // One line, shortened with "..." when it is wider than the target.
    void drawTextLine(const std::wstring& text, renderer::TextureLock& target,
                      const math::ColorRGBA& colour, s32 hAlign, s32 vAlign, s32 y, s32 marginLeft,
                      s32 marginTop, s32 marginRight, s32 marginBottom) const;
    // Wrapped lines in the target's box; returns (and sets) the area covered.
    Box drawTextInBox(Box& used, const std::wstring& text, renderer::TextureLock& target,
                      const math::ColorRGBA& colour, s32 hAlign, s32 vAlign, s32 y, s32 marginLeft,
                      s32 marginTop, s32 marginRight, s32 marginBottom) const;
    s32 countLines(const std::wstring& text, s32 width, s32 marginLeft, s32 marginRight) const;
    s32 countLinesInBox(const std::wstring& text, s32 width, s32 height, s32 marginLeft,
                        s32 marginTop, s32 marginRight, s32 marginBottom) const;
    void wrapLines(const std::wstring& text, std::vector<std::wstring>& lines, s32 width,
                   s32 marginLeft, s32 marginRight) const;
    // Pages split at "\p", each section starting a page of its own.
    void splitIntoPages(const std::wstring& text, std::vector<std::wstring>& pages, s32 width,
                        s32 height, s32 marginLeft, s32 marginTop, s32 marginRight,
                        s32 marginBottom, bool keepBlankLines) const;

    std::wstring replaceCustomNames(const std::wstring& text) const;
    std::wstring stripCustomGlyphs(const std::wstring& text) const;
    u16 addCustomGlyph(const std::string& name, std::shared_ptr<renderer::Texture> texture);
    void loadCustomGlyphs(const std::string& path);

    u16 getReplacementChar() const { return replacementChar; }
    void setReplacementChar(u16 code) { replacementChar = code; }
    u16 getBitsPerPixel() const { return bitsPerPixel; }

    u16 glyphCount = 0;
    u16 lineHeight = 0;
    s16 capitalBottom = 0;
    s16 maxAscent = 0;
    s16 lowestBottom = 0;
    u16 defaultLineHeight = 0;
    u16 bitsPerPixel = 0;
    u16 charSpacing = 0;
    u16 lineSpacing = 0;
    u16 wordSpacing = 0;
    u16 replacementChar = '?';
    std::map<u16, Glyph*> glyphs;
    std::map<std::wstring, u16> customNames;
    std::set<u16> blankCodes;

private:
    class RunningWidths;
    struct Line {
        size_t start = 0, length = 0;
        s32 width = 0, x = 0, baseline = 0;
    };
    // The box layout shared by drawing and counting: lines of the text (custom
    // names already replaced), each handed to onLine; returns how many.
    template <typename OnLine>
    s32 layoutBox(const RunningWidths& widths, s32 width, s32 height, s32 hAlign, s32 firstBaseline,
                  const OnLine& onLine) const;
    s32 pitch() const { return s32(lineHeight) + s32(lineSpacing); }
};

}  // namespace kx::engine::glyph
