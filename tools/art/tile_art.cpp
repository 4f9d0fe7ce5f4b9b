// The tile atlases of the four worlds: 32 columns by 8 rows of 32-pixel tiles,
// code c drawn in cell c - 1. Each world fills the codes its levels store and
// every code its decoration rules turn them into (content/art/README.md lists
// them); cells no code shows stay empty.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"
#include "tools/art/tile_codes.h"

namespace art {

namespace {

// The cell size as atlas uses it. The drawing functions write 32 and its fractions directly, so
// changing this alone would move the cells but not resize their pictures.
constexpr double T = 32;

// The palettes below fill these fields by position, so a field added or moved here has to be added
// or moved in the same place in the four entries.
struct Palette {
    Rgb soil, soilDark, top, topDark, liquid, liquidDark, back, backDark, wood, hazard, light;
};

// Indexed by the world number counted from 0: 0 forest, 1 castle, 2 sewer, 3 bubbles. The drawing
// functions test the same numbers.
const Palette palettes[4] = {
    // forest: brown earth, fresh grass, clear water
    {{0.60, 0.40, 0.24},
     {0.42, 0.26, 0.16},
     {0.46, 0.80, 0.30},
     {0.24, 0.56, 0.20},
     {0.40, 0.72, 1.0},
     {0.18, 0.44, 0.82},
     {0.26, 0.34, 0.20},
     {0.17, 0.24, 0.15},
     {0.72, 0.50, 0.28},
     {0.62, 0.22, 0.42},
     {1.0, 0.95, 0.70}},
    // castle: blue-grey stone, torchlight, lava
    {{0.50, 0.50, 0.60},
     {0.33, 0.32, 0.42},
     {0.70, 0.70, 0.78},
     {0.46, 0.46, 0.56},
     {1.0, 0.55, 0.12},
     {0.85, 0.22, 0.06},
     {0.26, 0.22, 0.36},
     {0.17, 0.14, 0.25},
     {0.55, 0.36, 0.22},
     {0.72, 0.74, 0.80},
     {1.0, 0.80, 0.35}},
    // sewer: mossy brick, lime slime, green sludge, copper pipes; violet steel
    // spikes, apart from the green walls and the copper
    {{0.40, 0.44, 0.38},
     {0.27, 0.31, 0.26},
     {0.62, 0.90, 0.22},
     {0.36, 0.62, 0.12},
     {0.52, 0.84, 0.24},
     {0.26, 0.54, 0.12},
     {0.22, 0.30, 0.28},
     {0.14, 0.20, 0.19},
     {0.78, 0.46, 0.24},
     {0.80, 0.50, 1.0},
     {0.85, 1.0, 0.55}},
    // bubbles: white clouds, pink candy rock, sky
    {{0.96, 0.94, 1.0},
     {0.76, 0.78, 0.96},
     {1.0, 1.0, 1.0},
     {0.84, 0.86, 1.0},
     {0.50, 0.80, 1.0},
     {0.30, 0.56, 0.94},
     {0.62, 0.80, 1.0},
     {0.50, 0.68, 0.98},
     {0.96, 0.60, 0.78},
     {0.70, 0.40, 0.80},
     {1.0, 0.96, 0.80}},
};

// A small deterministic hash, so that every run draws the same specks.
double noise(uint32_t seed, uint32_t n) {
    uint32_t h = seed * 0x9E3779B1u + n * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return double(h % 100000u) / 100000.0;
}

// Sets the source colour and leaves the path alone, so it can stand between building a path and
// filling it.
void rgb(cairo_t* cr, Rgb c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Adds a circle to the current path without painting it. The new sub-path stops cairo_arc from
// drawing a line from the previous point, so several circles can be collected and painted with one
// call.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Strokes the current path and uses it up. It also replaces the source colour, so a fill in the
// old colour has to come before it, with cairo_fill_preserve where both need the same path.
void stroke(cairo_t* cr, Rgb c, double w, double a = 1.0) {
    rgb(cr, c, a);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// ---- solid ground ----

// The body of a ground cell whose open sides (Side bits) get an outline and
// rounded corners where two open sides meet.
void groundBody(cairo_t* cr, const Palette& p, int sides, Rgb soil, uint32_t seed) {
    const bool t = sides & top, l = sides & left, r = sides & right, b = sides & bottom;
    // An open side lies 2 pixels inside the cell; a closed one runs 4 pixels past it, where the
    // clip set by atlas cuts it off, so the soil of joined cells meets. With top and left open,
    // the box runs from 2,2 to 36,36 and the top left corner alone is rounded.
    const double x0 = l ? 2 : -4, y0 = t ? 2 : -4, x1 = r ? 30 : 36, y1 = b ? 30 : 36;
    const double rad = 9;
    cairo_new_path(cr);
    // The path goes clockwise from the top left. Each corner is either an arc, which cairo joins
    // to the previous point with a straight line, or a plain point, so the sixteen combinations of
    // sides need no cases of their own.
    if (t && l) {
        cairo_arc(cr, x0 + rad, y0 + rad, rad, M_PI, 1.5 * M_PI);
    } else {
        cairo_move_to(cr, x0, y0);
    }
    if (t && r) {
        cairo_arc(cr, x1 - rad, y0 + rad, rad, 1.5 * M_PI, 2 * M_PI);
    } else {
        cairo_line_to(cr, x1, y0);
    }
    if (b && r) {
        cairo_arc(cr, x1 - rad, y1 - rad, rad, 0, 0.5 * M_PI);
    } else {
        cairo_line_to(cr, x1, y1);
    }
    if (b && l) {
        cairo_arc(cr, x0 + rad, y1 - rad, rad, 0.5 * M_PI, M_PI);
    } else {
        cairo_line_to(cr, x0, y1);
    }
    cairo_close_path(cr);
    rgb(cr, soil);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // Pebbles and specks inside the cell, away from its borders so that cells
    // meet without seams.
    for (int i = 0; i < 5; ++i) {
        // Each pebble takes three numbers of its own from the noise, 3i to 3i + 2, so its place
        // and its size do not depend on each other.
        const double x = 5 + noise(seed, i * 3) * 22, y = 5 + noise(seed, i * 3 + 1) * 22;
        const double s = 1.2 + noise(seed, i * 3 + 2) * 2.4;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.4, 1.0);
        circle(cr, 0, 0, s);
        cairo_restore(cr);
        rgb(cr, i % 2 ? mix(soil, p.soilDark, 0.7) : mix(soil, cream, 0.25));
        cairo_fill(cr);
    }
    // Shade along the open sides: lighter at the top and left, darker below.
    if (b) {
        // The band is measured from y1 and so covers y 24 to 30. It runs past the cell at both
        // ends, and the clip to the body trims it at rounded corners.
        cairo_rectangle(cr, -4, y1 - 6, 40, 6);
        rgb(cr, p.soilDark, 0.45);
        cairo_fill(cr);
    }
    if (r) {
        cairo_rectangle(cr, x1 - 4, -4, 4, 40);
        rgb(cr, p.soilDark, 0.3);
        cairo_fill(cr);
    }
    if (l) {
        cairo_rectangle(cr, x0, -4, 3, 40);
        rgb(cr, cream, 0.18);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    stroke(cr, ink, 2.5);
}

// The world's topping over the top of a cell: grass, a stone cap, slime or a
// cloud rim; ends rounded where the cell has an open side.
void topping(cairo_t* cr, const Palette& p, int world, int sides, uint32_t seed) {
    const bool l = sides & left, r = sides & right;
    // As in groundBody, a closed side runs past the cell so that toppings of neighbouring cells
    // join. The open ends lie at 1 and 31, a pixel further out than the soil, so the topping hangs
    // over it slightly.
    const double x0 = l ? 1 : -4, x1 = r ? 31 : 36;
    cairo_new_path(cr);
    switch (world) {
        case 0: {  // a thick cushion of grass with a scalloped lower edge
            cairo_move_to(cr, x0, 5);
            cairo_line_to(cr, x1, 5);
            cairo_line_to(cr, x1, 11);
            // Walks the lower edge from right to left in scallops 8 pixels wide. Between closed
            // sides it goes from 36 to -4 in exactly five, ending at 28, 20, 12, 4 and -4; since
            // 32 is a multiple of 8, the scallops of the next such cell fall into step.
            for (double x = x1; x > x0 + 1; x -= 8) {
                cairo_curve_to(cr, x - 1, 17, x - 7, 17, x - 8, 11);
            }
            cairo_line_to(cr, x0, 11);
            cairo_close_path(cr);
            rgb(cr, p.top);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2);
            // a few soft blades standing up from the cushion
            for (int i = 0; i < 3; ++i) {
                // The noise moves each blade by less than 4 pixels, so the three stay in the
                // ranges 5 to 9, 16 to 20 and 27 to 31. A blade closer than 3 pixels to an end is
                // dropped, so that none stands beside a rounded edge.
                const double x = 5 + i * 11 + noise(seed, i) * 4;
                if (x < x0 + 3 || x > x1 - 3) {
                    continue;
                }
                cairo_move_to(cr, x - 2.5, 6);
                // The tip lies between y -1 and 1, so a tall blade is cut off by the top of its
                // cell.
                cairo_curve_to(cr, x - 1, 3, x, 1, x + 0.5, -1 + noise(seed, i + 20) * 2);
                cairo_curve_to(cr, x + 1, 2, x + 2, 4, x + 2.5, 6);
                cairo_close_path(cr);
                rgb(cr, p.top);
                cairo_fill_preserve(cr);
                stroke(cr, ink, 1.2);
            }
            // Covers the ink where each blade closes at y 6, so that blades and cushion read as
            // one piece of grass.
            cairo_rectangle(cr, x0 + 1, 5.5, x1 - x0 - 2, 2);
            rgb(cr, p.top);
            cairo_fill(cr);
            cairo_move_to(cr, x0 + 3, 8);
            cairo_line_to(cr, x1 - 3, 8);
            stroke(cr, mix(p.top, cream, 0.55), 2);
            break;
        }
        case 1: {  // a pale cap stone with joints
            // One open side is enough to ask for round corners. On a closed side the corner spans
            // x -4 to -1 or 33 to 36, outside the cell, so the cap still looks straight there.
            roundedRect(cr, x0, 1, x1 - x0, 9, l || r ? 3 : 0);
            rgb(cr, p.top);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2);
            cairo_move_to(cr, x0 + 2, 3.5);
            cairo_line_to(cr, x1 - 2, 3.5);
            stroke(cr, cream, 1.2, 0.6);
            // One joint per cell, between x 8 and 24, which keeps it clear of both ends of the
            // cap.
            const double joint = 8 + noise(seed, 1) * 16;
            cairo_move_to(cr, joint, 2);
            cairo_line_to(cr, joint, 10);
            stroke(cr, ink, 1.5);
            break;
        }
        case 2: {  // slime with drips
            cairo_move_to(cr, x0, 1);
            cairo_line_to(cr, x1, 1);
            cairo_line_to(cr, x1, 7);
            const double d1 = 6 + noise(seed, 1) * 8, d2 = 18 + noise(seed, 2) * 8;
            // The outline is being traced from right to left, so the right drip d2 has to come
            // before d1; the other order would make the edge cross itself.
            for (const double d : {d2, d1}) {
                if (d > x1 - 3 || d < x0 + 3) {
                    continue;
                }
                cairo_line_to(cr, d + 3, 7);
                // Both control points ask for the same noise value and so lie level, which keeps
                // the drip symmetrical. A curve reaches three quarters of the way to them: control
                // points at y 14 to 20 give drips that end between about 12 and 17.
                cairo_curve_to(cr, d + 3, 14 + noise(seed, int(d)) * 6, d - 3,
                               14 + noise(seed, int(d)) * 6, d - 3, 7);
            }
            cairo_line_to(cr, x0, 7);
            cairo_close_path(cr);
            rgb(cr, p.top);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2);
            cairo_move_to(cr, x0 + 3, 3);
            cairo_line_to(cr, x1 - 3, 3);
            stroke(cr, cream, 1.5, 0.7);
            break;
        }
        default: {  // cloud puffs
            for (int i = -1; i < 5; ++i) {
                // The shift uses index 0 for all puffs, so they move together and stay 8 pixels
                // apart; the radius uses i + 3 and differs from puff to puff. The loop below must
                // repeat this formula and the test after it.
                const double x = i * 8 + 4 + noise(seed, 0) * 2;
                if (x < x0 + 3 || x > x1 - 3) {
                    continue;
                }
                circle(cr, x, 7, 6 + noise(seed, i + 3) * 1.5);
            }
            rgb(cr, p.top);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2);
            // The stroke inked each circle whole, also where it lies inside its neighbours.
            // Smaller circles at the same centres paint over much of that inner ink and leave the
            // rim.
            for (int i = -1; i < 5; ++i) {
                const double x = i * 8 + 4 + noise(seed, 0) * 2;
                if (x < x0 + 3 || x > x1 - 3) {
                    continue;
                }
                circle(cr, x, 7, 5);
            }
            rgb(cr, p.top);
            cairo_fill(cr);
            break;
        }
    }
}

