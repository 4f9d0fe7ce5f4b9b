#include "engine/font/glyph_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"
#include "tests/engine/cache/asset_renderer_test.h"
#include "tools/etx/etx_writer.h"
#include "tools/font/glyph_font_writer.h"

namespace kx::engine::glyph {
namespace {

using tools::font::GlyphBitmap;
using tools::font::GlyphFont;

// A glyph drawn in text: '#' solid ink, '+' ink at half alpha, '-' faint (not
// ink for the blank scans), '.' nothing. offset counts rows below the baseline.
GlyphBitmap art(u16 code, u16 advance, s16 offset, const std::vector<std::string>& rows) {
    GlyphBitmap g;
    g.code = code;
    g.advance = advance;
    g.offset = offset;
    g.height = u16(rows.size());
    g.width = rows.empty() ? 0 : u16(rows[0].size());
    for (const std::string& r : rows) {
        for (char c : r) {
            g.alpha.push_back(c == '#' ? 255 : c == '+' ? 128 : c == '-' ? 50 : 0);
        }
    }
    return g;
}

// A small hand-made font: 'X' 5 high, '?' and a descender 'g'; solid boxes
// 'a' and 'b' (advance = width = 3), 'r' with two blank columns on the right and
// 'l' with one on the left; 'o' whose ink reaches 2 past its advance.
GlyphFont handMadeFont(u16 bits = 8) {
    GlyphFont f;
    f.defaultLineHeight = 9;
    f.bitsPerPixel = bits;
    f.glyphs = {
        art('X', 4, 0, {"#..#", "#..#", ".##.", "#..#", "#..#"}),
        art('?', 4, 0, {"###.", "..#.", ".#..", "....", ".#.."}),
        art('g', 4, 2, {"###.", "#.#.", "###.", "..#.", "###."}),
        art('a', 3, 0, {"###", "###", "###"}),
        art('b', 3, 0, {"###", "###", "###"}),
        art('r', 4, 0, {"##..", "##..", "##.."}),
        art('l', 4, 0, {".###", ".###", ".###"}),
        art('o', 2, 0, {"####", "####"}),
        art(' ', 3, 0, {"###"}),
    };
    return f;
}

class GlyphFileTest : public ::testing::Test {
protected:
    void SetUp() override { files_.setUp(); }
    void TearDown() override {
        alphaThreshold = 96;
        files_.tearDown();
    }
    std::unique_ptr<GlyphSet> open(const std::vector<u8>& bytes, u16 charSpacing = 1,
                                   u16 wordSpacing = 3, u16 lineSpacing = 2) {
        files_.writeFile("localization/font.bin", bytes);
        return std::make_unique<GlyphSet>("localization/font.bin", charSpacing, wordSpacing,
                                          lineSpacing);
    }
    testing::AssetFixture files_;
};

TEST_F(GlyphFileTest, MetricsComeFromTheGlyphs) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    EXPECT_EQ(set->glyphs.size(), 9u);
    EXPECT_EQ(set->lineHeight, 5);
    EXPECT_EQ(set->capitalBottom, 0);
    EXPECT_EQ(set->maxAscent, 5);
    EXPECT_EQ(set->lowestBottom, -2);
    EXPECT_EQ(set->replacementChar, '?');
    EXPECT_EQ(set->getBitsPerPixel(), 8);

    // Without an 'X' the file's line height holds; without a '?' nothing replaces.
    GlyphFont plain = handMadeFont();
    plain.glyphs.erase(plain.glyphs.begin(), plain.glyphs.begin() + 2);
    auto noX = open(tools::font::writeGlyphFont(plain));
    EXPECT_EQ(noX->lineHeight, 9);
    EXPECT_EQ(noX->replacementChar, ' ');
    EXPECT_EQ(noX->getGlyph('Z'), nullptr);

