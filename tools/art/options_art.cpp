// The options and controls menus' pictures: the value marks at the end of an
// option row (on, volume steps, effect levels), the key button and the mouse
// and joypad that the controls tabs explain.
#include <cmath>
#include <string>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// Paints the pictures that optionsSheets lists, each by a function that takes a cairo context and
// works out its shapes from the width and height it is given. The row marks share one idea: a
// count says how many bars or sparkles are lit, and the rest are drawn pale. Shapes are laid from
// back to front (shadow, body, gloss, details), so the order of calls decides what covers what.
// The sizes passed to the painters repeat the sizes in the sheet entries, and the two have to
// change together.
enum Look { resting, lit, greyed };

// Besides the greyed key this is the base tone of the joypad's shell and sticks, so a change here
// shows there too.
const Rgb grey{0.70, 0.70, 0.72};

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A green tick drawn over a dark stroke, the partner of the "off" cross.
void tickMark(cairo_t* cr, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, s * 0.22, s * 0.52);
    cairo_line_to(cr, s * 0.42, s * 0.74);
    cairo_line_to(cr, s * 0.80, s * 0.26);
    cairo_set_line_width(cr, s * 0.22);
    setColour(cr, ink);
    // Keeps the path so that the thinner green stroke runs along the same line. The ink is left
    // showing by (0.22 - 0.12) / 2 of s on each side, about 2 pixels at 44.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.12);
    setColour(cr, leaf);
    cairo_stroke(cr);
}

// Four bars rising left to right; the first `filled` are lit.
void volumeBars(cairo_t* cr, double w, double h, int filled) {
    const int bars = 4;
    // What is left after the 4-pixel margins and the gaps, shared between the bars: at a width of
    // 76 that is (76 - 8 - 12) / 4 = 14, which puts the bars at 4, 22, 40 and 58.
    const double gap = 4, bw = (w - 8 - gap * (bars - 1)) / bars;
    for (int i = 0; i < bars; ++i) {
        // At a height of 44 the first bar is 36 * 0.5125 = 18.45 tall and the last the full 36,
        // all standing on y = 40.
        const double bh = (h - 8) * (0.35 + 0.65 * (i + 1) / bars);
        const double x = 4 + i * (bw + gap), y = h - 4 - bh;
        roundedRect(cr, x, y, bw, bh, 3);
        if (i < filled) {
            fillVertical(cr, y, y + bh, mix(honey, cream, 0.4), mix(honey, berry, 0.35));
        } else {
            setColour(cr, cream, 0.55);
            // The path has to survive both branches, because the outline after them strokes it.
            cairo_fill_preserve(cr);
        }
        outline(cr, ink, 2.5);
    }
}

// Three sparkles, the first `filled` lit: low, medium and high effects.
void sparkles(cairo_t* cr, double w, double h, int filled) {
    for (int i = 0; i < 3; ++i) {
        const double cx = w * (0.2 + 0.3 * i), cy = h / 2, r = h * 0.36;
        for (int k = 0; k < 8; ++k) {
            // Starts at the top and goes round in eighths of a turn. Even steps reach the full
            // radius and odd ones 0.38 of it, which gives four long points: up, right, down and
            // left.
            const double a = -M_PI / 2 + k * M_PI / 4, d = (k % 2 ? 0.38 : 1.0) * r;
            cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        }
        cairo_close_path(cr);
        if (i < filled) {
            fillVertical(cr, cy - r, cy + r, cream, sky);
        } else {
            setColour(cr, grey, 0.6);
            cairo_fill_preserve(cr);
        }
        outline(cr, ink, 2.5);
    }
}

// A key cap in one of three looks, at x.
void keyCap(cairo_t* cr, double x, double w, double h, Look look) {
    const Rgb top = look == lit ? cream : look == greyed ? grey : mix(cream, sky, 0.25);
    const Rgb bottom = look == lit      ? honey
                       : look == greyed ? mix(grey, ink, 0.25)
                                        : mix(sky, ink, 0.1);
    roundedRect(cr, x + 4, 5, w - 6, h - 6, 9);
    setColour(cr, ink, 0.35);
    cairo_fill(cr);
    // With a 128 by 44 cell the cap spans 2 to 124 and 2 to 39, and its shadow 4 to 126 and 5 to
    // 43, so neither reaches the next cap on the sheet.
    roundedRect(cr, x + 2, 2, w - 6, h - 7, 9);
    fillVertical(cr, 2, h - 5, top, bottom);
    outline(cr, look == greyed ? mix(ink, grey, 0.4) : ink, 3);
    roundedRect(cr, x + 8, 6, w - 18, (h - 10) * 0.3, 5);
    setColour(cr, Rgb{1, 1, 1}, look == lit ? 0.45 : 0.3);
    cairo_fill(cr);
}

