// The particle textures: soft white shapes that the effects tint (a glow, a
// puff of dust, a drop, a star, a leaf, a bubble, a ring, an ice shard).
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// Paints eight small textures, one function per shape, which particleSheets lists by name. This
// constant sets just the sheet size: the shapes use fixed coordinates around (32, 32), so changing
// it alone would not scale them. The soft shapes are gradients painted over the whole sheet, while
// the others are paths filled in white, stroked, or both. Outlines and ridges are partly
// transparent.
constexpr double S = 64;

// Fades from solid white at the centre to 0.85 at the fraction hard of the radius, then to nothing
// at r. Cairo carries the last colour on beyond the outer circle, so painting the whole sheet adds
// nothing out there.
void radial(cairo_t* cr, double r, double hard) {
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, hard, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the source, so this gives up just the one from the
    // create call.
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr) {
    radial(cr, 30, 0.15);
}

void puff(cairo_t* cr) {
    // three soft lobes, a little lumpy like dust
    for (const auto& [x, y, r] :
         {std::tuple{26.0, 34.0, 16.0}, {38.0, 30.0, 15.0}, {32.0, 40.0, 13.0}}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
}

void drop(cairo_t* cr) {
    cairo_move_to(cr, 32, 8);
    cairo_curve_to(cr, 40, 24, 48, 34, 48, 42);
    cairo_curve_to(cr, 48, 52, 40, 58, 32, 58);
    cairo_curve_to(cr, 24, 58, 16, 52, 16, 42);
    cairo_curve_to(cr, 16, 34, 24, 24, 32, 8);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill_preserve(cr);
    // Stroked over the kept path, so the translucent ink mixes with the white already there on the
    // inner half of the line.
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 26, 42, 4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void star(cairo_t* cr) {
    radial(cr, 22, 0.1);
    // The first cairo_line_to below then acts as a move. A leftover point would add a stray edge
    // to the star.
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart from the top, alternate between radius 28 and 11. The glow
        // of radius 22 beneath shows in the notches between the points.
        const double a = -M_PI / 2 + k * M_PI / 5, r = k % 2 ? 11 : 28;
        cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.4);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void leafShape(cairo_t* cr) {
    cairo_move_to(cr, 10, 32);
    cairo_curve_to(cr, 20, 10, 44, 10, 56, 32);
    cairo_curve_to(cr, 44, 54, 20, 54, 10, 32);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.4);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The midrib stops 4 short of the left tip and 6 short of the right one.
    cairo_move_to(cr, 14, 32);
    cairo_line_to(cr, 50, 32);
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void bubble(cairo_t* cr) {
    cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
    // A faint fill under a nearly solid rim keeps the inside see-through.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, 22, 22, 6, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
}

void ring(cairo_t* cr) {
    cairo_arc(cr, 32, 32, 24, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 6);
    // Stroked without a fill, so the middle stays empty: a width of 6 on radius 24 covers 21 to
    // 27.
    cairo_stroke(cr);
}

void shard(cairo_t* cr) {
    cairo_move_to(cr, 32, 4);
    cairo_line_to(cr, 44, 30);
    cairo_line_to(cr, 32, 60);
    cairo_line_to(cr, 20, 30);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill_preserve(cr);
    // The edge and the ridge carry a blue of their own instead of ink.
    cairo_set_source_rgba(cr, 0.3, 0.55, 0.9, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 10);
    cairo_line_to(cr, 32, 52);
    cairo_set_source_rgba(cr, 0.6, 0.8, 1.0, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Sheet> particleSheets() {
    // The painters capture nothing, so plain functions serve as the sheets' callbacks.
    return {
        {"particle_glow", int(S), int(S), glow},      {"particle_puff", int(S), int(S), puff},
        {"particle_drop", int(S), int(S), drop},      {"particle_star", int(S), int(S), star},
        {"particle_leaf", int(S), int(S), leafShape}, {"particle_bubble", int(S), int(S), bubble},
        {"particle_ring", int(S), int(S), ring},      {"particle_shard", int(S), int(S), shard},
    };
}

}  // namespace art
