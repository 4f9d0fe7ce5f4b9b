/*
 * Loads a glyph file into a map from character code to glyph, and measures, wraps and draws text
 * with it. The public text calls first run replaceCustomNames, which turns each picture name into
 * one private-use character; the raw calls and RunningWidths then add up advances and the kerning
 * of neighbours. drawTextInBox runs layoutBox twice, to count the lines and then to draw them, so
 * both runs need the same widths and box. wrapLines breaks lines by its own rules, and
 * splitIntoPages builds on it.
 */
#include "engine/font/glyph_set.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "core/code/buffer.h"
#include "core/fs/fs.h"
#include "core/str/convert.h"
#include "core/str/string_utils.h"
#include "core/xml/xml_document.h"
#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"

namespace kx::engine::glyph {

namespace {

constexpr s32 kDataFileSystem = 0;
// A negative count means up to the terminating zero.
constexpr s32 kNoLimit = -1;
constexpr s32 kIgnoredY = 4096;  // callers pass it for "no offset"

// Indexed by the value of Alignment, so the order has to follow the enumeration.
const char* const kAlignmentNames[] = {"center", "left", "right", "top", "bottom"};

// Little-endian values from the glyph file; past the end they read as 0.
class Reader {
public:
    Reader(const u8* data, size_t size) : data_(data), size_(size) {}
    u16 u16le() {
        // pos_ must not pass size_, or this subtraction would wrap. A short read jumps to the end,
        // so the reads after it give 0 as well, and the caller can check wasShort once after a
        // group of fields.
        if (size_ - pos_ < 2) {
            pos_ = size_;
            short_ = true;
            return 0;
        }
        const u16 v = u16(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    bool holds(size_t bytes) const { return size_ - pos_ >= bytes; }
    // Call only after holds(bytes) has said yes. The pointer leads into the caller's data and
    // nothing is copied.
    const u8* take(size_t bytes) {
        const u8* p = data_ + pos_;
        pos_ += bytes;
        return p;
    }
    bool wasShort() const { return short_; }

private:
    const u8* data_;
    size_t size_;
    size_t pos_ = 0;
    bool short_ = false;
};

// The character is looked at before the count, so text[count] has to be readable even when a count
// is given.
s32 textLength(const wchar_t* text, s32 count) {
    s32 n = 0;
    while (text[n] != 0 && (count < 0 || n < count)) {
        ++n;
    }
    return n;
}

// Text wider than the space gives a negative offset and starts left of it: 10 available and a
// width of 15 give -2 when centred, as the division rounds toward zero, and -5 when right-aligned.
s32 horizontalOffset(s32 hAlign, s32 available, s32 width) {
    if (hAlign == Center) {
        return (available - width) / 2;
    }
    if (hAlign == Right) {
        return available - width;
    }
    return 0;
}

}  // namespace

const char* getAlignmentName(Alignment alignment) {
    const s32 a = s32(alignment);
    return a >= 0 && a <= 4 ? kAlignmentNames[a] : "<unknown>";
}

Alignment getAlignmentFromName(const std::string& name) {
    for (s32 a = 0; a <= 4; ++a) {
        if (name == kAlignmentNames[a]) {
            return Alignment(a);
        }
    }
    return Center;
}

bool isHorizontalAlignment(s32 alignment) {
    // Center belongs to both axes, so it passes this test and the vertical one.
    return alignment == Center || alignment == Left || alignment == Right;
}

bool isVerticalAlignment(s32 alignment) {
    return alignment == Center || alignment == Top || alignment == Bottom;
}

bool isCustomGlyphCode(wchar_t code) {
    // The private-use area of the Basic Multilingual Plane; addCustomGlyph gives out codes from
    // its start.
    return code >= 0xE000 && code <= 0xF8FF;
}

GlyphSet::GlyphSet(const std::string& path, u16 charSpacing, u16 wordSpacing, u16 lineSpacing)
    : charSpacing(charSpacing), lineSpacing(lineSpacing), wordSpacing(wordSpacing) {
    std::shared_ptr<fs::File> file = fs::open(path, fs::openmode::read, kDataFileSystem);
    if (!file) {
        return;
    }
    const std::shared_ptr<code::Buffer> content = file->getContent();
    if (content && !content->isEmpty()) {
        load(content->getBytes(), size_t(content->getSize()));
    }
    if (glyphs.count(u16('?')) == 0) {
        replacementChar = ' ';
    }
}

GlyphSet::~GlyphSet() {
    // The map owns its glyphs through plain pointers; whatever fails to get into it has to be
    // deleted on the spot, as load and addCustomGlyph do.
    for (auto& [code, glyph] : glyphs) {
        delete glyph;
    }
}

void GlyphSet::load(const u8* data, size_t size) {
    Reader in(data, size);
    glyphCount = in.u16le();
    defaultLineHeight = in.u16le();
    bitsPerPixel = in.u16le();
    // Any other depth would leave the size of the pixel data unknown, and with it the start of the
    // next record.
    if (glyphCount != 0 && bitsPerPixel != 4 && bitsPerPixel != 8) {
        return;
    }
    for (u32 i = 0; i < glyphCount && !in.wasShort(); ++i) {
        const u16 code = in.u16le();
        const u16 width = in.u16le();
        const u16 height = in.u16le();
        // Read as unsigned and reinterpreted: the bytes FE FF give -2, which lifts the glyph above
        // the baseline.
        const s16 offset = s16(in.u16le());
        const u16 advance = in.u16le();
        if (in.wasShort()) {
            break;
        }
        // The record's pixel bytes as the format counts them; a record the data
        // does not hold ends the file rather than reserving memory for it.
        const size_t bytes =
            bitsPerPixel == 8 ? size_t(width) * height : (size_t(height) * (width / 2)) / 2 * 2;
        // A 4-bit glyph of 8 x 3 takes 12 bytes. One of 6 x 3 counts 3 x 3 = 9, cut to 8, and
        // those bytes are passed over further down.
        if (!in.holds(bytes)) {
            break;
        }
        const u8* pixels = in.take(bytes);
        GlyphBitmap* glyph = nullptr;
        if (bitsPerPixel == 8) {
            auto* g = new GlyphAlpha8();
            g->pixels.assign(pixels, pixels + bytes);
            glyph = g;
        } else if (width % 4 == 0) {
            auto* g = new GlyphAlpha4();
            g->words.resize(bytes / 2);
            for (size_t w = 0; w < g->words.size(); ++w) {
                // Put together byte by byte, so neither the machine's byte order nor the alignment
                // of the data matters.
                g->words[w] = u16(pixels[2 * w] | pixels[2 * w + 1] << 8);
            }
            glyph = g;
        } else {
            // Rows of a 4-bit glyph are whole words: such a glyph cannot be
            // drawn, but its bytes are passed over so the rest stays in step.
            continue;
        }
        glyph->code = code;
        glyph->width = width;
        glyph->height = height;
        glyph->offset = offset;
        glyph->advance = advance;
        // The first glyph for a code wins. A duplicate is deleted before it can touch the line
        // metrics below.
        if (!glyphs.emplace(code, glyph).second) {
            delete glyph;
            continue;
        }
        // The capital X sets the height of a line and the lower edge used to centre a single line.
        // The clamp keeps a negative ascent from wrapping to a huge unsigned height.
        if (code == 'X') {
            lineHeight = u16(std::max(0, glyph->getAscent()));
            capitalBottom = s16(glyph->getBottom());
        }
        // The extent over all glyphs kept from the file, which getTextSize and drawTextInBox use.
        // Custom glyphs added later do not change it.
        maxAscent = std::max<s16>(maxAscent, s16(glyph->getAscent()));
        lowestBottom = std::min<s16>(lowestBottom, s16(glyph->getBottom()));
    }
    // Reached when there was no X, or one that does not rise above the baseline.
    if (lineHeight == 0) {
        lineHeight = defaultLineHeight;
    }
    // Every glyph's kerning profile now, not on the first text laid out.
    for (const auto& [code, glyph] : glyphs) {
        glyph->getKerningProfile();
    }
}

// Null is an ordinary answer here and means a space: getAdvance turns it into wordSpacing and
// getKerning into 0. Characters beyond 16 bits skip the map and go to the replacement.
Glyph* GlyphSet::getGlyph(wchar_t code) const {
    if (code == 32 || (code >= 0 && code <= 0xFFFF && blankCodes.count(u16(code)) != 0)) {
        return nullptr;
    }
    if (code >= 0 && code <= 0xFFFF) {
        const auto it = glyphs.find(u16(code));
        if (it != glyphs.end()) {
            return it->second;
        }
    }
    if (replacementChar == 32) {
        return nullptr;
    }
    // Looked up in the map directly, so a replacement that is itself missing ends in null and not
    // in another round of replacing.
    const auto it = glyphs.find(replacementChar);
    return it != glyphs.end() ? it->second : nullptr;
}

s32 GlyphSet::getAdvance(const Glyph* glyph) const {
    return glyph != nullptr ? s32(glyph->advance) + charSpacing : wordSpacing;
}

// Works out how far n can slide toward p before their ink meets in some row they share, and
// returns that distance as a negative number to add to the pen.
s32 GlyphSet::getKerning(const Glyph* p, const Glyph* n) const {
    if (p == nullptr || n == nullptr) {
        return 0;
    }
    const Glyph::KerningProfile& pp = p->getKerningProfile();
    const Glyph::KerningProfile& np = n->getKerningProfile();
    const s32 tp = p->getTop(), tn = n->getTop();
    const s32 m = std::min(tp, tn);
    // Lines the two up by their tops. With tops of 10 and 7, rp is 3 and rn is 0, so row 3 of p is
    // compared with row 0 of n. If no row is shared, the sum of the widths stays and the limit
    // below decides.
    const s32 rp = tp - m, rn = tn - m;
    s32 best = s32(p->width) + n->width;
    const s32 rows = std::min(s32(p->height) - rp, s32(n->height) - rn);
    // Indices, not pointers: a glyph of no rows has an empty profile with no storage.
    for (s32 i = 0; i < rows; ++i) {
        best = std::min(best, s32(pp.right[size_t(rp + i)]) + s32(np.left[size_t(rn + i)]));
    }
    // The gaps are measured from the edge of the bitmap but the pen moves by the advance, so the
    // difference is part of the space to close.
    const s32 overhang = s32(p->advance) - p->width;
    best += overhang;
    // Lets the glyphs interlock by one pixel at most. If the closest row leaves 3, the overhang is
    // 1, minRight is 1 and minLeft is 0, then 4 is cut to 3 and the kerning is -3.
    best = std::min(best, pp.minRight + np.minLeft + 1 + overhang);
    // The pull never exceeds p's width. A negative distance pushes apart instead: advance 5, width
    // 8 and a smallest gap of 0 give +3.
    return -std::min(best, s32(p->width));
}

// Ink of the last glyph that reaches beyond its advance widens a measure.
static s32 inkExcess(const Glyph* last) {
    if (last == nullptr) {
        return 0;
    }
    // A width of 10 with 1 blank column has ink up to 9; an advance of 7 then leaves 2 to add. A
    // glyph without ink has minRight equal to its width and adds nothing.
    const s32 ink = s32(last->width) - last->getKerningProfile().minRight;
    return ink > last->advance ? ink - last->advance : 0;
}

// One text's glyphs, the kerning of each with the one before and the running sum of advances
// and kerning, so that the layout measures any stretch of the text in constant time instead
// of measuring every prefix again. A measure or fit from a position gives what measureRaw
// and fitRaw give for the text starting there.
class GlyphSet::RunningWidths {
public:
    // Holds a reference to the set and the bare text pointer, so both must outlive this object and
    // stay unchanged.
    RunningWidths(const GlyphSet& set, const wchar_t* text, size_t length)
        : set_(set),
          text_(text),
          length_(length),
          glyphs_(length),
          kerning_(length),
          sums_(length + 1) {
        // Lookups of the same code within one text give the same glyph.
        std::array<const Glyph*, 256> latin;
        // Only this array is cleared; an entry of latin is read only once its flag here is set.
        std::array<bool, 256> known{};
        const Glyph* previous = nullptr;
        // sums_[i] is the pen position after i characters, which is why there is one entry more
        // than there are glyphs.
        sums_[0] = 0;
        for (size_t i = 0; i < length; ++i) {
            const wchar_t c = text[i];
            const Glyph* g;
            if (c >= 0 && c < 256) {
                if (!known[size_t(c)]) {
                    latin[size_t(c)] = set.getGlyph(c);
                    known[size_t(c)] = true;
                }
                g = latin[size_t(c)];
            } else {
                g = set.getGlyph(c);
            }
            // Remembered so that span has to search for a zero only in texts that contain one.
            hasZero_ |= c == 0;
            glyphs_[i] = g;
            kerning_[i] = set.getKerning(previous, g);
            sums_[i + 1] = sums_[i] + set.getAdvance(g) + kerning_[i];
            previous = g;
        }
    }