void ground(cairo_t* cr, const Palette& p, int world, const TileSpec& s) {
    // Every earth cell has the same soil, so that the fills the decoration
    // picks row by row meet without a seam.
    Rgb soil = p.soil;
    // Candy in the bubble world takes its pink from the palette's wood colour; other ground there
    // keeps the white soil.
    if (world == 3 && s.kind == TileKind::candy) {
        soil = mix(p.wood, cream, 0.25);
    }
    // The seed is built from the spec and the world alone, so a code looks the same wherever a
    // level uses it, while cells that differ in variant or sides usually get other specks.
    const uint32_t seed = uint32_t(s.variant * 31 + s.sides * 7 + world * 977 + int(s.kind) * 13);
    if (world == 1 || (world == 2 && s.kind != TileKind::candy)) {
        // Castle and sewer ground are masonry: blocks with mortar lines.
        groundBody(cr, p, s.sides, soil, seed);
        // The clip keeps the mortar 4 pixels away from an open top or bottom. With both open, the
        // joints are drawn between y 4 and 28.
        cairo_save(cr);
        cairo_rectangle(cr, (s.sides & left) ? 4 : 0, (s.sides & top) ? 4 : 0,
                        32 - ((s.sides & left) ? 8 : 0),
                        32 - ((s.sides & top) ? 4 : 0) - ((s.sides & bottom) ? 4 : 0));
        cairo_clip(cr);
        // Odd variants swap the upright joints: an even one has them at x 8 above and 24 below, an
        // odd one at 24 above and 8 below. The lines start and end outside the cell, so they meet
        // those of the next.
        const double off = (s.variant % 2) * 16;
        cairo_move_to(cr, -2, 16);
        cairo_line_to(cr, 34, 16);
        cairo_move_to(cr, 8 + off, 0);
        cairo_line_to(cr, 8 + off, 16);
        cairo_move_to(cr, 24 - off, 16);
        cairo_line_to(cr, 24 - off, 32);
        stroke(cr, p.soilDark, 1.5);
        // Roughly half the seeds get moss. It sits at y 16, on the level joint that the masonry
        // cells share.
        if (world == 2 && noise(seed, 77) < 0.5) {
            // moss in the joints
            circle(cr, 6 + noise(seed, 78) * 20, 16, 2.5);
            rgb(cr, p.topDark);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    } else {
        groundBody(cr, p, s.sides, soil, seed);
    }
    if (s.sides & top) {
        // Candy in the bubble world borrows the castle's cap stone, drawn in the bubble palette,
        // instead of cloud puffs. The topping comes after the body because it overlaps the soil's
        // upper edge.
        topping(cr, p, world == 3 && s.kind == TileKind::candy ? 1 : world, s.sides, seed);
    }
}

// ---- climbing, hazards, liquids ----

void ladder(cairo_t* cr, const Palette& p, bool topEnd) {
    const Rgb wood = p.wood;
    for (const double x : {7.0, 25.0}) {
        // A middle piece has rails from y -4 to 36, so their round ends and end outlines fall
        // outside the cell and stacked pieces join. The top piece starts at y 2, where its rounded
        // ends show.
        roundedRect(cr, x - 2.5, topEnd ? 2 : -4, 5, topEnd ? 34 : 40, 2.5);
        rgb(cr, wood);
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.8);
    }
    // Rungs at 8 and 24 are 16 apart, and so is the step from 24 to the next cell's first rung at
    // 40, so a tall ladder keeps an even spacing.
    for (const double y : {8.0, 24.0}) {
        roundedRect(cr, 8, y - 2, 16, 4, 1.5);
        rgb(cr, mix(wood, cream, 0.25));
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.5);
    }
}

