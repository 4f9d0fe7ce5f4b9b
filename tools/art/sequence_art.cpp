// The splash, credits and ending pictures: backgrounds, the title and the
// credit pages, each drawn for a 1280x720 screen.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

void setColourOf(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Paints the backdrop from back to front: sky, clouds, far hill, near hill, grass. The clouds, the
// hill phases and the grass draw on one sequence of dice, so adding or removing a call in one step
// changes what the later steps draw for the same seed.
void skyAndHills(cairo_t* cr, int w, int h, Rgb skyTop, Rgb skyBottom, Rgb hillNear, Rgb hillFar,
                 unsigned seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, skyTop, skyBottom);
    // The sky rectangle is still the current path after fillVertical, so it is dropped before the
    // cloud circles are added.
    cairo_new_path(cr);
    Dice dice{seed};
    // Puffed clouds with a soft ink rim, as the levels draw theirs: the rim is
    // stroked wide under the fill, so only its outer half shows.
    for (int i = 0; i < 7; ++i) {
        const double cx = dice() * w, cy = 40 + dice() * h * 0.35, r = 20 + dice() * 30;
        // Adds four overlapping circles 0.8 r apart, the odd ones 0.3 r lower. cairo_new_sub_path
        // keeps cairo_arc from joining one circle to the next with a line.
        auto puffs = [&] {
            for (int k = 0; k < 4; ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + k * r * 0.8, cy + (k % 2) * r * 0.3, r, 0, 2 * M_PI);
            }
        };
        puffs();
        cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.35);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // cairo_stroke used up the path, so the same circles are built again for the fill.
        puffs();
        fillVertical(cr, cy - r, cy + r, {1.0, 1.0, 1.0}, mix(cream, skyBottom, 0.5));
        cairo_new_path(cr);
    }
    const Rgb hills[2] = {hillFar, hillNear};
    double nearBase = 0, nearAmp = 0, nearPhase = 0;
    for (int layer = 0; layer < 2; ++layer) {
        const double base = h * (layer == 0 ? 0.62 : 0.76);
        const double amp = h * (layer == 0 ? 0.08 : 0.06);
        const double phase = dice() * 6.28;
        // The near layer runs last, so these end up holding its curve for the grass below.
        nearBase = base, nearAmp = amp, nearPhase = phase;
        cairo_move_to(cr, 0, h);
        // The ridge is sampled at steps of 8 pixels; a width that 8 divides, such as 1024, puts
        // the last sample exactly on the right edge.
        for (int x = 0; x <= w; x += 8) {
            // Two sines of different length are added, so the ridge stays within 1.5 amp of base.
            // For the near hill at h = 512, base is 389.12 and amp 30.72, so it lies between about
            // y 343 and 435.
            cairo_line_to(cr, x,
                          base - amp * std::sin(x * 0.011 + phase) -
                              amp * 0.5 * std::sin(x * 0.027 + phase * 2));
        }
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillVertical(cr, base - amp, h, hills[layer], mix(hills[layer], ink, 0.35));
        outline(cr, mix(hills[layer], ink, 0.6), 3);
    }
    // Tufts of grass along the near hill's crest, as on the levels' grass.
    for (double x = 10; x < w; x += 22 + dice() * 30) {
        // This is the near layer's ridge formula and has to change with it. y grows downwards, so
        // the 3 added sinks the roots a little into the hill.
        const double y = nearBase - nearAmp * std::sin(x * 0.011 + nearPhase) -
                         nearAmp * 0.5 * std::sin(x * 0.027 + nearPhase * 2) + 3;
        const double leftTip = y - 9 - dice() * 5;
        const double rightTip = y - 11 - dice() * 5;
        grassTuft(cr, x, y, leftTip, rightTip);
        setColourOf(cr, mix(hillNear, cream, 0.2));
        cairo_fill_preserve(cr);
        outline(cr, mix(hillNear, ink, 0.6), 1.5);
    }
}