    const wchar_t* text() const { return text_; }
    size_t length() const { return length_; }

    // measureRaw (text + pos, count).
    s32 measure(size_t pos, s32 count) const {
        const size_t n = span(pos, count);
        if (n == 0) {
            // The same value measureRaw gives for an empty text: no advance, less one spacing.
            return -s32(set_.charSpacing);
        }
        // The first character of a stretch has nothing before it, so its kerning is taken back
        // out. With charSpacing 1, advances 7, 8, 6 and kerning 0, -2, -1 the sums are 0, 8, 15,
        // 21; two characters from position 1 measure 21 - 8 + 2 - 1 = 14, plus any ink excess.
        return s32(sums_[pos + n] - sums_[pos] - kerning_[pos]) - set_.charSpacing +
               inkExcess(glyphs_[pos + n - 1]);
    }

    // fitRaw (text + pos, maxWidth).
    s32 fit(size_t pos, s32 maxWidth) const {
        const size_t n = span(pos, -1);
        // At the end of the text there is no kerning entry to read, hence the test of n.
        const s64 base = sums_[pos] + (n > 0 ? kerning_[pos] : 0);
        for (size_t i = 0; i < n; ++i) {
            // Unlike measure, this counts the spacing after the last character and leaves out its
            // ink excess, so the two can disagree by a few pixels. wrapLines allows for that.
            if (sums_[pos + i + 1] - base > maxWidth) {
                return s32(i);
            }
        }
        return -1;
    }

