// The level screen's controls: the item buttons (one sheet per item, in five
// looks), the selection ring round the chosen button, the READY panel, and the
// path preview images the pointer shows.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

const Rgb white{1, 1, 1};
const Rgb grey{0.66, 0.66, 0.70};
const Rgb ice{0.62, 0.88, 1.0};
const Rgb danger{0.92, 0.30, 0.30};

// Starts a fresh sub-path, because cairo_arc would otherwise draw a line from the current point to
// the circle. This also lets several circles share one path, as the ghost's eyes do.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Leaves the path in place so that line() can stroke the same shape. Where no stroke follows, the
// caller has to drop the path with cairo_new_path.
void fill(cairo_t* cr, Rgb c, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
    cairo_fill_preserve(cr);
}

// Strokes and clears the path, so it comes last for a shape. The width, cap and join it sets stay
// in the context afterwards.
void line(cairo_t* cr, Rgb c, double w, double a = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The current path in colour over an ink edge 3 pixels wider.
void inkedLine(cairo_t* cr, Rgb c) {
    // The ink goes under the colour at width 7 against 4, which leaves 1.5 pixels showing on each
    // side. The first stroke has to preserve the path for the second.
    cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    line(cr, c, 4);
}

// The picture of each item, drawn round (0, 0) within a radius of about 18.
void icon(cairo_t* cr, int item) {
    // The case numbers are positions in itemNames(), so the two must keep the same order. Position
    // 8 has no case of its own and lands in the default, as would any item added after it without
    // a new case.
    switch (item) {
        case 0:  // look: a spyglass
            circle(cr, -4, -4, 11);
            fill(cr, {0.75, 0.92, 1.0});
            line(cr, ink, 3);
            // The handle starts about 11.3 from the lens centre at (-4, -4), just at the rim of
            // radius 11.
            cairo_move_to(cr, 4, 4);
            cairo_line_to(cr, 15, 15);
            inkedLine(cr, {0.70, 0.45, 0.25});
            cairo_new_sub_path(cr);
            cairo_arc(cr, -4, -4, 7, 1.1 * M_PI, 1.5 * M_PI);
            line(cr, white, 2.5);
            break;
        case 1:  // bubble suit
            circle(cr, 0, 0, 16);
            fill(cr, {0.80, 0.95, 1.0}, 0.7);
            line(cr, {0.30, 0.55, 0.90}, 3);
            circle(cr, -6, -6, 4);
            fill(cr, white);
            // fill() kept the shine's circle, which would otherwise still be the current path when
            // icon() returns.
            cairo_new_path(cr);
            break;
        case 2:  // crate creator
            roundedRect(cr, -14, -14, 28, 28, 3);
            fill(cr, {0.80, 0.56, 0.30});
            line(cr, ink, 3);
            cairo_move_to(cr, -10, -10);
            cairo_line_to(cr, 10, 10);
            cairo_move_to(cr, 10, -10);
            cairo_line_to(cr, -10, 10);
            line(cr, {0.50, 0.32, 0.16}, 3);
            break;
        case 3:  // brick switch
            roundedRect(cr, -8, -16, 16, 32, 3);
            fill(cr, {0.90, 0.40, 0.32});
            line(cr, ink, 2.5);
            // Two arrows built as one path and stroked together: the upper one points right at
            // height -4, the lower one left at height 6.
            cairo_move_to(cr, -17, -4);
            cairo_line_to(cr, 17, -4);
            cairo_move_to(cr, 12, -9);
            cairo_line_to(cr, 17, -4);
            cairo_line_to(cr, 12, 1);
            cairo_move_to(cr, 17, 6);
            cairo_line_to(cr, -17, 6);
            cairo_move_to(cr, -12, 1);
            cairo_line_to(cr, -17, 6);
            cairo_line_to(cr, -12, 11);
            line(cr, ink, 2.5);
            break;
        case 4:  // bridge builder
            // Planks 10 wide every 12 pixels, starting at -17, -5 and 7, so the row ends at 17 and
            // matches the span of the rope above.
            for (int k = 0; k < 3; ++k) {
                roundedRect(cr, -17 + k * 12, -4, 10, 10, 2);
                fill(cr, {0.78, 0.55, 0.30});
                line(cr, ink, 2.2);
            }
            cairo_move_to(cr, -17, -10);
            cairo_curve_to(cr, -6, -4, 6, -4, 17, -10);
            line(cr, {0.55, 0.38, 0.22}, 2.5);
            break;
        case 5:  // teleport: a swirl
            cairo_new_path(cr);
            // With an empty path the first cairo_line_to acts as a move, so the swirl starts at
            // (2, 0). The radius grows by 1 per radian over two and a half turns, ending near
            // 17.6, within the icon's radius of about 18.
            for (double a = 0; a < 5 * M_PI; a += 0.15) {
                const double r = 2 + a * 1.0;
                cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
            }
            line(cr, {0.60, 0.45, 0.95}, 4);
            circle(cr, 0, 0, 3);
            fill(cr, white);
            cairo_new_path(cr);
            break;
        case 6:  // freeze gun: a snowflake
            // Three lines through the centre, 60 degrees apart, make the six arms. They are built
            // twice because line() clears the path: ink 6 wide first, then ice 3 wide on top.
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3;
                cairo_move_to(cr, -16 * std::cos(a), -16 * std::sin(a));
                cairo_line_to(cr, 16 * std::cos(a), 16 * std::sin(a));
            }
            line(cr, ink, 6);
            for (int k = 0; k < 3; ++k) {
                const double a = k * M_PI / 3;
                cairo_move_to(cr, -16 * std::cos(a), -16 * std::sin(a));
                cairo_line_to(cr, 16 * std::cos(a), 16 * std::sin(a));
            }
            line(cr, ice, 3);
            break;
        case 7:  // ghost trap: a little ghost
            cairo_move_to(cr, -12, 14);
            cairo_line_to(cr, -12, -2);
            cairo_arc(cr, 0, -2, 12, M_PI, 2 * M_PI);
            cairo_line_to(cr, 12, 14);
            // The ragged hem, from right to left: (8, 9), (4, 14), (0, 9), (-4, 14), (-8, 9), and
            // finally (-12, 14), where the outline began.
            for (int k = 0; k < 3; ++k) {
                cairo_line_to(cr, 8 - k * 8, 9);
                cairo_line_to(cr, 4 - k * 8, 14);
            }
            cairo_close_path(cr);
            fill(cr, {0.92, 0.96, 1.0});
            line(cr, ink, 2.5);
            circle(cr, -4, -3, 2.2);
            circle(cr, 4, -3, 2.2);
            fill(cr, ink);
            cairo_new_path(cr);
            break;
        default:  // sucker: a nozzle breathing in
            roundedRect(cr, -16, -6, 18, 12, 4);
            fill(cr, {0.42, 0.74, 0.36});
            line(cr, ink, 2.5);
            for (int k = 0; k < 3; ++k) {
                // Without a new sub-path a straight line would join the end of each arc to the
                // start of the next.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 4, 0, 5 + k * 5, -0.4 * M_PI, 0.4 * M_PI);
            }
            line(cr, {0.42, 0.74, 0.36}, 2.5);
            break;
    }
}

