// Menu frames: the back button, the generic button and the header panel.
// Buttons hold three cells side by side: resting, highlighted, disabled.
#include <cmath>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// Builds the list that menuSheets returns: a name, a pixel size and a function that paints the
// sheet on a cairo context. Both button sheets go through buttonCells, which calls button once per
// Look at offsets 0, w and 2 * w, so such a sheet has to be three cells wide (3 * 96 = 288). The
// back arrows are painted after the cells, so they lie on top of them.
enum Look { resting, lit, disabled };

void button(cairo_t* cr, double x, double w, double h, Look look) {
    const Rgb grey{0.72, 0.72, 0.74};
    const Rgb top = look == lit ? cream : look == disabled ? grey : mix(cream, sky, 0.5);
    const Rgb bottom = look == lit        ? honey
                       : look == disabled ? mix(grey, ink, 0.2)
                                          : mix(sky, ink, 0.25);
    const double m = 4;
    // Drop shadow, then the body with a glossy top band.
    roundedRect(cr, x + m + 2, m + 4, w - 2 * m - 2, h - 2 * m - 4, h / 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_fill(cr);
    // The shadow above has this same size but sits 2 right and 4 down, so it shows along the right
    // and bottom edges. With w and h at 96 the body spans 4 to 90 across and 4 to 88 down, the
    // shadow 6 to 92 and 8 to 92, both inside the cell.
    roundedRect(cr, x + m, m, w - 2 * m - 2, h - 2 * m - 4, h / 3);
    fillVertical(cr, m, h - m, top, bottom);
    outline(cr, look == disabled ? mix(ink, grey, 0.4) : ink, 4);
    roundedRect(cr, x + m + 6, m + 5, w - 2 * m - 14, (h - 2 * m) * 0.35, h / 5);
    cairo_set_source_rgba(cr, 1, 1, 1, look == lit ? 0.45 : 0.30);
    cairo_fill(cr);
}

// Points left: the tip lies s to the left of cx, the tail 0.9 * s to the right, and the head
// reaches 0.8 * s up and down.
void backArrow(cairo_t* cr, double cx, double cy, double s, Rgb colour) {
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.8);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.9, cy - s * 0.35);
    cairo_line_to(cr, cx + s * 0.9, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.35);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_fill(cr);
}

void buttonCells(cairo_t* cr, double w, double h) {
    button(cr, 0, w, h, resting);
    button(cr, w, w, h, lit);
    button(cr, 2 * w, w, h, disabled);
}

}  // namespace

std::vector<Sheet> menuSheets() {
    return {
        {"back_button", 288, 96,
         [](cairo_t* cr) {
             buttonCells(cr, 96, 96);
             backArrow(cr, 46, 46, 24, ink);
             backArrow(cr, 96 + 46, 46, 26, ink);
             backArrow(cr, 192 + 46, 46, 24, mix(ink, cream, 0.45));
         }},
        {"generic_button", 1152, 80, [](cairo_t* cr) { buttonCells(cr, 384, 80); }},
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
                 // The path keeps its stretched shape after the restore, while the pen is round
                 // again, so the outline has an even width.
                 cairo_restore(cr);
                 cairo_set_source_rgb(cr, cream.r, cream.g, cream.b);
                 cairo_fill_preserve(cr);
                 outline(cr, ink, 2);
             }
         }},
    };
}

}  // namespace art