    // drawRaw (text + pos, x, y, target, colour, count).
    void draw(size_t pos, s32 count, s32 x, s32 y, renderer::TextureLock& target,
              const math::ColorRGBA& colour) const {
        const size_t n = span(pos, count);
        const s32 tw = s32(target.getWidth()), th = s32(target.getHeight());
        for (size_t i = pos; i < pos + n; ++i) {
            const Glyph* g = glyphs_[i];
            if (g == nullptr) {
                x += set_.wordSpacing;
                continue;
            }
            x += i == pos ? 0 : kerning_[i];
            const s32 a = s32(g->advance) + set_.charSpacing;
            // A rough test that spares calls for glyphs off the target; those that pass are still
            // clipped pixel by pixel.
            if (x > -a && y > -s32(g->height) && x < tw && y < th + s32(g->height)) {
                g->draw(x, y, target, colour);
            }
            x += a;
        }
    }

private:
    // Characters from pos that a raw operation with this count reads: up to the count, the
    // end or a zero character.
    size_t span(size_t pos, s32 count) const {
        // pos equals the length after a final line feed, and the stretch from there is empty.
        if (pos >= length_) {
            return 0;
        }
        size_t n = length_ - pos;
        if (count >= 0 && size_t(count) < n) {
            n = size_t(count);
        }
        if (hasZero_) {
            for (size_t i = 0; i < n; ++i) {
                if (text_[pos + i] == 0) {
                    return i;
                }
            }
        }
        return n;
    }

