// The pointer, the HUD buttons (two cells: resting, pressed), the number
// badge's disc and the egg counter's icon (upright, tipped left, tipped right).
#include <array>
#include <cmath>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

void setRgb(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void disc(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom) {
    // The shadow goes down first so that the disc covers most of it. It reaches r + 2 to the right
    // and r + 3 down, so callers leave that room: the badge's disc, centred on 15 with radius 13,
    // casts its shadow to 30 and 31 in a 32-pixel sheet.
    cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillVertical(cr, cy - r, cy + r, top, bottom);
    outline(cr, ink, 3);
}

// A round button in a 64-pixel cell; pressed it sits lower and darker.
template <typename Icon>
void roundButton(cairo_t* cr, double x, bool pressed, Icon icon) {
    const double dy = pressed ? 2 : 0;
    // The centre sits at 31, not 32, to make room for the shadow below: it ends at 60 when resting
    // and at 62 when pressed, still inside the 64-pixel cell.
    disc(cr, x + 32, 31 + dy, 26, pressed ? honey : cream,
         pressed ? mix(honey, ink, 0.3) : mix(sky, ink, 0.2));
    // The icon gets the same shifted centre, so the picture sinks together with the disc.
    icon(x + 32, 31 + dy);
}

// The outline is given round (0, 0), from -24 at the top to 26 at the bottom, and placed by the
// translation and rotation. The tilt is in radians, and a positive one leans right because y grows
// downwards. Save and restore keep one egg's transform from adding to the next one's.
void egg(cairo_t* cr, double cx, double cy, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, 0, -24);
    cairo_curve_to(cr, 15, -24, 19, 4, 19, 9);
    cairo_curve_to(cr, 19, 21, 10, 26, 0, 26);
    cairo_curve_to(cr, -10, 26, -19, 21, -19, 9);
    cairo_curve_to(cr, -19, 4, -15, -24, 0, -24);
    cairo_close_path(cr);
    fillVertical(cr, -24, 26, cream, mix(honey, cream, 0.4));
    outline(cr, ink, 3);
    // Two spots and a shine.
    for (const auto& [sx, sy, r] : {std::array<double, 3>{-6, 4, 4}, {7, 12, 3}}) {
        cairo_arc(cr, sx, sy, r, 0, 2 * M_PI);
        setRgb(cr, leaf);
        cairo_fill(cr);
    }
    cairo_arc(cr, -7, -10, 4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

std::vector<Sheet> hudSheets() {
    return {
        // The quad is centred on the pointer, so the tip sits in the middle.
        {"menucursor", 64, 64,
         [](cairo_t* cr) {
             pointerArrow(cr);
             fillVertical(cr, 32, 62, cream, honey);
             cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
             outline(cr, ink, 3);
         }},
        {"text_bg", 32, 32,
         [](cairo_t* cr) { disc(cr, 15, 15, 13, berry, mix(berry, ink, 0.45)); }},
        {"return_to_pemo", 128, 64,
         [](cairo_t* cr) {
             for (int pressed = 0; pressed < 2; ++pressed) {
                 // A target: where the view goes back to.
                 roundButton(cr, 64 * pressed, pressed != 0, [&](double cx, double cy) {
                     cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
                     outline(cr, ink, 4);
                     cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
                     setRgb(cr, berry);
                     // Keeps the circle as the current path, so the outline below can stroke it.
                     cairo_fill_preserve(cr);
                     outline(cr, ink, 2);
                     // Four ticks at right angles, from the ring at radius 13 out to 20. Each move
                     // starts its own piece of path, so one outline call strokes them all.
                     for (int i = 0; i < 4; ++i) {
                         const double a = i * M_PI / 2;
                         cairo_move_to(cr, cx + 13 * std::cos(a), cy + 13 * std::sin(a));
                         cairo_line_to(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
                     }
                     outline(cr, ink, 4);
                 });
             }
         }},
        {"pause_button", 128, 64,
         [](cairo_t* cr) {
             for (int pressed = 0; pressed < 2; ++pressed) {
                 roundButton(cr, 64 * pressed, pressed != 0, [&](double cx, double cy) {
                     // The left edges of two bars 7 wide: with cx at 32 they cover 23 to 30 and 35
                     // to 42.
                     for (double bx : {cx - 9, cx + 3}) {
                         roundedRect(cr, bx, cy - 12, 7, 24, 2);
                         setRgb(cr, ink);
                         cairo_fill(cr);
                     }
                 });
             }
         }},
        {"eggcounter", 192, 64,
         [](cairo_t* cr) {
             const double tilts[] = {0, -0.2, 0.2};
             for (int i = 0; i < 3; ++i) {
                 // The egg spans -24 to 26, so at height 34 it fills 10 to 60 of the cell when
                 // upright.
                 egg(cr, 64 * i + 32, 34, tilts[i]);
             }
         }},
    };
}

}  // namespace art