// A round button with its icon: 0 ready, 1 unavailable (elsewhere), 2 locked,
// 3 lit (just used), 4 refused.
void button(cairo_t* cr, int item, int look) {
    cairo_save(cr);
    // Moves the origin to the middle of this look's cell, x = 288 for look 4. The restore at the
    // end undoes it, so the next look starts from the sheet's corner again.
    cairo_translate(cr, look * 64 + 32, 32);
    // Looks 1 and 2 share the grey disc and the faded icon; the padlock is what tells them apart.
    const Rgb top = look == 3   ? cream
                    : look == 4 ? mix(danger, white, 0.4)
                    : look == 0 ? mix(sky, white, 0.5)
                                : grey;
    const Rgb bottom = look == 3   ? honey
                       : look == 4 ? danger
                       : look == 0 ? mix(sky, ink, 0.2)
                                   : mix(grey, ink, 0.3);
    circle(cr, 1, 3, 28);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    circle(cr, 0, 0, 28);
    fillVertical(cr, -28, 28, top, bottom);
    line(cr, ink, 3);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 22, 1.05 * M_PI, 1.6 * M_PI);
    line(cr, white, 3, 0.6);
    // The icon is drawn into a group and then painted as one picture. Fading each shape separately
    // would let the overlapping parts show through one another. The group also restores the
    // drawing state that icon() changes, such as the line width.
    cairo_push_group(cr);
    icon(cr, item);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, look == 1 || look == 2 ? 0.45 : 1.0);
    // Drawn after the faded icon is painted, so the padlock keeps its full strength over it.
    if (look == 2) {  // a padlock
        roundedRect(cr, 6, 4, 18, 15, 3);
        fill(cr, honey);
        line(cr, ink, 2.2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 15, 4, 6, M_PI, 2 * M_PI);
        line(cr, ink, 2.5);
    }
    cairo_restore(cr);
}