void spikes(cairo_t* cr, const Palette& p, int world) {
    // The base reaches past the cell at the left, right and bottom, so a row of spikes stands on
    // one unbroken bar. It is drawn first because the spikes start at y 26, 2 pixels below its
    // upper edge.
    roundedRect(cr, -2, 24, 36, 10, 2);
    rgb(cr, world == 0 ? p.soilDark : mix(p.hazard, ink, world == 2 ? 0.15 : 0.4));
    cairo_fill_preserve(cr);
    stroke(cr, ink, 2);
    // Four spikes, each 7 pixels wide in a step of 8, leave half a pixel at both ends of the cell,
    // so the spacing carries on into the next one.
    for (int i = 0; i < 4; ++i) {
        const double x = i * 8;
        cairo_move_to(cr, x + 0.5, 26);
        cairo_line_to(cr, x + 4, 7);
        cairo_line_to(cr, x + 7.5, 26);
        cairo_close_path(cr);
        fillVertical(cr, 7, 26, mix(p.hazard, cream, world == 2 ? 0.75 : 0.5), p.hazard);
        stroke(cr, ink, 1.6);
    }
    if (world == 0) {
        // berries on the thorn bush
        circle(cr, 8, 20, 2.2);
        circle(cr, 22, 18, 2.2);
        rgb(cr, berry);
        cairo_fill(cr);
    }
}

// A liquid: its surface (a moving wave) or its body; frame 0..3 moves a
// quarter of the wave's 32-pixel period, so the cells stay tileable.
void liquid(cairo_t* cr, const Palette& p, bool surface, int frame) {
    // A frame adds a quarter turn, so a fifth frame would equal the first. At x = 0 the surface
    // lies at y 10 in frame 0, 12.5 in frame 1, 10 in frame 2 and 7.5 in frame 3.
    const double phase = frame * M_PI / 2;
    const double alpha = 0.9;
    cairo_new_path(cr);
    if (surface) {
        cairo_move_to(cr, -1, 34);
        // sin(x * pi / 16) repeats after 32 pixels, so the surface has the same height at both
        // edges of a cell. The path runs one pixel past them, so that no soft edge shows between
        // neighbours.
        for (double x = -1; x <= 33; x += 1) {
            cairo_line_to(cr, x, 10 + 2.5 * std::sin(x * M_PI / 16 + phase));
        }
        cairo_line_to(cr, 33, 34);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, -1, -1, 34, 34);
    }
    rgb(cr, p.liquid, alpha);
    cairo_fill(cr);
    // The surface is traced again as an open line. Stroking the closed shape filled above would
    // also put ink down the sides and along the bottom.
    if (surface) {
        cairo_new_path(cr);
        for (double x = -1; x <= 33; x += 1) {
            cairo_line_to(cr, x, 10 + 2.5 * std::sin(x * M_PI / 16 + phase));
        }
        stroke(cr, ink, 2);
        cairo_new_path(cr);
        // The same wave 3 pixels lower gives a light line that follows the ink; its formula has to
        // change along with the other two.
        for (double x = -1; x <= 33; x += 1) {
            cairo_line_to(cr, x, 13 + 2.5 * std::sin(x * M_PI / 16 + phase));
        }
        stroke(cr, cream, 1.5, 0.7);
    }
    // Glints that travel to the right by a quarter cell per frame.
    for (int i = 0; i < 2; ++i) {
        // The two glints stay 16 apart and wrap at 32: x is 6 and 22 in frame 0, 14 and 30 in
        // frame 1, 22 and 6 in frame 2, 30 and 14 in frame 3, after which the cycle closes.
        const double x = std::fmod(6 + i * 16 + frame * 8, 32),
                     y = surface ? 20 + i * 6 : 8 + i * 14;
        cairo_move_to(cr, x - 3, y);
        cairo_line_to(cr, x + 3, y);
        stroke(cr, cream, 1.5, 0.55);
        // A darker dot follows 11 pixels to the right and 5 below its glint, with a wrap of its
        // own, so it can appear at the left edge while the glint is still at the right.
        circle(cr, std::fmod(x + 11, 32), y + 5, 1.4);
        rgb(cr, p.liquidDark, 0.6);
        cairo_fill(cr);
    }
}