    // A missing file is an empty set where every character advances by the word spacing.
    GlyphSet missing("localization/none.bin", 1, 6, 2);
    EXPECT_TRUE(missing.glyphs.empty());
    EXPECT_EQ(missing.measureRaw(L"abc", -1), 18 - 1);
}

TEST_F(GlyphFileTest, GlyphLookupFollowsTheReplacementRules) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    EXPECT_EQ(set->getGlyph(' '), nullptr);  // even though the file has one
    EXPECT_EQ(set->getGlyph('a')->code, 'a');
    set->blankCodes.insert(160);
    EXPECT_EQ(set->getGlyph(160), nullptr);
    EXPECT_EQ(set->getGlyph('Q')->code, '?');
    EXPECT_EQ(set->getGlyph(0x10000)->code, '?');
    EXPECT_EQ(set->getAdvance(nullptr), 3);
    EXPECT_EQ(set->getAdvance(set->getGlyph('a')), 4);
}

TEST_F(GlyphFileTest, FourBitGlyphsAndDamagedFiles) {
    std::vector<u8> f;
    tools::font::appendU16(f, 3);  // three glyphs
    tools::font::appendU16(f, 7);
    tools::font::appendU16(f, 4);
    // 'A': 8 wide, 1 high: words 0xF000, 0x0001.
    tools::font::appendRawGlyph(f, 'A', 8, 1, 0, 8, {0x00, 0xF0, 0x01, 0x00});
    // 'B': 6 wide, 2 high: (2 x 3) / 2 = 3 words in the file, unusable rows.
    tools::font::appendRawGlyph(f, 'B', 6, 2, 0, 6, {1, 2, 3, 4, 5, 6});
    tools::font::appendRawGlyph(f, 'C', 4, 1, 0, 4, {0x34, 0x12});
    auto set = open(f);
    ASSERT_EQ(set->glyphs.size(), 2u);
    auto* a = dynamic_cast<GlyphAlpha4*>(set->glyphs.at('A'));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->alphaAt(0, 0), 255);
    EXPECT_EQ(a->alphaAt(0, 1), 0);
    EXPECT_EQ(a->alphaAt(0, 3), 0);
    EXPECT_EQ(a->alphaAt(0, 7), 17);
    // The glyph after the refused one is read in step.
    auto* c = dynamic_cast<GlyphAlpha4*>(set->glyphs.at('C'));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->alphaAt(0, 0), 17);
    EXPECT_EQ(c->alphaAt(0, 3), 4 * 17);

    // A record that the file does not hold ends the reading: no room is made for it.
    std::vector<u8> huge;
    tools::font::appendU16(huge, 2);
    tools::font::appendU16(huge, 7);
    tools::font::appendU16(huge, 8);
    tools::font::appendRawGlyph(huge, 'a', 1, 1, 0, 1, {255});
    tools::font::appendRawGlyph(huge, 'b', 65535, 65535, 0, 1, {1, 2, 3});
    auto cut = open(huge);
    EXPECT_EQ(cut->glyphs.size(), 1u);
    EXPECT_EQ(cut->lineHeight, 7);

    // Another depth loads nothing and keeps the line height 0.
    std::vector<u8> odd = tools::font::writeGlyphFont(handMadeFont());
    odd[4] = 2;
    auto none = open(odd);
    EXPECT_TRUE(none->glyphs.empty());
    EXPECT_EQ(none->lineHeight, 0);

    // The writer widens 4-bit glyphs to whole words: the same text measures the same.
    auto eight = open(tools::font::writeGlyphFont(handMadeFont(8)));
    auto four = open(tools::font::writeGlyphFont(handMadeFont(4)));
    EXPECT_EQ(four->getTextWidth(L"Xgabrlo?", -1), eight->getTextWidth(L"Xgabrlo?", -1));
}

TEST_F(GlyphFileTest, KerningFitsProfiles) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    const Glyph* a = set->getGlyph('a');
    const Glyph* b = set->getGlyph('b');
    EXPECT_EQ(set->getKerning(a, b), 0);
    EXPECT_EQ(set->getKerning(nullptr, b), 0);
    EXPECT_EQ(set->getKerning(set->getGlyph('r'), set->getGlyph('l')), -3);

    // A glyph of no rows, standing above its neighbour: its profile is empty.
    GlyphFont withEmpty = handMadeFont();
    withEmpty.glyphs.push_back(art('e', 2, -5, {}));
    auto other = open(tools::font::writeGlyphFont(withEmpty));
    const Glyph* empty = other->getGlyph('e');
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->height, 0);
    // No rows to fit: only the blank minimums count.
    EXPECT_EQ(other->getKerning(empty, other->getGlyph('a')), 0);
    EXPECT_EQ(other->getKerning(other->getGlyph('a'), empty), -1);
    // Solid glyphs are charSpacing apart: "ab" is 3 + 1 + 3.
    EXPECT_EQ(set->measureRaw(L"ab", -1), 7);
    // A faint pixel is not ink: the threshold decides.
    EXPECT_EQ(set->getGlyph('r')->getRightBlank(0), 2);
    alphaThreshold = 200;
    EXPECT_EQ(set->getGlyph('?')->getLeftBlank(0), 0);
}

