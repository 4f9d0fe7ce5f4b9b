// The sceneries behind and in front of each world's levels: a far picture
// that repeats across (sky, and the world's shapes in its middle band, kept
// soft so the playfield stands out), and a sparse layer of drifting motes that
// repeats both ways. Levels of any size show them on planes larger than the
// level (content/art/scenery/).
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// Paints two tiles for each of four worlds with cairo: an opaque 1024-square backdrop that joins
// its copies left and right, and a 512-square sheet of small motes that joins on four sides.
// scenerySheets() pairs names and sizes with callbacks, and the painting happens when a callback
// gets a cairo context. The world number ties the parts together: it selects the palette row,
// seeds the dice and picks the switch case. Shapes crossing an edge are drawn again one tile width
// away, so the cut part turns up on the opposite side.
struct Look {
    Rgb skyTop, skyMid, ground, shape, shapeDark, accent, mote;
};

// Indexed by world, in the same order as the switch cases and the names in scenerySheets(). The
// triples are matched to the fields of Look by position, so a colour inserted mid-struct would
// silently shift the later ones.
const Look looks[4] = {
    {{0.52, 0.80, 0.98},
     {0.80, 0.94, 0.92},
     {0.30, 0.52, 0.28},
     {0.46, 0.72, 0.44},
     {0.30, 0.54, 0.32},
     {0.45, 0.72, 1.0},
     {1.0, 0.95, 0.70}},
    {{0.10, 0.09, 0.22},
     {0.32, 0.24, 0.42},
     {0.16, 0.13, 0.24},
     {0.30, 0.27, 0.40},
     {0.22, 0.19, 0.31},
     {1.0, 0.62, 0.22},
     {1.0, 0.70, 0.35}},
    {{0.12, 0.18, 0.16},
     {0.22, 0.32, 0.26},
     {0.14, 0.20, 0.16},
     {0.28, 0.38, 0.32},
     {0.20, 0.28, 0.24},
     {0.55, 0.85, 0.25},
     {0.70, 1.0, 0.45}},
    {{0.36, 0.60, 0.98},
     {0.58, 0.76, 1.0},
     {0.74, 0.66, 0.96},
     {0.86, 0.92, 1.0},
     {0.80, 0.84, 1.0},
     {1.0, 0.62, 0.82},
     {1.0, 1.0, 1.0}},
};