// The waterfall: its lip (water curling over the edge) or its falling body;
// the streaks fall a quarter cell per frame.
void waterfall(cairo_t* cr, const Palette& p, bool lip, int frame) {
    cairo_new_path(cr);
    if (lip) {
        cairo_move_to(cr, -1, 33);
        cairo_line_to(cr, -1, 12);
        // The curve starts and ends at y 12 and rises to y 6 in the middle, since it goes three
        // quarters of the way to its control points at y 4.
        cairo_curve_to(cr, 4, 4, 28, 4, 33, 12);
        cairo_line_to(cr, 33, 33);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, -1, -1, 34, 34);
    }
    // The gradient runs across the cell with the same dark colour at both ends, so falls standing
    // side by side meet without a step in colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 32, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, p.liquidDark.r, p.liquidDark.g, p.liquidDark.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.5, p.liquid.r, p.liquid.g, p.liquid.b, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, p.liquidDark.r, p.liquidDark.g, p.liquidDark.b, 0.85);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, and this releases the one from the
    // create call. Without it each drawn cell would leak a gradient.
    cairo_pattern_destroy(g);
    if (lip) {
        cairo_move_to(cr, -1, 12);
        cairo_curve_to(cr, 4, 4, 28, 4, 33, 12);
        stroke(cr, cream, 2.5, 0.9);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 3 + i * 6.5;
        // The noise seed is fixed at 7, so lip and body have their streaks in the same columns and
        // at the same heights in a given frame, and a streak runs on from one cell into the next.
        const double y = std::fmod(noise(7, i) * 32 + frame * 8, 32);
        // A streak that leaves through the bottom has to come in again at the top. With y = 28 and
        // a length of 16, the first 4 pixels show at the bottom and the copy at y - 32 = -4 shows
        // the other 12 at the top.
        for (const double yy : {y - 32, y}) {
            // Nothing may fall above the lip's curve, whose highest point is y 6. This also drops
            // the copies at y - 32, which are negative; if both are skipped, the stroke has an
            // empty path and draws nothing.
            if (lip && yy < 6) {
                continue;
            }
            cairo_move_to(cr, x, yy);
            cairo_line_to(cr, x, yy + 10 + (i % 2) * 6);
        }
        stroke(cr, cream, 1.6, 0.6);
    }
}

// ---- objects the game places ----

void bridge(cairo_t* cr, const Palette& p) {
    // The plank reaches from x -1 to 33, which puts its end outlines outside the cell, so a row of
    // bridge cells looks like one long board.
    roundedRect(cr, -1, 2, 34, 11, 2);
    rgb(cr, p.wood);
    cairo_fill_preserve(cr);
    stroke(cr, ink, 2);
    cairo_move_to(cr, 0, 5);
    cairo_line_to(cr, 32, 5);
    stroke(cr, cream, 1.2, 0.5);
    for (const double x : {8.0, 24.0}) {
        circle(cr, x, 9, 1.4);
        rgb(cr, ink);
        cairo_fill(cr);
    }
    // ropes and the struts below
    cairo_move_to(cr, 16, 13);
    cairo_line_to(cr, 6, 24);
    cairo_move_to(cr, 16, 13);
    cairo_line_to(cr, 26, 24);
    stroke(cr, mix(p.wood, ink, 0.3), 2.5);
}

void trap(cairo_t* cr, const Palette& p) {
    // A sprung trap: shut iron jaws with a wisp of the caught ghost.
    roundedRect(cr, 3, 20, 26, 10, 3);
    rgb(cr, mix(p.hazard, ink, 0.3));
    cairo_fill_preserve(cr);
    stroke(cr, ink, 2);
    // The three-point teeth are left open: the fill closes them by itself, but the stroke does
    // not, so no ink line separates the teeth from the jaw. They share their base points and cover
    // x 5 to 29.
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 5 + i * 6, 20);
        cairo_line_to(cr, 8 + i * 6, 14);
        cairo_line_to(cr, 11 + i * 6, 20);
    }
    rgb(cr, mix(p.hazard, cream, 0.4));
    cairo_fill_preserve(cr);
    stroke(cr, ink, 1.5);
    cairo_move_to(cr, 16, 14);
    // The wisp ends at y -2, just above the cell, so it is cut off at the top edge instead of
    // ending in a visible tip.
    cairo_curve_to(cr, 8, 8, 24, 4, 16, -2);
    stroke(cr, {0.75, 0.95, 1.0}, 3, 0.7);
}