// The scale turns a circle into an ellipse 1.3 times as tall as it is wide. It is undone before
// the outline is stroked, while the path keeps its shape, so the ink is equally thick all round.
void egg(cairo_t* cr, double cx, double cy, double r, Rgb shell) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 1.3);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, cy - r * 1.3, cy + r * 1.3, mix(shell, cream, 0.6), shell);
    // Small eggs keep a line of at least 2 pixels: r = 26 gives 3.12 and r = 18 gives 2.16, and
    // below about 16.7 the floor takes over.
    outline(cr, ink, std::max(2.0, r * 0.12));
    // A zigzag band round its middle, as the eggs in the levels wear.
    cairo_move_to(cr, cx - r * 0.92, cy);
    // Six equal steps cross 1.84 r. Odd steps rise by 0.28 r and even ones return to the middle,
    // which gives three teeth.
    for (int k = 1; k <= 6; ++k) {
        cairo_line_to(cr, cx - r * 0.92 + k * r * 1.84 / 6, cy + (k % 2 ? -r * 0.28 : 0));
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColourOf(cr, mix(shell, ink, 0.35));
    cairo_set_line_width(cr, std::max(2.0, r * 0.14));
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.5, r * 0.22, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

// y is the baseline of the line, not its top. An outlineWidth of 0 leaves the ink rim out.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, bool bold, Rgb colour,
          bool centred, double outlineWidth = 0) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the visible ink: e.width leaves out the blank space before the first glyph, so
    // x_bearing is taken off as well.
    const double left = centred ? x - e.width / 2 - e.x_bearing : x;
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke comes first and keeps the path, so the fill covers its inner half and the
        // letters keep their full weight.
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
}

void titleLogo(cairo_t* cr) {
    // Bouncing letters, each with its own tint.
    const std::string word = "Pollimo";
    // One tint for each of the seven letters; tints[i] does not wrap, so a longer word needs more
    // entries.
    const Rgb tints[] = {{1.0, 0.55, 0.25},  {1.0, 0.80, 0.25},  {0.55, 0.82, 0.35},
                         {0.35, 0.75, 0.95}, {0.75, 0.50, 0.95}, {1.0, 0.50, 0.60},
                         {1.0, 0.70, 0.30}};
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 170);
    // The word and the egg after it, centred in the picture as one.
    constexpr double eggRadius = 38, eggGap = 40;
    double width = 0;
    // Measures with the same font, size and extra 4 pixels per letter as the drawing loop; if the
    // two differ, the logo drifts off centre.
    for (size_t i = 0; i < word.size(); ++i) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, std::string(1, word[i]).c_str(), &e);
        width += e.x_advance + 4;
    }
    double x = (1024 - (width + eggGap + 2 * eggRadius)) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter.c_str(), &e);
        // Even letters stand on baseline 180 and odd ones on 200.
        const double y = 190 + (i % 2 == 0 ? -10 : 10);
        cairo_move_to(cr, x + 6, y + 8);
        cairo_text_path(cr, letter.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, letter.c_str());
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_set_line_width(cr, 14);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        fillVertical(cr, y - 130, y, mix(tints[i], cream, 0.45), tints[i]);
        cairo_new_path(cr);
        x += e.x_advance + 4;
    }
    // x now stands past the last letter. The egg's half height is 1.3 * 38 = 49.4, so it reaches
    // from about y 91 to 189, close to the letters' baselines.
    egg(cr, x + eggGap + eggRadius, 140, eggRadius, honey);
}

// A page of credit lines: "#" starts a heading, an empty string leaves a gap.
// The panel is opaque: a later page covers the one before it.
void creditsPage(cairo_t* cr, const std::vector<std::string>& lines) {
    double height = 0;
    for (const std::string& line : lines) {
        // These advances must match those of the drawing loop, or the text no longer fits its
        // panel. The ending page has two headings, two gaps and three plain lines: 80 + 28 + 87 =
        // 195.
        height += line.empty() ? 14 : line[0] == '#' ? 40 : 29;
    }
    // Centres the panel, with 60 pixels of padding, on a sheet 512 high. A height of 195 gives top
    // = 128.5 and a first baseline at 188.5; lines adding up to more than 452 would push the panel
    // over the sheet's edges.
    const double top = (512 - height - 60) / 2;
    roundedRect(cr, 40, top, 944, height + 60, 36);
    fillVertical(cr, top, top + height + 60, mix(ink, {0.35, 0.30, 0.55}, 0.5), ink);
    outline(cr, cream, 4);
    double y = top + 60;
    for (const std::string& line : lines) {
        if (line.empty()) {
            y += 14;
        } else if (line[0] == '#') {
            text(cr, line.substr(1), 512, y, 30, true, honey, true);
            y += 40;
        } else {
            text(cr, line, 512, y, 21, false, cream, true);
            y += 29;
        }
    }
}

}  // namespace