TEST_F(GlyphFileTest, MeasuringAndFitting) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    EXPECT_EQ(set->measureRaw(L"", -1), -1);
    EXPECT_EQ(set->measureRaw(L"o", -1), 2 + 2);  // ink 2 past the advance
    EXPECT_EQ(set->measureRaw(L"aaaa", 2), 7);
    EXPECT_EQ(set->measureRaw(L"a a", -1), 4 + 3 + 4 - 1);
    EXPECT_EQ(set->fitRaw(L"aaa", 8), 2);  // 4, then 8, then 12
    EXPECT_EQ(set->fitRaw(L"aaa", 12), -1);
    EXPECT_EQ(set->fitRaw(L"aaa", 0), 0);
    EXPECT_EQ(set->getTextSize(L"ab", -1), math::Point2(7, 7));
}

TEST_F(GlyphFileTest, WrappingAlwaysMovesOn) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    struct Case {
        const wchar_t* text;
        s32 width;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {L"aa aa aa", 11, {L"aa", L"aa", L"aa"}},
        // The fit counts the spacing after the last glyph, the measure does not.
        {L"aa aa aa", 18, {L"aa", L"aa aa"}},
        {L"aa aa aa", 19, {L"aa aa", L"aa"}},
        {L"aa\n\nb\n", 50, {L"aa", L"", L"b"}},
        // A word wider than the line is cut where it stops fitting.
        {L"aaaa", 9, {L"aa", L"aa"}},
        // A character wider than the line, or a line narrower than nothing:
        // one character a line.
        {L"ab", 2, {L"a", L"b"}},
        {L"ab", -20, {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> lines;
        set->wrapLines(c.text, lines, c.width + 4, 2, 2);
        EXPECT_EQ(lines, c.lines) << c.width;
    }
    EXPECT_EQ(set->countLines(L"aa aa aa", 11, 0, 0), 3);
    EXPECT_EQ(set->countLines(L"aaaa", -5, 0, 0), 4);
    EXPECT_EQ(set->countLinesInBox(L"aa aa aa", 11, 14, 0, 0, 0, 0), 2);  // pitch 7
    EXPECT_EQ(set->countLinesInBox(L"aa aa aa", 11, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(set->countLinesInBox(L"aa\naa", 100, 100, 0, 0, 0, 0), 2);
}

TEST_F(GlyphFileTest, PagesStartPerSectionAndDropBlanks) {
    auto set = open(tools::font::writeGlyphFont(handMadeFont()));
    std::vector<std::wstring> pages{L"  "};  // blank entries already there go too
    // Pitch 7: three lines in 21 (+2 margins).
    set->splitIntoPages(L"a\nb\na\nb\na\nb\na", pages, 100, 23, 0, 1, 0, 1, false);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], L"a\nb\na");
    EXPECT_EQ(pages[1], L"b\na\nb");
    EXPECT_EQ(pages[2], L"a");

    pages.clear();
    set->splitIntoPages(L"\\pab\\p \n \\pba", pages, 100, 21, 0, 0, 0, 0, false);
    EXPECT_EQ(pages, (std::vector<std::wstring>{L"ab", L"ba"}));

    // Kept blank lines count towards the page.
    pages.clear();
    set->splitIntoPages(L"\na\nb\nc", pages, 100, 14, 0, 0, 0, 0, true);
    EXPECT_EQ(pages, (std::vector<std::wstring>{L"a", L"b\nc"}));

    // No line pitch at all: a section is a page, and nothing divides by zero.
    GlyphSet empty("localization/none.bin", 0, 3, 0);
    pages.clear();
    empty.splitIntoPages(L"a b c\\pd", pages, 10, 10, 0, 0, 0, 0, false);
    EXPECT_EQ(pages.size(), 2u);
    // A box narrower than a character with no line pitch still ends: a character a line.
    EXPECT_EQ(empty.countLinesInBox(L"a b c", 1, 1, 0, 0, 0, 0), 5);
}

TEST(GlyphAlignmentTest, NamesAndKinds) {
    EXPECT_STREQ(getAlignmentName(Right), "right");
    EXPECT_STREQ(getAlignmentName(Alignment(9)), "<unknown>");
    EXPECT_EQ(getAlignmentFromName("bottom"), Bottom);
    EXPECT_EQ(getAlignmentFromName("Center"), Center);
    EXPECT_EQ(getAlignmentFromName("middle"), Center);
    EXPECT_TRUE(isHorizontalAlignment(Right));
    EXPECT_FALSE(isHorizontalAlignment(Top));
    EXPECT_TRUE(isVerticalAlignment(Center));
    EXPECT_FALSE(isVerticalAlignment(Left));
    EXPECT_TRUE(isCustomGlyphCode(0xE000));
    EXPECT_FALSE(isCustomGlyphCode(0xF900));
}

TEST_F(GlyphFileTest, GeneratedFontsLayOutText) {
    for (u16 bits : {u16(4), u16(8)}) {
        std::string error;
        auto font = tools::font::rasteriseFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                               16, tools::font::latinCodes(), bits, &error);
        ASSERT_TRUE(font) << error;
        auto set = open(tools::font::writeGlyphFont(*font), 1, 4, 2);
        EXPECT_EQ(set->glyphs.size(), tools::font::latinCodes().size()) << bits;
        EXPECT_GE(set->lineHeight, 10);
        EXPECT_LE(set->lineHeight, 13);
        EXPECT_LT(set->lowestBottom, 0);  // descenders
        const s32 ii = set->getTextWidth(L"ii", -1), ww = set->getTextWidth(L"WW", -1);
        EXPECT_LT(ii, ww);
        std::vector<std::wstring> lines;
        const std::wstring text = L"The quick brown fox jumps over the lazy dog again and again.";
        set->wrapLines(text, lines, 120, 0, 0);
        EXPECT_GT(lines.size(), 2u);
        std::wstring joined;
        for (const std::wstring& l : lines) {
            EXPECT_LE(set->getTextWidth(l, -1), 120) << bits;
            joined += (joined.empty() ? L"" : L" ") + l;
        }
        EXPECT_EQ(joined, text);
    }
}