// A tuft on the ground below: grass, flowers, mushrooms, pebbles and the
// like, drawn standing on the cell's lower edge.
void tuft(cairo_t* cr, const Palette& p, int world, int v) {
    // The variant picks one of three places, x 10, 16 or 22, so that a row of tufts does not look
    // ruled. The bubble world's pieces below do not use it.
    const double cx = 10 + (v % 3) * 6;
    if (world == 1) {
        if (v % 2 == 0) {  // a candle
            roundedRect(cr, cx - 3, 20, 6, 12, 1.5);
            rgb(cr, cream);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1.5);
            circle(cr, cx, 17, 2.5);
            rgb(cr, p.light);
            cairo_fill(cr);
        } else {  // a skull
            circle(cr, cx, 26, 5);
            rgb(cr, cream);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1.5);
            circle(cr, cx - 2, 26, 1.2);
            circle(cr, cx + 2, 26, 1.2);
            rgb(cr, ink);
            cairo_fill(cr);
        }
        return;
    }
    if (world == 2) {  // fungus and drips
        // The small growth sits 7 pixels to the right of the large one. Even at cx = 22 it ends at
        // x 31.5 and its fill still fits in the cell.
        circle(cr, cx, 28, 4 + v % 2);
        rgb(cr, mix(p.top, cream, 0.2));
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.5);
        circle(cr, cx + 7, 30, 2.5);
        rgb(cr, p.topDark);
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.2);
        return;
    }
    if (world == 3 && v == 0) {  // the fluff on a cloud's top
        for (int i = 0; i < 4; ++i) {
            // The circles are centred on the cell's lower edge, so their upper halves show, with
            // radii 5, 7, 5 and 7.
            circle(cr, 4 + i * 8, 32, 5 + (i % 2) * 2);
        }
        rgb(cr, p.top);
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.5);
        // Covers the ink where neighbouring puffs cross near the lower edge, so the fluff runs
        // into the cloud below.
        cairo_rectangle(cr, -1, 29, 34, 4);
        rgb(cr, p.top);
        cairo_fill(cr);
        return;
    }
    if (world == 3) {  // a sparkle
        // A four-pointed star around 16,27. Its lowest point, y 36, lies below the cell and is cut
        // off, so the sparkle seems to rise from the ground.
        cairo_move_to(cr, 16, 18);
        cairo_line_to(cr, 18, 25);
        cairo_line_to(cr, 25, 27);
        cairo_line_to(cr, 18, 29);
        cairo_line_to(cr, 16, 36);
        cairo_line_to(cr, 14, 29);
        cairo_line_to(cr, 7, 27);
        cairo_line_to(cr, 14, 25);
        cairo_close_path(cr);
        rgb(cr, v % 2 ? p.light : cream);
        cairo_fill_preserve(cr);
        stroke(cr, ink, 1.2);
        return;
    }
    // Two of five variants are flowers, one is a mushroom and two are grass. The petal colour uses
    // v % 4 instead, so variants that give the same plant can differ: 0 is a berry flower, 5 a
    // honey one and 6 a blue one.
    switch (v % 5) {
        case 0:
        case 1: {  // a flower
            const Rgb petals[] = {berry, honey, {0.55, 0.55, 1.0}, cream};
            cairo_move_to(cr, cx, 32);
            cairo_line_to(cr, cx, 20);
            stroke(cr, p.topDark, 2);
            // Five petals stand 72 degrees apart on a circle of radius 3.5 around the top of the
            // stem.
            for (int k = 0; k < 5; ++k) {
                circle(cr, cx + 3.5 * std::cos(k * 2 * M_PI / 5),
                       18 + 3.5 * std::sin(k * 2 * M_PI / 5), 2.6);
            }
            rgb(cr, petals[v % 4]);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1);
            circle(cr, cx, 18, 2);
            rgb(cr, honey);
            cairo_fill(cr);
            break;
        }
        case 2: {  // a mushroom
            roundedRect(cr, cx - 2.5, 24, 5, 8, 2);
            rgb(cr, cream);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1.2);
            cairo_new_path(cr);
            // With y growing downwards, the angles from pi to 2 pi are the upper half of the
            // circle; closing the path gives the cap its flat underside.
            cairo_arc(cr, cx, 25, 7, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            rgb(cr, berry);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1.5);
            circle(cr, cx - 2, 21, 1.3);
            rgb(cr, cream);
            cairo_fill(cr);
            break;
        }
        default: {  // a tuft of grass
            // Tips spread by 3.5 per blade and roots by 2, so the outer blades lean outwards, and
            // they get shorter too. With cx = 10 and k = -2, the roots are at x 4.5 and 7.5 and
            // the tip is at 3,26; the middle tip is at y 20.
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx + k * 2 - 1.5, 32);
                cairo_line_to(cr, cx + k * 3.5, 20 + std::abs(k) * 3);
                cairo_line_to(cr, cx + k * 2 + 1.5, 32);
                cairo_close_path(cr);
            }
            rgb(cr, p.top);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 1.1);
            break;
        }
    }
}