    const GlyphSet& set_;
    const wchar_t* text_;
    size_t length_;
    bool hasZero_ = false;
    std::vector<const Glyph*> glyphs_;
    std::vector<s32> kerning_;
    std::vector<s64> sums_;
};

s32 GlyphSet::measureRaw(const wchar_t* text, s32 count) const {
    s32 sum = 0;
    const Glyph* previous = nullptr;
    const s32 n = textLength(text, count);
    for (s32 i = 0; i < n; ++i) {
        const Glyph* g = getGlyph(text[i]);
        sum += getAdvance(g) + getKerning(previous, g);
        previous = g;
    }
    // Each glyph brought a charSpacing with it, and the one after the last is not part of the
    // width.
    return sum - charSpacing + inkExcess(previous);
}

void GlyphSet::drawRaw(const wchar_t* text, s32 x, s32 y, renderer::TextureLock& target,
                       const math::ColorRGBA& colour, s32 count) const {
    const Glyph* previous = nullptr;
    const s32 n = textLength(text, count);
    const s32 tw = s32(target.getWidth()), th = s32(target.getHeight());
    for (s32 i = 0; i < n; ++i) {
        const Glyph* g = getGlyph(text[i]);
        if (g != nullptr) {
            x += getKerning(previous, g);
            const s32 a = s32(g->advance) + charSpacing;
            if (x > -a && y > -s32(g->height) && x < tw && y < th + s32(g->height)) {
                g->draw(x, y, target, colour);
            }
            x += a;
        } else {
            x += wordSpacing;
        }
        previous = g;
    }
}

// Returns how many leading characters fit, or -1 when all do. With advances of 8 and a limit of 20
// the third character reaches 24, so the result is 2.
s32 GlyphSet::fitRaw(const wchar_t* text, s32 maxWidth) const {
    s32 sum = 0;
    const Glyph* previous = nullptr;
    for (s32 i = 0; text[i] != 0; ++i) {
        const Glyph* g = getGlyph(text[i]);
        sum += getAdvance(g) + getKerning(previous, g);
        if (sum > maxWidth) {
            return i;
        }
        previous = g;
    }
    return -1;
}

void GlyphSet::drawText(const std::wstring& text, s32 x, s32 y, renderer::TextureLock& target,
                        const math::ColorRGBA& colour, s32 count) const {
    // Names are replaced before the count applies, so a picture counts as one character however
    // long its name is.
    const std::wstring t = replaceCustomNames(text);
    drawRaw(t.c_str(), x, y, target, colour, count);
}

s32 GlyphSet::getTextWidth(const std::wstring& text, s32 count) const {
    const std::wstring t = replaceCustomNames(text);
    return measureRaw(t.c_str(), count);
}

math::Point2 GlyphSet::getTextSize(const std::wstring& text, s32 count) const {
    // The height is that of the whole set, not of this text: a maxAscent of 12 and a lowestBottom
    // of -3 give 15 for any string.
    return math::Point2(getTextWidth(text, count), s32(maxAscent) - lowestBottom);
}

s32 GlyphSet::fitText(const std::wstring& text, s32 maxWidth) const {
    const std::wstring t = replaceCustomNames(text);
    return fitRaw(t.c_str(), maxWidth);
}

void GlyphSet::drawTextLine(const std::wstring& text, renderer::TextureLock& target,
                            const math::ColorRGBA& colour, s32 hAlign, s32 vAlign, s32 y,
                            s32 marginLeft, s32 marginTop, s32 marginRight,
                            s32 marginBottom) const {
    const std::wstring t = replaceCustomNames(text);
    const s32 w = measureRaw(t.c_str(), kNoLimit);
    const s32 W = s32(target.getWidth()) - marginLeft - marginRight;
    const s32 H = s32(target.getHeight()) - marginTop - marginBottom;
    if (y == kIgnoredY) {
        y = 0;
    }
    if (vAlign == Center) {
        // y is a baseline, so the centring works on the capital height: lineHeight 10 in H 30
        // gives 10 + 15 - 5 = 20, and capitals fill rows 10 to 19.
        y += s32(lineHeight) + (H >> 1) - (s32(lineHeight) >> 1);
    } else if (vAlign == Top) {
        y += lineHeight;
    } else if (vAlign == Bottom) {
        // Puts the baseline itself on the lower margin, so descenders reach below it.
        y += H;
    }
    if (w <= W) {
        drawRaw(t.c_str(), marginLeft + horizontalOffset(hAlign, W, w), marginTop + y, target,
                colour, kNoLimit);
        return;
    }
    static const wchar_t kEllipsis[] = L"...";
    const s32 e = measureRaw(kEllipsis, kNoLimit);
    const RunningWidths widths(*this, t.c_str(), t.size());
    s32 m = s32(t.size());
    // Drops characters from the end until the rest leaves room for the ellipsis. If not even one
    // does, m ends at 0 and the ellipsis stands alone.
    while (m > 0 && W - e < widths.measure(0, m)) {
        --m;
    }
    const s32 shortened = widths.measure(0, m);
    // Aligning the shortened text in W - e places text and ellipsis together as one block within
    // W.
    const s32 o = horizontalOffset(hAlign, W - e, shortened);
    drawRaw(t.c_str(), marginLeft + o, marginTop + y, target, colour, m);
    drawRaw(kEllipsis, marginLeft + o + shortened, marginTop + y, target, colour, kNoLimit);
}

// Cuts the text into lines and passes each to onLine, then returns how many there were. The body
// runs before any test of the height, so there is at least one line, even for an empty text or a
// box that is too low.
template <typename OnLine>
s32 GlyphSet::layoutBox(const RunningWidths& widths, s32 width, s32 height, s32 hAlign,
                        s32 firstBaseline, const OnLine& onLine) const {
    const wchar_t* s = widths.text();
    const size_t length = widths.length();
    size_t pos = 0;
    // Counts the next line in advance. With a pitch of 20 and a height of 50 it goes 20, 40, 60
    // and stops after two lines. It is 64-bit so that it can be compared with INT_MAX from
    // countLines.
    s64 used = pitch();
    s32 baseline = firstBaseline;
    s32 lines = 0;
    while (true) {
        size_t end = pos;
        while (end < length && s[end] != 10) {
            ++end;
        }
        const bool atLineFeed = end < length;
        const s32 candidate = s32(end - pos);
        Line line;
        line.start = pos;
        size_t consumed;
        bool last = false;
        if (widths.measure(pos, candidate) <= width) {
            line.length = size_t(candidate);
            // The line feed is consumed but not part of the line. As the line is then not the
            // last, text ending in a line feed gets an empty line after it.
            consumed = line.length + (atLineFeed ? 1 : 0);
            last = !atLineFeed;
        } else {
            s32 i = 0;
            // Ends at the first length that is too wide, so i - 1 characters fit. For "hello
            // world" at 10 pixels a character and a width of 75, i is 8.
            while (i < candidate && widths.measure(pos, i) <= width) {
                ++i;
            }
            // At least one character a line, so that a character wider than the
            // box (or a box narrower than nothing) still moves on.
            const bool forced = i - 1 < 1;
            s32 keep = std::clamp(i - 1, std::min(1, candidate), candidate);
            consumed = size_t(keep);
            // When the forced character is all there is before the line feed, the line feed goes
            // with it; left behind, it would produce an extra empty line.
            if (forced && keep == candidate) {
                consumed += atLineFeed ? 1 : 0;
                last = !atLineFeed;
            }
            // Starts at the first character that does not fit, so a space right at the edge still
            // serves as the break. In "hello world" it steps from 7 back to 5, keeps "hello" and
            // consumes 6, which drops the space. A space at index 0 is not used, as the line would
            // be empty.
            for (s32 k = std::min(i - 1, candidate - 1); k > 0; --k) {
                if (s[pos + size_t(k)] == 32) {
                    keep = k;
                    consumed = size_t(k) + 1;
                    break;
                }
            }
            line.length = size_t(keep);
            if (consumed == 0) {
                consumed = atLineFeed ? 1 : 0;
                last = !atLineFeed;
            }
        }
        // Measured again because the break may have moved back to a space, and the alignment needs
        // the final width.
        line.width = widths.measure(pos, s32(line.length));
        line.x = horizontalOffset(hAlign, width, line.width);
        line.baseline = baseline;
        onLine(line);
        ++lines;
        pos += consumed;
        baseline += pitch();
        used += pitch();
        if (last || used > height || pos > length || consumed == 0) {
            break;
        }
    }
    return lines;
}

Box GlyphSet::drawTextInBox(Box& used, const std::wstring& text, renderer::TextureLock& target,
                            const math::ColorRGBA& colour, s32 hAlign, s32 vAlign, s32 y,
                            s32 marginLeft, s32 marginTop, s32 marginRight,
                            s32 marginBottom) const {
    const s32 tw = s32(target.getWidth()), th = s32(target.getHeight());
    // Starts at the far right with a width of 1, so that the minimum and maximum taken for each
    // drawn line can only move it toward the text.
    used = Box(math::Point2(tw, 0), 1, 1);
    const std::wstring t = replaceCustomNames(text);
    const s32 W = tw - marginLeft - marginRight;
    const s32 H = th - marginTop - marginBottom;
    if (y == kIgnoredY) {
        y = 0;
    }
    const RunningWidths widths(*this, t.c_str(), t.size());
    // Only counts: vertical alignment needs the number of lines before the first baseline can be
    // set.
    const s32 n = layoutBox(widths, W, H, hAlign, 0, [](const Line&) {});
    // The spacing after the last line is not part of the text's height.
    s32 textHeight = n * pitch() - lineSpacing;
    s32 extra = 0;
    // A single centred line is balanced on its capitals alone. In the other cases room is added
    // for glyphs taller than the X and for descenders: maxAscent 14 with lineHeight 11 gives an
    // extra of 3, and a lowestBottom of -4 adds 4.
    if (vAlign == Center && n == 1) {
        textHeight += -1 - capitalBottom;
    } else {
        if (maxAscent - s32(lineHeight) > 0) {
            extra = maxAscent - s32(lineHeight);
            textHeight += extra;
        }
        if (lowestBottom < 0) {
            textHeight -= lowestBottom;
        }
    }
    if (vAlign == Center) {
        y += (H >> 1) - (textHeight >> 1);
    } else if (vAlign == Bottom) {
        y += H - textHeight;
    }
    used.height = textHeight;
    used.position.y = y + extra + marginTop;
    // extra moves the first baseline down so that tall glyphs stay inside the box reported in
    // used.
    const s32 firstBaseline = y + marginTop + extra + s32(lineHeight);
    layoutBox(widths, W, H, hAlign, firstBaseline, [&](const Line& line) {
        // Lines scrolled up to or past the top edge are neither drawn nor counted in the used
        // width, though the used height still includes them.
        if (line.baseline <= 0) {
            return;
        }
        used.width = std::max(used.width, line.width);
        used.position.x = std::min(used.position.x, marginLeft + line.x);
        widths.draw(line.start, s32(line.length), marginLeft + line.x, line.baseline, target,
                    colour);
    });
    return used;
}

s32 GlyphSet::countLines(const std::wstring& text, s32 width, s32 marginLeft,
                         s32 marginRight) const {
    const std::wstring t = replaceCustomNames(text);
    const RunningWidths widths(*this, t.c_str(), t.size());
    // INT_MAX takes away the height limit, so the width alone decides the count.
    return layoutBox(widths, width - marginLeft - marginRight, INT_MAX, Left, 0,
                     [](const Line&) {});
}

s32 GlyphSet::countLinesInBox(const std::wstring& text, s32 width, s32 height, s32 marginLeft,
                              s32 marginTop, s32 marginRight, s32 marginBottom) const {
    const std::wstring t = replaceCustomNames(text);
    const RunningWidths widths(*this, t.c_str(), t.size());
    return layoutBox(widths, width - marginLeft - marginRight, height - marginTop - marginBottom,
                     Left, 0, [](const Line&) {});
}

void GlyphSet::wrapLines(const std::wstring& text, std::vector<std::wstring>& lines, s32 width,
                         s32 marginLeft, s32 marginRight) const {
    const std::wstring t = replaceCustomNames(text);
    std::vector<std::wstring> paragraphs;
    size_t start = 0;
    // Splits at line feeds: "a", an empty line and "b" give three paragraphs. Unlike in layoutBox,
    // a final line feed adds no empty line, and an empty text adds nothing to lines, which is
    // appended to and not cleared.
    while (start < t.size()) {
        const size_t lf = t.find(wchar_t(10), start);
        if (lf == std::wstring::npos) {
            paragraphs.push_back(t.substr(start));
            break;
        }
        paragraphs.push_back(t.substr(start, lf - start));
        start = lf + 1;
    }
    const s32 W = width - marginLeft - marginRight;
    for (const std::wstring& paragraph : paragraphs) {
        if (paragraph.empty()) {
            lines.emplace_back();
            continue;
        }
        // The rest of the paragraph is what lies from pos on.
        const RunningWidths widths(*this, paragraph.c_str(), paragraph.size());
        size_t pos = 0;
        while (pos < paragraph.size()) {
            // Tried first, so that a rest which fits whole is not broken at its last space.
            if (widths.measure(pos, kNoLimit) <= W) {
                lines.push_back(paragraph.substr(pos));
                break;
            }
            const s32 f = widths.fit(pos, W);
            if (f < 0) {
                // The ink overhang made the measure wider than the fit: it fits.
                lines.push_back(paragraph.substr(pos));
                break;
            }
            // The last space at or before the first character that does not fit.
            size_t p = std::wstring::npos;
            // k runs from f down to 0. For "hello world" at 10 pixels a character and a width of
            // 75, f is 7 and the space is found at 5.
            for (size_t k = size_t(f) + 1; f > 0 && k-- > 0;) {
                if (paragraph[pos + k] == 32) {
                    p = k;
                    break;
                }
            }
            // The space at the break is dropped, so the next line starts one past it. A space at
            // index 0 would give an empty line, so the text is then cut at the width instead.
            if (p != std::wstring::npos && p > 0) {
                lines.push_back(paragraph.substr(pos, p));
                pos += p + 1;
            } else {
                // A first character wider than the line still takes a line of its own.
                const size_t take = std::max<size_t>(size_t(f), 1);
                lines.push_back(paragraph.substr(pos, take));
                pos += take;
            }
        }
    }
}

void GlyphSet::splitIntoPages(const std::wstring& text, std::vector<std::wstring>& pages, s32 width,
                              s32 height, s32 marginLeft, s32 marginTop, s32 marginRight,
                              s32 marginBottom, bool keepBlankLines) const {
    const std::wstring t = replaceCustomNames(text);
    std::vector<std::wstring> sections;
    size_t start = 0;
    while (start < t.size()) {
        const size_t mark = t.find(L"\\p", start);
        if (mark == std::wstring::npos) {
            sections.push_back(t.substr(start));
            break;
        }
        // A mark with nothing before it gives a section of one space, since an empty one would
        // yield no lines at all.
        sections.push_back(mark == start ? std::wstring(L" ") : t.substr(start, mark - start));
        start = mark + 2;
    }
    // Without a line pitch there is no page height to fill: a section is a page.
    const s32 linesPerPage = pitch() > 0 ? (height - marginTop - marginBottom) / pitch() : 0;
    for (const std::wstring& section : sections) {
        std::vector<std::wstring> lines;
        wrapLines(section, lines, width, marginLeft, marginRight);
        std::wstring page;
        s32 counted = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::wstring& line = lines[i];
            // Once a page has text, blank lines within it are kept. Before that they add no text,
            // and with keepBlankLines they still use up lines of the page.
            if (!page.empty()) {
                page += wchar_t(10);
                page += line;
                ++counted;
            } else if (!str::isBlank(line)) {
                page += line;
                ++counted;
            } else if (keepBlankLines) {
                ++counted;
            }
            // A page closes when it is full or its section ends, so two sections never share one.
            // With 100 pixels and a pitch of 30 it is full at 3 lines.
            if (counted == linesPerPage || i + 1 == lines.size()) {
                pages.push_back(page);
                page.clear();
                counted = 0;
            }
        }
    }
    // Sweeps the whole vector, so blank entries the caller already had in it go too.
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [](const std::wstring& p) { return str::isBlank(p); }),
                pages.end());
}