// The selection ring: 0 chosen, 1 pointed at, 2 chosen and pressed, 3 none.
void selection(cairo_t* cr) {
    // The sheet has four cells of 96 pixels; stopping at three leaves the last one transparent for
    // the "none" state.
    for (int cell = 0; cell < 3; ++cell) {
        const double cx = cell * 96 + 48, cy = 48;
        const Rgb c = cell == 1 ? white : honey;
        // The glow is at its strongest up to radius 28, the size of the button's disc, and fades
        // to nothing at 46, 2 pixels short of the cell's edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 28, cx, cy, 46);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, cell == 2 ? 0.9 : 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        circle(cr, cx, cy, 46);
        cairo_fill(cr);
        // The context holds its own reference to the pattern while it is the source, so this
        // releases the one from the create call.
        cairo_pattern_destroy(g);
        circle(cr, cx, cy, 34);
        line(cr, c, cell == 1 ? 3 : 5, 0.95);
    }
}

void ready(cairo_t* cr) {
    // The shadow ends at exactly 500 by 132, the size of the sheet, so moving or growing the panel
    // means changing the sheet's size in itemSheets() too.
    roundedRect(cr, 12, 16, 488, 116, 40);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 6, 8, 488, 116, 40);
    fillVertical(cr, 8, 124, mix(leaf, white, 0.3), mix(leaf, ink, 0.25));
    line(cr, ink, 5);
    roundedRect(cr, 24, 18, 452, 36, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

// Path previews, 64 pixels square like the hero: where he will stand (or not).
void preview(cairo_t* cr, int kind, bool bubble) {
    const Rgb ok = bubble ? ice : cream;
    roundedRect(cr, 6, 6, 52, 52, 14);
    // Dashes of 7 with gaps of 5. line() uses round caps, which add 1.75 to each end at width 3.5,
    // so the visible gaps are about 1.5.
    const double dash[] = {7, 5};
    cairo_set_dash(cr, dash, 2, 0);
    line(cr, kind == 1 ? danger : ok, 3.5, 0.9);
    // The dash pattern stays in the context after the stroke; without this reset the mark drawn
    // below would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    switch (kind) {
        case 0:  // a path: a check
            cairo_move_to(cr, 20, 33);
            cairo_line_to(cr, 29, 42);
            cairo_line_to(cr, 45, 23);
            inkedLine(cr, bubble ? ice : leaf);
            break;
        case 1:  // none: a cross
            cairo_move_to(cr, 22, 22);
            cairo_line_to(cr, 42, 42);
            cairo_move_to(cr, 42, 22);
            cairo_line_to(cr, 22, 42);
            inkedLine(cr, danger);
            break;
        // Both falls share the arrow and differ in its colour; the frame turns red for kind 1
        // alone.
        case 2:  // a fall
        case 3:  // a fall into harm
            cairo_move_to(cr, 32, 16);
            cairo_line_to(cr, 32, 44);
            cairo_move_to(cr, 22, 35);
            cairo_line_to(cr, 32, 46);
            cairo_line_to(cr, 42, 35);
            inkedLine(cr, kind == 3 ? danger : honey);
            break;
        default:  // a turn
            cairo_new_sub_path(cr);
            // The arc runs clockwise over the top and stops near (42, 41), where the arrow head is
            // drawn.
            cairo_arc(cr, 32, 34, 12, 0.9 * M_PI, 2.2 * M_PI);
            inkedLine(cr, honey);
            cairo_move_to(cr, 40, 40);
            cairo_line_to(cr, 46, 42);
            cairo_line_to(cr, 47, 35);
            line(cr, honey, 3);
            break;
    }
}