// Two-cell pieces: the object is drawn 64 pixels wide and each cell shows its
// half.
void widePiece(cairo_t* cr, const Palette& p, int world, int v, int half) {
    cairo_save(cr);
    cairo_translate(cr, -32.0 * half, 0);
    if (world == 0) {
        if (v % 2 == 0) {  // a round bush
            for (const auto& [x, y, r] :
                 {std::tuple{18.0, 22.0, 12.0}, {32.0, 16.0, 15.0}, {47.0, 22.0, 12.0}}) {
                circle(cr, x, y, r);
            }
            rgb(cr, p.topDark);
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2.2);
            // The same three circles, 2 pixels smaller, are filled again to hide much of the ink
            // where they overlap, so the bush keeps one outer line.
            for (const auto& [x, y, r] :
                 {std::tuple{18.0, 22.0, 10.0}, {32.0, 16.0, 13.0}, {47.0, 22.0, 10.0}}) {
                circle(cr, x, y, r);
            }
            rgb(cr, p.topDark);
            cairo_fill(cr);
            circle(cr, 27, 11, 4);
            rgb(cr, p.top, 0.7);
            cairo_fill(cr);
            // Of the round bushes, variant 2 alone carries berries; the other even variants stay
            // plain.
            if (v == 2) {
                circle(cr, 22, 22, 2.4);
                circle(cr, 40, 15, 2.4);
                circle(cr, 45, 25, 2.4);
                rgb(cr, berry);
                cairo_fill(cr);
            }
        } else {  // a mossy rock
            cairo_move_to(cr, 6, 32);
            cairo_curve_to(cr, 4, 12, 22, 4, 34, 6);
            cairo_curve_to(cr, 50, 8, 62, 18, 58, 32);
            cairo_close_path(cr);
            rgb(cr, {0.62, 0.62, 0.66});
            cairo_fill_preserve(cr);
            stroke(cr, ink, 2.2);
            cairo_move_to(cr, 14, 12);
            cairo_curve_to(cr, 24, 6, 40, 6, 50, 12);
            stroke(cr, p.top, 4);
        }
    } else if (world == 1) {
        // Castle wall pieces over the brick wall: windows, banners, shields.
        // They are drawn faint, sunk into the stone, so that the wall stays
        // calm behind the hero, the eggs and the guards.
        const Rgb banner[] = {berry, {0.30, 0.40, 0.80}, {0.35, 0.60, 0.35}, honey};
        // The piece is drawn at full strength into a group and faded once as a whole. Fading each
        // stroke by itself would let the swords show through the shield.
        cairo_push_group(cr);
        switch (v % 4) {
            case 0: {  // an arched window with moonlight
                cairo_move_to(cr, 20, 30);
                cairo_line_to(cr, 20, 14);
                // The arc goes from 20,14 over the top at 32,2 to 44,14 and so joins the two
                // upright sides without a corner.
                cairo_arc(cr, 32, 14, 12, M_PI, 2 * M_PI);
                cairo_line_to(cr, 44, 30);
                cairo_close_path(cr);
                fillVertical(cr, 2, 30, {0.25, 0.30, 0.60}, {0.55, 0.60, 0.85});
                stroke(cr, ink, 2.5);
                cairo_move_to(cr, 32, 2);
                cairo_line_to(cr, 32, 30);
                cairo_move_to(cr, 20, 17);
                cairo_line_to(cr, 44, 17);
                stroke(cr, ink, 2);
                break;
            }
            case 1:  // a banner
                cairo_move_to(cr, 20, 2);
                cairo_line_to(cr, 44, 2);
                cairo_line_to(cr, 44, 30);
                cairo_line_to(cr, 32, 24);
                cairo_line_to(cr, 20, 30);
                cairo_close_path(cr);
                rgb(cr, banner[v % 4]);
                cairo_fill_preserve(cr);
                stroke(cr, ink, 2);
                circle(cr, 32, 12, 4);
                rgb(cr, honey);
                cairo_fill_preserve(cr);
                stroke(cr, ink, 1.5);
                break;
            case 2:  // a shield with crossed swords
                // The swords come first, so the shield covers the place where they cross.
                cairo_move_to(cr, 16, 6);
                cairo_line_to(cr, 48, 28);
                cairo_move_to(cr, 48, 6);
                cairo_line_to(cr, 16, 28);
                stroke(cr, {0.80, 0.82, 0.88}, 3);
                cairo_move_to(cr, 24, 6);
                cairo_line_to(cr, 40, 6);
                cairo_curve_to(cr, 40, 20, 36, 26, 32, 30);
                cairo_curve_to(cr, 28, 26, 24, 20, 24, 6);
                // v % 4 is already spent on choosing the shield, so the colour comes from v / 4:
                // variants 2, 6, 10 and 14 take the four banner colours in turn.
                rgb(cr, banner[(v / 4) % 4]);
                cairo_fill_preserve(cr);
                stroke(cr, ink, 2);
                break;
            default:  // a crack in the wall
                cairo_move_to(cr, 24, 0);
                cairo_line_to(cr, 30, 10);
                cairo_line_to(cr, 26, 18);
                cairo_line_to(cr, 36, 26);
                cairo_line_to(cr, 34, 32);
                stroke(cr, ink, 2);
                break;
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.38);
    } else {
        // A cloud cushion two cells wide.
        roundedRect(cr, 2, 8, 60, 22, 11);
        rgb(cr, p.soil);
        cairo_fill_preserve(cr);
        stroke(cr, ink, 2);
        // The bumps are filled after the outline and get none of their own, so they break up the
        // cushion's straight upper edge.
        circle(cr, 22, 12, 8);
        circle(cr, 40, 10, 9);
        rgb(cr, p.soil);
        cairo_fill(cr);
    }
    // Undoes the shift and gives back the source, line width and other settings the piece changed.
    cairo_restore(cr);
}

// A background wall cell, darker and without outlines so the playfield stands
// out in front of it.
void backWall(cairo_t* cr, const Palette& p, int world, int v) {
    cairo_rectangle(cr, 0, 0, 32, 32);
    rgb(cr, p.back);
    cairo_fill(cr);
    switch (world) {
        case 0: {  // dark earth with roots
            // The root enters at the top and leaves at the bottom, each at a place of its own,
            // while the two control points between them are fixed.
            cairo_move_to(cr, noise(v, 1) * 32, 0);
            cairo_curve_to(cr, 10, 12, 24, 16, noise(v, 2) * 32, 32);
            stroke(cr, p.backDark, 3);
            circle(cr, 8 + noise(v, 3) * 16, 8 + noise(v, 4) * 16, 2.5);
            rgb(cr, p.backDark);
            cairo_fill(cr);
            break;
        }
        case 3: {  // sky with a wisp of cloud
            circle(cr, 6 + noise(v, 3) * 20, 10 + noise(v, 4) * 12, 3 + noise(v, 5) * 3);
            rgb(cr, cream, 0.35);
            cairo_fill(cr);
            break;
        }
        default: {  // bricks, each a shade of its own
            const double off = (v % 2) * 16;
            for (int row = 0; row < 2; ++row) {
                const double shift = row == 0 ? off - 8 : 8 - off;
                for (int b = -1; b < 2; ++b) {
                    cairo_rectangle(cr, shift + b * 16 + 16 * row, row * 16, 16, 16);
                    // The first noise value chooses between darker and lighter and the second sets
                    // how far to go, from 0.08 to 0.2. The indices b + 3 * row run from -1 to 4
                    // and the others from 9 to 14, so no two bricks share a number.
                    rgb(cr, mix(p.back, noise(v, b + 3 * row) < 0.5 ? p.backDark : cream,
                                0.08 + 0.12 * noise(v, 10 + b + 3 * row)));
                    cairo_fill(cr);
                }
            }
            cairo_move_to(cr, 0, 0.75);
            cairo_line_to(cr, 32, 0.75);
            cairo_move_to(cr, 0, 16);
            cairo_line_to(cr, 32, 16);
            cairo_move_to(cr, 8 + off, 0);
            cairo_line_to(cr, 8 + off, 16);
            cairo_move_to(cr, 24 - off, 16);
            cairo_line_to(cr, 24 - off, 32);
            stroke(cr, p.backDark, 1.5);
            if (world == 2 && v % 3 == 0) {
                cairo_move_to(cr, 12, 16);
                cairo_curve_to(cr, 12, 22, 14, 24, 13, 30);
                stroke(cr, p.topDark, 2.5, 0.7);
            }
            break;
        }
    }
}