std::wstring GlyphSet::replaceCustomNames(const std::wstring& text) const {
    std::wstring out = text;
    // Where one name is contained in another, the order of the map decides which is replaced
    // first.
    for (const auto& [name, code] : customNames) {
        if (name.empty()) {
            continue;  // would match everywhere, for ever
        }
        for (size_t at = out.find(name); at != std::wstring::npos; at = out.find(name)) {
            // The whole name shrinks to one character, so wrapping can never split it. The search
            // then starts again from the front until the name is gone.
            out.replace(at, name.size(), 1, wchar_t(code));
        }
    }
    return out;
}

std::wstring GlyphSet::stripCustomGlyphs(const std::wstring& text) const {
    std::wstring out = text;
    for (wchar_t& c : out) {
        if (isCustomGlyphCode(c)) {
            // One character for one, so the length and all positions stay the same.
            c = wchar_t(replacementChar);
        }
    }
    return out;
}

u16 GlyphSet::addCustomGlyph(const std::string& name, std::shared_ptr<renderer::Texture> texture) {
    // Codes follow the number of names registered so far: 0xE000 for the first, 0xE001 for the
    // second.
    const u16 code = u16(0xE000 + customNames.size());
    customNames.emplace(str::widen(name), code);
    auto* g = new CustomGlyph();
    g->code = code;
    if (texture) {
        g->width = u16(texture->getWidth());
        g->height = u16(texture->getHeight());
    }
    g->advance = g->width;
    // Centred on the x-height; without an 'x' (or a replacement) the capital
    // height stands in.
    const Glyph* x = getGlyph('x');
    const s32 xHeight = x != nullptr ? s32(x->height) : s32(lineHeight);
    // A picture 20 high beside an x of 8 gets offset 6: it reaches 14 above the baseline and 6
    // below, centred 4 above it, halfway up the x.
    g->offset = s16((s32(g->height) - xHeight) / 2);
    g->pixels.assign(size_t(g->width) * g->height, 255);
    // The size has to be read from the texture before this move, which empties the parameter.
    g->texture = std::move(texture);
    if (!glyphs.emplace(code, g).second) {
        delete g;
    } else {
        // Made now, as load does for the glyphs of the file, so that the first layout does not
        // have to.
        g->getKerningProfile();
    }
    return code;
}

void GlyphSet::loadCustomGlyphs(const std::string& path) {
    xml::XmlDocument document(path, kDataFileSystem);
    const xml::XmlNode* root = document.getRoot();
    if (root == nullptr) {
        return;
    }
    for (const xml::XmlNode* node = root->getChild(); node != nullptr; node = node->getSibling()) {
        if (node->getName() != "glyph") {
            continue;
        }
        std::shared_ptr<renderer::Texture> texture = renderer::TextureCache::get(
            node->getAttribute("image"), node->getAttribute("namespace"), false, 0);
        // No default was asked for above, so an image that cannot be had leaves its glyph out and
        // uses up no code; its name then stays in the text as written.
        if (texture) {
            addCustomGlyph(node->getAttribute("name"), std::move(texture));
        }
    }
}

}  // namespace kx::engine::glyph