// Kerning straight from the blank scans of every row, pair by pair: the result the profiles
// made at load have to give.
s32 kerningFromScans(const Glyph* p, const Glyph* n) {
    const s32 tp = p->getTop(), tn = n->getTop();
    const s32 m = std::min(tp, tn);
    s32 best = s32(p->width) + n->width;
    for (s32 rp = tp - m, rn = tn - m; rp < p->height && rn < n->height; ++rp, ++rn) {
        best = std::min(best, p->getRightBlank(rp) + n->getLeftBlank(rn));
    }
    const s32 overhang = s32(p->advance) - p->width;
    best = std::min(best + overhang, p->getMinRightBlank() + n->getMinLeftBlank() + 1 + overhang);
    return -std::min(best, s32(p->width));
}

// Every glyph pair of the five sets the game ships (as the font tool makes them), at the
// default threshold and, for one set, after the threshold and a glyph's pixels changed.
TEST_F(GlyphFileTest, KerningProfilesMatchTheScansOnEveryPairOfTheGameFonts) {
    struct Font {
        const char* file;
        u32 size;
        u16 bits;
    };
    const Font fonts[] = {{"DejaVuSans.ttf", 12, 4},
                          {"DejaVuSans.ttf", 16, 4},
                          {"DejaVuSans-Bold.ttf", 18, 8},
                          {"DejaVuSans-Bold.ttf", 20, 8},
                          {"DejaVuSans-Bold.ttf", 32, 8}};
    auto allPairsMatch = [](const GlyphSet& set) {
        s32 mismatches = 0;
        for (const auto& [pc, p] : set.glyphs) {
            for (const auto& [nc, n] : set.glyphs) {
                if (set.getKerning(p, n) != kerningFromScans(p, n) && ++mismatches < 5) {
                    ADD_FAILURE() << "pair " << pc << ", " << nc;
                }
            }
        }
        return mismatches == 0;
    };
    for (const Font& f : fonts) {
        std::string error;
        auto font =
            tools::font::rasteriseFont(std::string("/usr/share/fonts/truetype/dejavu/") + f.file,
                                       f.size, tools::font::latinCodes(), f.bits, &error);
        ASSERT_TRUE(font) << error;
        auto set = open(tools::font::writeGlyphFont(*font), 1, 4, 2);
        ASSERT_GT(set->glyphs.size(), 100u);
        EXPECT_TRUE(allPairsMatch(*set)) << f.file << " " << f.size;
        if (f.size == 32) {
            alphaThreshold = 20;
            EXPECT_TRUE(allPairsMatch(*set)) << "threshold 20";
            set->glyphs.at(u16('W'))->clear();
            EXPECT_TRUE(allPairsMatch(*set)) << "after clearing W";
        }
    }
}