// Four by four cells of sewer wall: bricks with a grate in the middle.
void sewerWall(cairo_t* cr, const Palette& p, int col, int row) {
    cairo_save(cr);
    cairo_translate(cr, -32.0 * col, -32.0 * row);
    cairo_rectangle(cr, 0, 0, 128, 128);
    rgb(cr, p.back);
    cairo_fill(cr);
    // Eight courses of 16 pixels fill the block, and odd ones are set off by half a brick. Eight
    // is even and the bricks are 32 wide, so the pattern carries on unbroken where two blocks
    // meet.
    for (int r = 0; r < 8; ++r) {
        cairo_move_to(cr, 0, r * 16 + 0.75);
        cairo_line_to(cr, 128, r * 16 + 0.75);
        for (int c = 0; c < 5; ++c) {
            const double x = c * 32 + (r % 2) * 16 + 0.75;
            cairo_move_to(cr, x, r * 16);
            cairo_line_to(cr, x, r * 16 + 16);
        }
    }
    stroke(cr, p.backDark, 1.5);
    // the grate
    roundedRect(cr, 40, 40, 48, 48, 24);
    rgb(cr, p.backDark);
    cairo_fill_preserve(cr);
    stroke(cr, ink, 3);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 48 + i * 8, 42);
        cairo_line_to(cr, 48 + i * 8, 86);
    }
    stroke(cr, p.soil, 2.5);
    cairo_restore(cr);
}

// Pipes: a vertical one (the left or right of a wall band, 4 cells between
// joints) or a horizontal one (4 cells between joints).
void pipe(cairo_t* cr, const Palette& p, bool vertical, int part) {
    cairo_save(cr);
    if (vertical) {
        cairo_translate(cr, 0, -32.0 * part);
        // The tube runs from -2 to 130 along its length, so its end outlines stay outside the four
        // cells and the pieces join up.
        cairo_rectangle(cr, 6, -2, 20, 132);
    } else {
        cairo_translate(cr, -32.0 * part, 0);
        cairo_rectangle(cr, -2, 6, 132, 20);
    }
    // The gradient runs across the tube from 6 to 26, the same span as its width. It is created
    // after the shift but does not vary along the tube, so the four parts have the same shading.
    cairo_pattern_t* g = vertical ? cairo_pattern_create_linear(6, 0, 26, 0)
                                  : cairo_pattern_create_linear(0, 6, 0, 26);
    cairo_pattern_add_color_stop_rgb(g, 0, p.wood.r * 0.7, p.wood.g * 0.7, p.wood.b * 0.7);
    // Brightening by 1.25 can go past full strength, so it is held at 1: the sewer's red of 0.78
    // becomes 0.975, while the bubble world's 0.96 would give 1.2.
    cairo_pattern_add_color_stop_rgb(g, 0.35, std::min(1.0, p.wood.r * 1.25),
                                     std::min(1.0, p.wood.g * 1.25),
                                     std::min(1.0, p.wood.b * 1.25));
    cairo_pattern_add_color_stop_rgb(g, 1, p.wood.r * 0.6, p.wood.g * 0.6, p.wood.b * 0.6);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, ink, 2.5);
    if (vertical) {
        // The joint collar lies at 104 to 118 along the pipe, inside the fourth cell, so part 3
        // shows it and parts 0 to 2 are plain tube.
        roundedRect(cr, 3, 104, 26, 14, 3);
    } else {
        roundedRect(cr, 104, 3, 14, 26, 3);
    }
    rgb(cr, mix(p.wood, ink, 0.2));
    cairo_fill_preserve(cr);
    stroke(cr, ink, 2);
    cairo_restore(cr);
}

// Castle lights: a torch on the wall (4 frames of flame) or a glow used by
// the castle's mask.
void torch(cairo_t* cr, const Palette& p, int frame) {
    // The light fades to nothing 16 pixels from the flame's middle. It is painted first, so that
    // the wood and the flame lie over it.
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 12, 1, 16, 12, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, p.light.r, p.light.g, p.light.b, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, p.light.r, p.light.g, p.light.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    roundedRect(cr, 13, 16, 6, 14, 2);
    rgb(cr, p.wood);
    cairo_fill_preserve(cr);
    stroke(cr, ink, 1.5);
    // Frame 0 is the flame at rest, 1 leans right, 2 stands 3 pixels taller and 3 leans left, so
    // playing them in turn swings through the middle each time.
    const double sway = (frame == 1 ? 1.5 : frame == 3 ? -1.5 : 0), tall = frame == 2 ? 3 : 0;
    cairo_move_to(cr, 10, 16);
    // The foot stays at x 10 and 22 while the upper points move, so the flame bends without
    // sliding off the torch. The inner flame uses the same sway and tall, which keeps it inside
    // this one.
    cairo_curve_to(cr, 9, 10, 14 + sway, 6 - tall, 16 + sway, 2 - tall);
    cairo_curve_to(cr, 18 + sway, 6 - tall, 23, 10, 22, 16);
    cairo_close_path(cr);
    rgb(cr, {1.0, 0.55, 0.15});
    cairo_fill_preserve(cr);
    stroke(cr, ink, 1.5);
    cairo_move_to(cr, 13, 15);
    cairo_curve_to(cr, 13, 11, 15 + sway, 9 - tall, 16 + sway, 6 - tall);
    cairo_curve_to(cr, 17 + sway, 9 - tall, 19, 11, 19, 15);
    cairo_close_path(cr);
    rgb(cr, honey);
    cairo_fill(cr);
}

void glow(cairo_t* cr, const Palette& p) {
    // The light keeps an opacity of 0.2 at its rim. Cairo carries the last colour of a gradient on
    // beyond its radius, so the corners, about 22.6 pixels from the centre, get 0.2 too and the
    // whole cell is tinted.
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 2, 16, 16, 18);
    cairo_pattern_add_color_stop_rgba(g, 0, p.light.r, p.light.g, p.light.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, p.light.r, p.light.g, p.light.b, 0.2);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void bubbleMarker(cairo_t* cr, const Palette& p, int v) {
    // The variant sets the size in pixels. The outline adds 1 to the radius, so v = 6 is the
    // largest that fits in the cell whole.
    const double r = 9 + v;
    circle(cr, 16, 16, r);
    rgb(cr, mix(p.liquid, cream, 0.5), 0.55);
    cairo_fill_preserve(cr);
    stroke(cr, {0.30, 0.50, 0.90}, 2);
    cairo_new_sub_path(cr);
    // Angles between pi and 1.5 pi point to the upper left, as y grows downwards, so the shine
    // sits there, 4 pixels inside the rim.
    cairo_arc(cr, 16, 16, r - 4, 1.1 * M_PI, 1.45 * M_PI);
    stroke(cr, cream, 2.5);
}