// Replaces the current source, including a gradient, and leaves the path alone, so it can be
// called between building a path and filling it.
void rgba(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Adds a circle to the path without painting it. The new sub-path keeps cairo_arc from joining the
// circle by a line to the point where the previous shape ended.
void disc(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Draws a shape at x and once a width to either side, so the picture repeats
// without a seam.
template <typename Draw>
void wrapped(double width, Draw draw) {
    // With width 1024, a disc at 1010 of radius 30 spills to 1040; its copy at -14 covers 0 to 16,
    // which is the missing part. The callback may just extend the path, leaving one fill for the
    // three copies, or paint by itself.
    for (const double dx : {-width, 0.0, width}) {
        draw(dx);
    }
}

// Expects world 0 to 3, as looks is indexed without a check. The sky covers the whole tile first,
// then the case paints from far to near, since later shapes hide earlier ones.
void background(cairo_t* cr, int world) {
    const Look& k = looks[world];
    const double w = 1024, h = 1024;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, k.skyTop.r, k.skyTop.g, k.skyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, k.skyMid.r, k.skyMid.g, k.skyMid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, k.ground.r, k.ground.g, k.ground.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo holds its own reference to the source pattern, so ours can be dropped here.
    cairo_pattern_destroy(g);
    // The seed depends on the world alone: 31, 1008, 1985 and 2962. An extra dice() call in a case
    // shifts the values that later shapes get.
    Dice dice{31u + unsigned(world) * 977u};
    const double band = 600;  // the middle band's base line
    switch (world) {
        case 0: {
            // clouds, two rows of hills, round trees and a distant waterfall
            for (int i = 0; i < 7; ++i) {
                const double cx = dice() * w, cy = 120 + dice() * 260, r = 24 + dice() * 22;
                wrapped(w, [&](double dx) {
                    for (int p = 0; p < 4; ++p) {
                        disc(cr, cx + dx + p * r * 0.9, cy - (p % 2) * r * 0.4, r);
                    }
                });
                // The discs form one path and are filled once, so where puffs overlap the 0.7
                // opacity does not build up.
                rgba(cr, {1, 1, 1}, 0.7);
                cairo_fill(cr);
            }
            for (int row = 0; row < 2; ++row) {
                // The waves make 3 and 5 whole cycles across w, so the height at x = 0 equals that
                // at x = w. A fractional count would leave a step at the seam. Row 0 stays between
                // y 450 and 570, row 1 between 530 and 650.
                auto skyline = [&](double x) {
                    return band - 90 + row * 80 - 40 * std::sin(x * 2 * M_PI / w * 3 + row) -
                           20 * std::sin(x * 2 * M_PI / w * 5 + 1.3 * row);
                };
                cairo_move_to(cr, 0, h);
                // The step of 4 divides 1024, so the last point lands exactly on the right edge.
                for (double x = 0; x <= w; x += 4) {
                    cairo_line_to(cr, x, skyline(x));
                }
                cairo_line_to(cr, w, h);
                cairo_close_path(cr);
                rgba(cr, mix(k.shape, k.skyMid, row == 0 ? 0.5 : 0.15), 1);
                cairo_fill(cr);
                // The outline follows the hilltops only: the picture's sides
                // meet its next copy without a line.
                for (double x = -4; x <= w + 4; x += 4) {
                    // The fill emptied the path, so the first line_to acts as a move_to. Starting
                    // at -4 and ending at w + 4 puts the line's ends outside the picture.
                    cairo_line_to(cr, x, skyline(x));
                }
                rgba(cr, ink, 0.25);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 12; ++i) {
                const double x = i * w / 12 + dice() * 30, base = band + 40 + dice() * 30,
                             r = 22 + dice() * 16;
                // Trunk and crown differ in colour, so painting happens inside the callback. With
                // r = 30 the trunk starts 30 above base and the crown spans 72 to 12 above it,
                // hiding the trunk's top.
                wrapped(w, [&](double dx) {
                    cairo_rectangle(cr, x + dx - 4, base - r, 8, r + 10);
                    rgba(cr, {0.40, 0.30, 0.20}, 0.8);
                    cairo_fill(cr);
                    disc(cr, x + dx, base - r * 1.4, r);
                    rgba(cr, k.shapeDark, 0.9);
                    cairo_fill_preserve(cr);
                    rgba(cr, ink, 0.3);
                    cairo_set_line_width(cr, 2.5);
                    cairo_stroke(cr);
                });
            }
            break;
        }
        case 1: {
            // stars, a moon, and towers with lit windows
            for (int i = 0; i < 120; ++i) {
                disc(cr, dice() * w, dice() * 480, 0.8 + dice() * 1.8);
                rgba(cr, {1, 1, 0.9}, 0.4 + dice() * 0.5);
                cairo_fill(cr);
            }
            // The moon needs no wrapped copies: even its halo, of radius 90, ends at x = 870.
            disc(cr, 780, 200, 60);
            rgba(cr, cream, 0.9);
            cairo_fill(cr);
            disc(cr, 780, 200, 90);
            rgba(cr, cream, 0.12);
            cairo_fill(cr);
            for (int i = 0; i < 6; ++i) {
                const double x = i * w / 6 + dice() * 40, tw = 80 + dice() * 50,
                             top = band - 160 - dice() * 140;
                wrapped(w, [&](double dx) {
                    cairo_rectangle(cr, x + dx, top, tw, h - top);
                    for (int b = 0; b < 3; ++b) {
                        // Battlements. With tw = 90 they start at 4, 34 and 64 and are 20 wide,
                        // leaving gaps of 10.
                        cairo_rectangle(cr, x + dx + b * tw / 3 + 4, top - 18, tw / 3 - 10, 18);
                    }
                    rgba(cr, k.shape, 1);
                    cairo_fill_preserve(cr);
                    rgba(cr, ink, 0.4);
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                    for (int win = 0; win < 3; ++win) {
                        const double wy = top + 40 + win * 70;
                        cairo_rectangle(cr, x + dx + tw / 2 - 7, wy, 14, 22);
                        rgba(cr, k.accent, 0.75);
                        cairo_fill(cr);
                    }
                });
            }
            // Painted after the towers, this opaque strip from y = 660 down hides their feet.
            cairo_rectangle(cr, 0, band + 60, w, h - band - 60);
            rgba(cr, k.shapeDark, 1);
            cairo_fill(cr);
            break;
        }
        case 2: {
            // a vaulted tunnel: arches, big pipes across, and a glow of slime
            for (int i = 0; i < 4; ++i) {
                // Centres lie at 128, 384, 640 and 896. With half of the 14-wide stroke an arch
                // reaches 117 to either side, so the outer ones stay within 11 and 1013 and need
                // no copies.
                const double x = i * 256 + 128;
                cairo_new_path(cr);
                // With y pointing down, the angles from pi to 2 pi run over the top, from the left
                // foot to the right one.
                cairo_arc(cr, x, band - 40, 110, M_PI, 2 * M_PI);
                cairo_line_to(cr, x + 110, h);
                cairo_line_to(cr, x - 110, h);
                cairo_close_path(cr);
                rgba(cr, mix(k.skyTop, ink, 0.3), 1);
                cairo_fill_preserve(cr);
                rgba(cr, k.shape, 1);
                cairo_set_line_width(cr, 14);
                cairo_stroke(cr);
            }
            for (int row = 0; row < 8; ++row) {
                for (int c = 0; c < 16; ++c) {
                    // Bricks of 62 by 30 in cells of 64 by 32 leave joints 2 wide.
                    cairo_rectangle(cr, c * 64 + (row % 2) * 32, 60 + row * 32, 62, 30);
                }
            }
            rgba(cr, k.shapeDark, 0.35);
            cairo_fill(cr);
            for (const double y : {140.0, 330.0}) {
                cairo_rectangle(cr, 0, y, w, 34);
                rgba(cr, {0.55, 0.38, 0.24}, 0.85);
                cairo_fill(cr);
                for (int j = 0; j < 4; ++j) {
                    // Collars are 44 high on a pipe of 34, so they stand out 5 above and below.
                    // Four steps of 256 fill the width, keeping their spacing even across the
                    // seam.
                    cairo_rectangle(cr, j * 256 + 100, y - 5, 22, 44);
                }
                rgba(cr, {0.42, 0.28, 0.18}, 0.9);
                cairo_fill(cr);
            }
            // The glow starts fully transparent at y = 680, so its upper edge does not show, and
            // thickens to 0.45 at the bottom.
            cairo_pattern_t* glow = cairo_pattern_create_linear(0, band + 80, 0, h);
            cairo_pattern_add_color_stop_rgba(glow, 0, k.accent.r, k.accent.g, k.accent.b, 0.0);
            cairo_pattern_add_color_stop_rgba(glow, 1, k.accent.r, k.accent.g, k.accent.b, 0.45);
            cairo_rectangle(cr, 0, band + 80, w, h - band - 80);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
            cairo_pattern_destroy(glow);
            break;
        }
        default: {
            // clouds in layers and big soft bubbles
            for (int row = 0; row < 3; ++row) {
                const double y = band - 200 + row * 120;
                for (int i = 0; i < 9; ++i) {
                    const double cx = i * w / 9 + dice() * 40, r = 30 + dice() * 30;
                    wrapped(w, [&](double dx) {
                        disc(cr, cx + dx, y + dice() * 20, r);
                        disc(cr, cx + dx + r, y + 10, r * 0.8);
                    });
                }
                // One fill per row keeps overlapping puffs even; the opacity climbs from 0.30 to
                // 0.42 and 0.54 for the lower rows.
                rgba(cr, k.shape, 0.30 + row * 0.12);
                cairo_fill(cr);
            }
            for (int i = 0; i < 14; ++i) {
                const double cx = dice() * w, cy = 80 + dice() * 800, r = 14 + dice() * 40;
                wrapped(w, [&](double dx) {
                    disc(cr, cx + dx, cy, r);
                    rgba(cr, {1, 1, 1}, 0.18);
                    cairo_fill_preserve(cr);
                    rgba(cr, mix(k.skyTop, cream, 0.4), 0.8);
                    cairo_set_line_width(cr, 2.5);
                    cairo_stroke(cr);
                    // The highlight sits up and to the left. Its far edge is about 0.68 r from the
                    // centre, so it stays inside the bubble.
                    disc(cr, cx + dx - r * 0.35, cy - r * 0.35, r * 0.18);
                    rgba(cr, {1, 1, 1}, 0.8);
                    cairo_fill(cr);
                });
            }
            break;
        }
    }
}

// Motes over the level: leaves and light, embers, drips and bubbles. Drawn
// in white-ish tints at low strength; the plane drifts them.
void motes(cairo_t* cr, int world) {
    // No backdrop is painted here, just the motes. As in background(), world must be 0 to 3.
    const Look& k = looks[world];
    const double s = 512;
    Dice dice{7u + unsigned(world) * 131u};
    for (int i = 0; i < 26; ++i) {
        // Half a turn is enough for the angle, because an ellipse looks the same after turning by
        // pi.
        const double x = dice() * s, y = dice() * s, r = 2 + dice() * 5, a = dice() * M_PI;
        // Nine copies, because this tile repeats both ways: a mote over a corner has to show up at
        // the other three corners too.
        for (const double dx : {-s, 0.0, s}) {
            for (const double dy : {-s, 0.0, s}) {
                cairo_save(cr);
                cairo_translate(cr, x + dx, y + dy);
                cairo_rotate(cr, a);
                switch (world) {
                    case 0:  // a leaf or a speck of light
                        if (i % 2) {
                            // The scale applies before the rotation, so the disc is stretched
                            // along the leaf's own axis: r = 5 gives a leaf 20 long and 10 wide,
                            // turned by a.
                            cairo_scale(cr, 2.0, 1.0);
                            disc(cr, 0, 0, r);
                            // This branch leaves through continue, which goes on to the next dy,
                            // so it must undo the save itself.
                            cairo_restore(cr);
                            rgba(cr, {0.55, 0.82, 0.35}, 0.55);
                            cairo_fill(cr);
                            continue;
                        }
                        disc(cr, 0, 0, r * 0.6);
                        break;
                    case 1:  // an ember
                        disc(cr, 0, 0, r * 0.45);
                        break;
                    case 2:  // a drip
                        cairo_scale(cr, 0.7, 1.3);
                        disc(cr, 0, 0, r * 0.6);
                        break;
                    default:  // a small bubble
                        disc(cr, 0, 0, r);
                        // Path points are fixed when added and survive the restore, so the bubble
                        // stays in place for the fill and stroke below.
                        cairo_restore(cr);
                        rgba(cr, {1, 1, 1}, 0.25);
                        cairo_fill_preserve(cr);
                        rgba(cr, {1, 1, 1}, 0.7);
                        cairo_set_line_width(cr, 1.5);
                        cairo_stroke(cr);
                        continue;
                }
                cairo_restore(cr);
                rgba(cr, k.mote, 0.6);
                cairo_fill(cr);
            }
        }
    }
}

}  // namespace

// Returns eight sheets, back then front for each world. The sizes given here must agree with the
// 1024 and 512 written into background() and motes(), which do not receive them.
std::vector<Sheet> scenerySheets() {
    std::vector<Sheet> out;
    const char* names[] = {"forestfalls", "creepycastle", "slimysewer", "bubblebarrage"};
    for (int w = 0; w < 4; ++w) {
        out.push_back({std::string("scenery_") + names[w] + "_back", 1024, 1024,
                       [w](cairo_t* cr) { background(cr, w); }});
        out.push_back({std::string("scenery_") + names[w] + "_front", 512, 512,
                       [w](cairo_t* cr) { motes(cr, w); }});
    }
    return out;
}

}  // namespace art
