// Menu frames: the back button, the generic button and the header panel.
// Buttons hold two cells side by side: resting, then highlighted.
#include <cmath>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

const Rgb ink{0.16, 0.10, 0.22};
const Rgb cream{1.0, 0.96, 0.84};
const Rgb honey{1.0, 0.78, 0.30};
const Rgb leaf{0.45, 0.78, 0.35};
const Rgb sky{0.55, 0.80, 0.98};

void button(cairo_t* cr, double x, double w, double h, bool lit) {
    const double m = 4;
    // Drop shadow, then the body with a glossy top band.
    roundedRect(cr, x + m + 2, m + 4, w - 2 * m - 2, h - 2 * m - 4, h / 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_fill(cr);
    roundedRect(cr, x + m, m, w - 2 * m - 2, h - 2 * m - 4, h / 3);
    fillVertical(cr, m, h - m, lit ? cream : mix(cream, sky, 0.5), lit ? honey : mix(sky, ink, 0.25));
    outline(cr, ink, 4);
    roundedRect(cr, x + m + 6, m + 5, w - 2 * m - 14, (h - 2 * m) * 0.35, h / 5);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.45 : 0.30);
    cairo_fill(cr);
}

void backArrow(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.8);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.9, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_fill(cr);
}

void buttonPair(cairo_t* cr, double w, double h) {
    button(cr, 0, w, h, false);
    button(cr, w, w, h, true);
}

}  // namespace

std::vector<Sheet> menuSheets() {
    return {
        {"back_button", 192, 96,
         [](cairo_t* cr) {
             buttonPair(cr, 96, 96);
             backArrow(cr, 46, 46, 24);
             backArrow(cr, 96 + 46, 46, 26);
         }},
        {"generic_button", 768, 80, [](cairo_t* cr) { buttonPair(cr, 384, 80); }},
        {"header", 640, 96,
         [](cairo_t* cr) {
             roundedRect(cr, 6, 10, 628, 78, 30);
             cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
             cairo_fill(cr);
             roundedRect(cr, 4, 4, 628, 78, 30);
             fillVertical(cr, 4, 82, mix(leaf, cream, 0.35), mix(leaf, ink, 0.3));
             outline(cr, ink, 5);
             // A row of small eggs along the bottom edge.
             for (int i = 0; i < 9; ++i) {
                 cairo_save(cr);
                 cairo_translate(cr, 60 + i * 65, 76);
                 cairo_scale(cr, 1, 1.3);
                 cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
                 cairo_restore(cr);
                 cairo_set_source_rgb(cr, cream.r, cream.g, cream.b);
                 cairo_fill_preserve(cr);
                 outline(cr, ink, 2);
             }
         }},
    };
}

}  // namespace art