// The bubble pump around a bubble charge: a capsule three cells high. part
// is the cell's place in it: 0 left end, 1 middle, 2 right end; band 0 top,
// 1 middle, 2 bottom.
void pump(cairo_t* cr, const Palette& p, int part, int band) {
    cairo_save(cr);
    // The picture is 96 by 96 pixels, moved so that one of its nine cells lies under the clip.
    // Part 1, band 2 shows x 32 to 64 and y 64 to 96; a part other than 0 or 1 counts as the right
    // end.
    const double x = part == 0 ? 0 : part == 1 ? -32 : -64;
    cairo_translate(cr, x, -32.0 * band);
    roundedRect(cr, 6, 4, 84, 88, 30);
    rgb(cr, mix(p.liquid, cream, 0.6), 0.35);
    cairo_fill_preserve(cr);
    stroke(cr, {0.30, 0.50, 0.90}, 3);
    // The foot comes after the glass and is opaque, so it hides the capsule's rounded bottom.
    roundedRect(cr, 2, 78, 92, 14, 6);
    rgb(cr, p.wood);
    cairo_fill_preserve(cr);
    stroke(cr, ink, 2.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 48, 48, 36, 1.1 * M_PI, 1.35 * M_PI);
    stroke(cr, cream, 3, 0.8);
    cairo_restore(cr);
}

// Sky field of the bubble world: pale blue with stars and small bubbles.
// With open set, only the motif: a wisp of cloud or a bubble on the sky behind.
void skyField(cairo_t* cr, const Palette& p, int v, bool open) {
    // No background is painted in this branch, so what lies around the motif stays transparent.
    if (open) {
        if (v % 2) {
            // The centre stays between 12 and 20 and the radius below 10, so the largest bubble
            // covers at most x and y 2 to 30 and its rim is not cut off.
            const double r = 4 + noise(v, 3) * 6, x = 16 + (noise(v, 1) - 0.5) * 8,
                         y = 16 + (noise(v, 2) - 0.5) * 8;
            circle(cr, x, y, r);
            rgb(cr, cream, 0.3);
            cairo_fill_preserve(cr);
            stroke(cr, mix(p.liquidDark, cream, 0.4), 1.5, 0.8);
            circle(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
            rgb(cr, cream, 0.9);
            cairo_fill(cr);
        } else {
            // The three circles are filled as one path, so their overlaps do not come out
            // brighter, as they would if each were laid on by itself at 0.55.
            circle(cr, 10, 20, 7);
            circle(cr, 20, 16, 9);
            circle(cr, 27, 21, 5);
            rgb(cr, cream, 0.55);
            cairo_fill(cr);
        }
        return;
    }
    cairo_rectangle(cr, 0, 0, 32, 32);
    rgb(cr, mix(p.back, cream, 0.15));
    cairo_fill(cr);
    // One variant in three gets a pale dot and the others stay plain, so large areas of sky remain
    // quiet.
    if (v % 3 == 0) {
        circle(cr, 8 + noise(v, 1) * 16, 8 + noise(v, 2) * 16, 2 + noise(v, 3) * 2);
        rgb(cr, cream, 0.5);
        cairo_fill(cr);
    }
}

// The kind decides what variant and sides mean. variant is the frame for liquids, falls and
// torches, and the place along a pipe; sides holds the open sides for ground, the half for wide
// pieces, the row for wall blocks, the band for pumps and a flag for sky. A new kind needs a case
// here, or its cell stays empty.
void drawSpec(cairo_t* cr, const Palette& p, int world, const TileSpec& s) {
    switch (s.kind) {
        case TileKind::ground:
        case TileKind::candy: ground(cr, p, world, s); break;
        case TileKind::ladder: ladder(cr, p, false); break;
        case TileKind::ladderTop: ladder(cr, p, true); break;
        case TileKind::spikes: spikes(cr, p, world); break;
        case TileKind::liquidTop: liquid(cr, p, true, s.variant); break;
        case TileKind::liquid: liquid(cr, p, false, s.variant); break;
        case TileKind::fallLip: waterfall(cr, p, true, s.variant); break;
        case TileKind::fall: waterfall(cr, p, false, s.variant); break;
        case TileKind::bridge: bridge(cr, p); break;
        case TileKind::trap: trap(cr, p); break;
        case TileKind::tuft: tuft(cr, p, world, s.variant); break;
        case TileKind::wide: widePiece(cr, p, world, s.variant, s.sides); break;
        case TileKind::back: backWall(cr, p, world, s.variant); break;
        case TileKind::wallBlock: sewerWall(cr, p, s.variant, s.sides); break;
        case TileKind::pipeV: pipe(cr, p, true, s.variant); break;
        case TileKind::pipeH: pipe(cr, p, false, s.variant); break;
        case TileKind::torch: torch(cr, p, s.variant); break;
        case TileKind::glow: glow(cr, p); break;
        case TileKind::bubbleMarker: bubbleMarker(cr, p, s.variant); break;
        case TileKind::pump: pump(cr, p, s.variant, s.sides); break;
        case TileKind::sky: skyField(cr, p, s.variant, s.sides != 0); break;
        case TileKind::none: break;
    }
}

// world counts from 0, as palettes does, while tileCodes is asked for world + 1; mixing up the two
// would draw one world's codes in the colours of another.
void atlas(cairo_t* cr, int world) {
    const Palette& p = palettes[world];
    for (const auto& [code, spec] : tileCodes(world + 1)) {
        // Codes start at 1 and cells at 0. Code 1 lands in the top left cell; code 34 gives t =
        // 33, which is column 1 of row 1, at 32,32.
        const int t = code - 1;
        cairo_save(cr);
        cairo_rectangle(cr, (t % 32) * T, (t / 32) * T, T, T);
        // The clip is set in sheet coordinates before the origin moves to the cell. The drawing
        // functions depend on it, as many of them paint past their 32 pixels; the restore below
        // removes clip and shift before the next cell.
        cairo_clip(cr);
        cairo_translate(cr, (t % 32) * T, (t / 32) * T);
        // A wall behind the castle's wall pieces and torches, so they sit on it.
        if (world == 1 && (spec.kind == TileKind::wide || spec.kind == TileKind::torch)) {
            // The code stands in for a variant, so the bricks differ from piece to piece; an odd
            // code also swaps the joints.
            backWall(cr, p, world, code);
        }
        drawSpec(cr, p, world, spec);
        cairo_restore(cr);
    }
}

}  // namespace

std::vector<Sheet> tileSheets() {
    std::vector<Sheet> out;
    // The order has to match palettes and the world numbers that the drawing functions test, since
    // w picks the name here and the world in atlas.
    const char* names[] = {"forestfalls", "creepycastle", "slimysewer", "bubblebarrage"};
    for (int w = 0; w < 4; ++w) {
        // The size is 32 columns by 8 rows of 32 pixels. w is captured by value because the
        // function runs after this loop has ended, when a reference to w would no longer be valid.
        out.push_back(
            {std::string("tiles_") + names[w], 1024, 256, [w](cairo_t* cr) { atlas(cr, w); }});
    }
    return out;
}

}  // namespace art