void target(cairo_t* cr, bool bubble) {
    const Rgb c = bubble ? ice : honey;
    cairo_save(cr);
    cairo_translate(cr, 32, 52);
    // Squashes the circle into an ellipse 52 wide and 20.8 high, like a ring lying on the ground.
    // The scale is undone before stroking because the path keeps its shape but the pen would be
    // flattened too, giving a line of uneven width.
    cairo_scale(cr, 1.0, 0.4);
    circle(cr, 0, 0, 26);
    cairo_restore(cr);
    fill(cr, c, 0.35);
    line(cr, c, 3);
    cairo_move_to(cr, 32, 10);
    cairo_line_to(cr, 32, 38);
    cairo_move_to(cr, 23, 30);
    cairo_line_to(cr, 32, 40);
    cairo_line_to(cr, 41, 30);
    inkedLine(cr, c);
}

void grid(cairo_t* cr) {
    // The 2-pixel stroke is centred on the edge, so the inset of 1.5 keeps it between 0.5 and 31.5
    // of the 32-pixel cell.
    roundedRect(cr, 1.5, 1.5, 29, 29, 4);
    fill(cr, white, 0.18);
    line(cr, white, 2, 0.7);
}

// The level's pointer. Its quad is centred on the pointer, so the tip sits in
// the middle, in a ring that marks the spot pointed at.
void pointer(cairo_t* cr) {
    // The ring is built twice because line() clears the path; the ice line over the wider ink
    // leaves 1.25 pixels of edge on each side. The arrow follows, so it covers the ring where they
    // meet.
    circle(cr, 32, 32, 7);
    line(cr, ink, 5);
    circle(cr, 32, 32, 7);
    line(cr, ice, 2.5);
    pointerArrow(cr);
    fill(cr, white);
    line(cr, ink, 3);
}

// The item buttons' file names, in item bar order.
const std::vector<std::string>& itemNames() {
    static const std::vector<std::string> names = {"look",        "bubble",        "cratecreator",
                                                   "brickswitch", "bridgebuilder", "teleport",
                                                   "freezegun",   "ghosttrap",     "sucker"};
    return names;
}

}  // namespace

std::vector<Sheet> itemSheets() {
    std::vector<Sheet> out;
    for (int i = 0; i < int(itemNames().size()); ++i) {
        // The index is captured by value because the function is kept in the list and may run
        // after the loop variable is gone. The width of 320 is five looks of 64 pixels.
        out.push_back({"item_" + itemNames()[size_t(i)], 320, 64, [i](cairo_t* cr) {
                           for (int look = 0; look < 5; ++look) {
                               button(cr, i, look);
                           }
                       }});
    }
    out.push_back({"item_selection", 384, 96, selection});
    out.push_back({"ready_panel", 500, 132, ready});
    // A name's position here is the kind handed to preview(), so reordering the list would put the
    // wrong picture under a name.
    const char* walk[] = {"pathpreview", "pathpreview_nopath", "pathpreviewfall",
                          "pathpreviewfallhazard", "pathpreviewturn"};
    for (int k = 0; k < 5; ++k) {
        out.push_back({walk[k], 64, 64, [k](cairo_t* cr) { preview(cr, k, false); }});
    }
    // The bubble versions reuse kinds 0 and 1 with an ice-coloured frame; the cross of kind 1 and
    // its frame stay red, so that picture matches the walking one.
    out.push_back({"pathbubblepreview", 64, 64, [](cairo_t* cr) { preview(cr, 0, true); }});
    out.push_back({"pathbubblepreview_nopath", 64, 64, [](cairo_t* cr) { preview(cr, 1, true); }});
    out.push_back({"pathtarget", 64, 64, [](cairo_t* cr) { target(cr, false); }});
    out.push_back({"pathbubbletarget", 64, 64, [](cairo_t* cr) { target(cr, true); }});
    out.push_back({"gridpreview", 32, 32, grid});
    out.push_back({"pathcursor", 64, 64, pointer});
    return out;
}

}  // namespace art