void mouse(cairo_t* cr, double w, double h) {
    const double x = 20, y = 16, bw = w - 40, bh = h - 28;
    roundedRect(cr, x + 4, y + 6, bw, bh, bw / 2);
    setColour(cr, ink, 0.3);
    cairo_fill(cr);
    roundedRect(cr, x, y, bw, bh, bw / 2);
    fillVertical(cr, y, y + bh, cream, mix(sky, ink, 0.15));
    outline(cr, ink, 4);
    // The two buttons, the wheel between them, and the cable.
    cairo_move_to(cr, x + bw / 2, y);
    // Both dividing lines go into one path and are stroked before the wheel, which then covers the
    // middle of the upright one. At 160 by 220 the cross line lies at y = 88.96, below the rounded
    // top that ends at 76, so it meets straight sides.
    cairo_line_to(cr, x + bw / 2, y + bh * 0.38);
    cairo_move_to(cr, x, y + bh * 0.38);
    cairo_line_to(cr, x + bw, y + bh * 0.38);
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, x + bw / 2 - 9, y + bh * 0.1, 18, bh * 0.2, 9);
    fillVertical(cr, y, y + bh * 0.3, honey, mix(honey, berry, 0.3));
    outline(cr, ink, 3);
    cairo_move_to(cr, x + bw / 2, y);
    // The cable runs off the top edge of the sheet at y = 0.
    cairo_curve_to(cr, x + bw / 2, y - 10, x + bw / 2 + 20, y - 6, x + bw / 2 + 24, 0);
    setColour(cr, ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void joypad(cairo_t* cr, double w, double h) {
    const double x = 10, y = 30, bw = w - 20, bh = h - 50;
    // The body with two grips.
    cairo_new_path(cr);
    roundedRect(cr, x, y, bw, bh * 0.7, bh * 0.3);
    // Without a new sub-path cairo would join the body to the grip with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + bw * 0.2, y + bh * 0.62, bh * 0.38, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + bw * 0.8, y + bh * 0.62, bh * 0.38, 0, 2 * M_PI);
    // The body and grips overlap, and so do the two bars of the direction pad below. An even-odd
    // rule would leave those overlaps unfilled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, y, y + bh, mix(grey, cream, 0.5), mix(grey, ink, 0.3));
    outline(cr, ink, 4);
    // Shoulder buttons.
    for (const double sx : {x + bw * 0.08, x + bw * 0.72}) {
        roundedRect(cr, sx, y - 18, bw * 0.2, 20, 8);
        fillVertical(cr, y - 18, y + 2, cream, honey);
        outline(cr, ink, 3);
    }
    // The direction pad and the left stick.
    const double dx = x + bw * 0.2, dy = y + bh * 0.32, a = 12;
    cairo_rectangle(cr, dx - a, dy - 3 * a, 2 * a, 6 * a);
    cairo_rectangle(cr, dx - 3 * a, dy - a, 6 * a, 2 * a);
    setColour(cr, ink);
    cairo_fill(cr);
    cairo_arc(cr, x + bw * 0.38, y + bh * 0.62, 18, 0, 2 * M_PI);
    fillVertical(cr, y, y + bh, mix(ink, grey, 0.5), ink);
    outline(cr, ink, 2);
    // Four face buttons and the right stick.
    const Rgb faces[4] = {leaf, berry, sky, honey};
    const double fx = x + bw * 0.8, fy = y + bh * 0.32;
    // Below, right, left, above, in the order of the colours in faces.
    const double off[4][2] = {{0, 22}, {22, 0}, {-22, 0}, {0, -22}};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, fx + off[i][0], fy + off[i][1], 10, 0, 2 * M_PI);
        // One gradient spans the whole group (22 + 10 = 32 either way), so the upper button comes
        // out lighter than the lower one.
        fillVertical(cr, fy - 32, fy + 32, mix(faces[i], cream, 0.4), faces[i]);
        outline(cr, ink, 2.5);
    }
    cairo_arc(cr, x + bw * 0.62, y + bh * 0.62, 18, 0, 2 * M_PI);
    fillVertical(cr, y, y + bh, mix(ink, grey, 0.5), ink);
    outline(cr, ink, 2);
    // Back and start in the middle.
    for (const double cx : {x + bw * 0.43, x + bw * 0.57}) {
        roundedRect(cr, cx - 10, y + bh * 0.28, 20, 10, 5);
        setColour(cr, cream);
        cairo_fill_preserve(cr);
        outline(cr, ink, 2);
    }
}

}  // namespace

std::vector<Sheet> optionsSheets() {
    std::vector<Sheet> s = {
        {"on", 44, 44, [](cairo_t* cr) { tickMark(cr, 44); }},
        {"low", 76, 44, [](cairo_t* cr) { sparkles(cr, 76, 44, 1); }},
        {"medium", 76, 44, [](cairo_t* cr) { sparkles(cr, 76, 44, 2); }},
        {"high", 76, 44, [](cairo_t* cr) { sparkles(cr, 76, 44, 3); }},
        {"key_button", 384, 44,
         [](cairo_t* cr) {
             keyCap(cr, 0, 128, 44, resting);
             keyCap(cr, 128, 128, 44, lit);
             keyCap(cr, 256, 128, 44, greyed);
         }},
        {"mouse", 160, 220, [](cairo_t* cr) { mouse(cr, 160, 220); }},
        {"joypad", 320, 200, [](cairo_t* cr) { joypad(cr, 320, 200); }},
    };
    // Starts at 1, so the names run from percent_25 to percent_100 and none is made for zero.
    for (int n = 1; n <= 4; ++n) {
        s.push_back({"percent_" + std::to_string(25 * n), 76, 44,
                     [n](cairo_t* cr) { volumeBars(cr, 76, 44, n); }});
    }
    return s;
}

}  // namespace art
