/*
 * Gathers the sheet tables of the art areas into one list and supplies the path, fill and outline
 * helpers the drawings share. roundedRect, grassTuft and pointerArrow only build a path;
 * fillVertical paints it and keeps it, and outline strokes it and clears it, so the usual order is
 * path, fill, outline. A caller that fills without an outline has to clear the path itself.
 */
#include "tools/art/art_sheets.h"

#include <cmath>

namespace art {

void addSheets(std::vector<Sheet>& out, const std::vector<Sheet>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

const std::vector<Sheet>& sheets() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<Sheet> all = [] {
        std::vector<Sheet> s;
        addSheets(s, menuSheets());
        addSheets(s, sequenceSheets());
        addSheets(s, hudSheets());
        addSheets(s, playSheets());
        addSheets(s, frontendSheets());
        addSheets(s, optionsSheets());
        addSheets(s, tileSheets());
        addSheets(s, scenerySheets());
        addSheets(s, particleSheets());
        addSheets(s, itemSheets());
        return s;
    }();
    return all;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Beyond half the shorter side the corner arcs would overlap: on a box of 28 by 44 the limit
    // is 14.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void grassTuft(cairo_t* cr, double x, double y, double leftTip, double rightTip) {
    cairo_move_to(cr, x - 5, y);
    cairo_line_to(cr, x - 2, leftTip);
    cairo_line_to(cr, x, y - 3);
    cairo_line_to(cr, x + 3, rightTip);
    cairo_line_to(cr, x + 5, y);
    cairo_close_path(cr);
}

void pointerArrow(cairo_t* cr) {
    cairo_move_to(cr, 32, 32);
    cairo_line_to(cr, 32, 58);
    cairo_line_to(cr, 39, 51);
    cairo_line_to(cr, 45, 62);
    cairo_line_to(cr, 50, 59);
    cairo_line_to(cr, 44, 48);
    cairo_line_to(cr, 53, 47);
    cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, Rgb colour, double width) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// t = 0 gives a and t = 1 gives b; values outside that range are not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

}  // namespace art