class GlyphDrawTest : public renderer::test::AssetRendererTest {
protected:
    void SetUp() override {
        AssetRendererTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        files_.writeFile("font.bin", tools::font::writeGlyphFont(handMadeFont()));
        set_ = std::make_unique<GlyphSet>("font.bin", 1, 3, 2);
    }
    void TearDown() override {
        set_.reset();
        AssetRendererTest::TearDown();
    }
    // The alpha of every pixel, as rows of '#' (255), '+' (other ink) and '.'.
    static std::vector<std::string> picture(renderer::TextureLock& lock) {
        std::vector<std::string> rows;
        for (u32 y = 0; y < lock.getHeight(); ++y) {
            std::string row;
            for (u32 x = 0; x < lock.getWidth(); ++x) {
                math::ColorRGBA c;
                lock.getPixel(s32(x), s32(y), c);
                row += c.a == 255 ? '#' : c.a != 0 ? '+' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::unique_ptr<GlyphSet> set_;
};

TEST_F(GlyphDrawTest, GlyphsReplaceTargetPixelsAndClip) {
    auto texture = renderer::Texture::create(12, 6);
    renderer::TextureLock lock = texture->lock();
    lock.clear();
    lock.setPixel(0, 0, math::ColorRGBA(1, 2, 3, 40));
    // Baseline 4, pen at -1: the first column of 'a' falls off the target.
    set_->drawRaw(L"ag", -1, 4, lock, math::ColorRGBA(10, 20, 30, 99), -1);
    const std::vector<std::string> expected = {
        "+...........",  // untouched where the glyphs have no ink
        "##.###......", "##.#.#......", "##.###......", ".....#......", "...###......",
    };
    EXPECT_EQ(picture(lock), expected);
    math::ColorRGBA c;
    lock.getPixel(0, 1, c);
    EXPECT_EQ(c, math::ColorRGBA(10, 20, 30, 255));  // the colour with the glyph's alpha
}

TEST_F(GlyphDrawTest, BoxesWrapAlignAndReportTheirArea) {
    auto texture = renderer::Texture::create(16, 20);
    renderer::TextureLock lock = texture->lock();
    lock.clear();
    Box used;
    // Two lines in 14 pixels: "aa" (7 wide) and "aaa" (11 wide), centred.
    const Box result = set_->drawTextInBox(
        used, L"aa aaa", lock, math::ColorRGBA(255, 255, 255, 255), Center, Top, 0, 1, 0, 1, 0);
    EXPECT_EQ(result, used);
    EXPECT_EQ(set_->countLinesInBox(L"aa aaa", 16, 20, 1, 0, 1, 0), 2);
    EXPECT_EQ(used.width, 11);
    EXPECT_EQ(used.position.x, 1 + (14 - 11) / 2);
    EXPECT_EQ(used.height, 2 * 7 - 2 + 2);  // two pitches, less spacing, plus descent
    const auto rows = picture(lock);
    EXPECT_EQ(rows[2], "....###.###.....");
    EXPECT_EQ(rows[9], "..###.###.###...");

    // A line too long for one line gets an ellipsis.
    auto line = renderer::Texture::create(16, 8);
    renderer::TextureLock lineLock = line->lock();
    lineLock.clear();
    set_->drawTextLine(L"aaaaaaa", lineLock, math::ColorRGBA(255, 255, 255, 255), Left, Top, 0, 0,
                       0, 0, 0);
    // Only "a" fits beside "..." (three '?', which kern one pixel together).
    EXPECT_EQ(picture(lineLock)[4], "###.#...#...#...");
}

TEST_F(GlyphDrawTest, AGeneratedFontDrawsWithinItsMeasure) {
    std::string error;
    auto font = tools::font::rasteriseFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 16,
                                           tools::font::latinCodes(), 4, &error);
    ASSERT_TRUE(font) << error;
    files_.writeFile("dejavu.bin", tools::font::writeGlyphFont(*font));
    GlyphSet dejavu("dejavu.bin", 1, 4, 2);
    auto texture = renderer::Texture::create(64, 24);
    renderer::TextureLock lock = texture->lock();
    lock.clear();
    const s32 width = dejavu.getTextWidth(L"Hig", -1);
    dejavu.drawText(L"Hig", 2, 16, lock, math::ColorRGBA(255, 255, 255, 255), -1);
    s32 minX = 64, maxX = -1, maxY = -1, ink = 0;
    const auto rows = picture(lock);
    for (s32 y = 0; y < 24; ++y) {
        for (s32 x = 0; x < 64; ++x) {
            if (rows[size_t(y)][size_t(x)] != '.') {
                ++ink;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    EXPECT_GT(ink, 30);
    EXPECT_GE(minX, 2);
    EXPECT_LT(maxX, 2 + width);
    EXPECT_GT(maxY, 16);  // the descender of 'g' goes below the baseline
}

TEST_F(GlyphDrawTest, CustomGlyphsStandInText) {
    auto picture = renderer::Texture::create(2, 2);
    {
        renderer::TextureLock p = picture->lock();
        p.setPixel(0, 0, math::ColorRGBA(9, 9, 9, 200));
        p.setPixel(1, 1, math::ColorRGBA(9, 9, 9, 4));  // too faint to draw
    }
    const u16 code = set_->addCustomGlyph("[star]", picture);
    EXPECT_EQ(code, 0xE000);
    set_->customNames[L""] = 0xE001;  // an empty name matches nothing
    EXPECT_EQ(set_->replaceCustomNames(L"a[star]b[star]"), std::wstring(L"a\xE000"
                                                                        L"b\xE000"));
    EXPECT_EQ(set_->stripCustomGlyphs(L"a\xE000"), L"a?");
    EXPECT_EQ(set_->getTextWidth(L"[star]", -1), 2);

    auto target = renderer::Texture::create(4, 8);
    renderer::TextureLock lock = target->lock();
    lock.clear();
    set_->drawText(L"[star]", 1, 5, lock, math::ColorRGBA(1, 2, 3, 255), -1);
    // No 'x' in the font: centred on the capital height, so the top row is 5 + (2 - 5) / 2 - 2.
    math::ColorRGBA c;
    ASSERT_TRUE(lock.getPixel(1, 2, c));
    EXPECT_EQ(c, math::ColorRGBA(255, 255, 255, 200));
    lock.getPixel(2, 3, c);
    EXPECT_EQ(c.a, 0);
}

TEST_F(GlyphDrawTest, CustomGlyphFilesNameTexturesOfTheCache) {
    files_.writeFile("glyphs.xml", std::vector<u8>{});
    const std::string xml =
        "<glyphs><glyph name=\"[a]\" image=\"pic\" namespace=\"ui\"/>"
        "<glyph name=\"[b]\" image=\"missing\" namespace=\"ui\"/><other name=\"[c]\"/></glyphs>";
    files_.writeFile("glyphs.xml", std::vector<u8>(xml.begin(), xml.end()));
    std::vector<u32> pixels(4, 0xFFFFFFFF);
    files_.writeAsset("pic", "ui", AssetType::Texture,
                      tools::etx::makeTextureEtx(tools::etx::encodePng(pixels, 2, 2, true)));
    files_.writeAsset("default", "default", AssetType::Texture,
                      tools::etx::makeTextureEtx(tools::etx::encodePng(pixels, 2, 2, true)));
    set_->loadCustomGlyphs("glyphs.xml");
    EXPECT_EQ(set_->customNames.size(), 1u);
    EXPECT_EQ(set_->customNames.count(L"[a]"), 1u);
}

}  // namespace
}  // namespace kx::engine::glyph