// titleLogo and creditsPage lay themselves out with fixed numbers for sheets of 1024 by 256 and
// 1024 by 512, so their sizes here cannot change alone. The fixed seeds keep each backdrop the
// same from run to run.
std::vector<Sheet> sequenceSheets() {
    return {
        {"splash_background", 1024, 512,
         [](cairo_t* cr) {
             skyAndHills(cr, 1024, 512, {0.45, 0.72, 0.98}, {0.85, 0.95, 1.0}, {0.45, 0.78, 0.35},
                         {0.35, 0.62, 0.45}, 7);
             const Rgb shells[] = {
                 {0.55, 0.82, 0.35}, {0.62, 0.55, 0.80}, {0.45, 0.75, 0.40}, {0.45, 0.75, 0.95}};
             for (int i = 0; i < 4; ++i) {
                 // Centres fall at x 220, 415, 610 and 805, with the second and fourth egg 18
                 // pixels higher.
                 egg(cr, 220 + i * 195, 430 - (i % 2) * 18, 26, shells[i]);
             }
         }},
        {"title_logo", 1024, 256, titleLogo},
        {"ending_background", 1024, 512,
         [](cairo_t* cr) {
             skyAndHills(cr, 1024, 512, {0.98, 0.55, 0.35}, {1.0, 0.85, 0.55}, {0.40, 0.62, 0.30},
                         {0.55, 0.45, 0.50}, 21);
             for (int i = 0; i < 12; ++i) {
                 // The sine lifts or lowers each egg by up to 12 pixels, so the row looks uneven
                 // without needing dice.
                 egg(cr, 120 + i * 72, 440 - 12 * std::sin(i * 1.3), 18, honey);
             }
         }},
        {"ending_page", 1024, 512,
         [](cairo_t* cr) {
             creditsPage(
                 cr, {"#Every egg is home!", "", "Pemo brought back the eggs of all four worlds:",
                      "the falls of the forest, the creepy castle,",
                      "the slimy sewer and the bubble barrage.", "", "#Thank you for playing!"});
         }},
        {"credits_background", 1024, 512,
         [](cairo_t* cr) {
             skyAndHills(cr, 1024, 512, {0.20, 0.22, 0.45}, {0.45, 0.40, 0.70}, {0.25, 0.40, 0.35},
                         {0.30, 0.28, 0.45}, 33);
         }},
        {"credits_page_1", 1024, 512,
         [](cairo_t* cr) {
             creditsPage(
                 cr,
                 {"#Pollimo", "A puzzle platform game", "", "#Made by", "The Pollimo developers",
                  "Game, engine, art, sound and levels made from sources in this project", "",
                  "#Engine", "kx, with its sound and assert libraries"});
         }},
        {"credits_page_2", 1024, 512,
         [](cairo_t* cr) {
             creditsPage(cr,
                         {"#Built on", "SDL 2 (zlib licence)", "FAudio (zlib licence)",
                          "libepoxy (MIT licence), Mesa (MIT licence)",
                          "libogg and libvorbis (BSD licence)", "stb_image (public domain / MIT)",
                          "libcurl (curl licence), zlib (zlib licence)",
                          "FreeType (FreeType licence), Cairo (LGPL 2.1 / MPL 1.1)"});
         }},
        {"credits_page_3", 1024, 512,
         [](cairo_t* cr) {
             creditsPage(
                 cr, {"#Fonts", "DejaVu fonts (Bitstream Vera licence, public domain changes)", "",
                      "#Music", "Rendered with FluidSynth (LGPL 2.1)",
                      "TimGM6mb General MIDI sound font by Tim Brechbill (GPL 2)", "", "#Thanks",
                      "to everyone who plays"});
         }},
    };
}

}  // namespace art
