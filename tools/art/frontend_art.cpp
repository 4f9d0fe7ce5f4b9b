// The front-end menu's pictures: the panels, tabs and marks, the level buttons
// of every world, and the four world sceneries, each world in its own colours.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// The order is the column order of a button strip: levelButton casts its loop index 0, 1, 2
// straight to a Look, so reordering the names would swap the looks inside the drawn pictures.
enum Look { resting, lit, greyed };

// One world's colours. The string in world becomes part of the sheet names built in
// frontendSheets, such as menu_forestfalls, so changing it renames pictures.
struct Palette {
    const char* world;
    Rgb light, dark, accent, skyTop, skyBottom;
};

// The index is the world number 0 to 3. The rows of counts and the switch cases in scenery and
// underground follow the same order, so all of them have to move together.
const Palette palettes[4] = {
    {"forestfalls",
     {0.62, 0.86, 0.45},
     {0.20, 0.48, 0.22},
     {0.35, 0.68, 0.95},
     {0.55, 0.82, 0.98},
     {0.82, 0.95, 0.85}},
    {"creepycastle",
     {0.82, 0.68, 0.94},
     {0.42, 0.26, 0.58},
     {1.0, 0.62, 0.20},
     {0.16, 0.14, 0.30},
     {0.42, 0.30, 0.46}},
    {"slimysewer",
     {0.72, 0.86, 0.32},
     {0.26, 0.36, 0.22},
     {0.36, 0.62, 0.60},
     {0.18, 0.26, 0.22},
     {0.34, 0.44, 0.30}},
    {"bubblebarrage",
     {0.80, 0.92, 1.0},
     {0.36, 0.52, 0.84},
     {1.0, 0.60, 0.80},
     {0.50, 0.74, 1.0},
     {0.94, 0.86, 1.0}},
};

// Level counts by world: normal, hard, bonus.
const int counts[4][3] = {{12, 7, 3}, {12, 7, 2}, {12, 9, 2}, {12, 6, 0}};

const Rgb grey{0.70, 0.70, 0.72};

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The shadow is the body's shape moved 4 right and 8 down, painted first so that the body covers
// most of it. On an 800 by 420 sheet the body spans x 6 to 790 and y 6 to 408, and the shadow ends
// at 794 and 416, still inside the picture.
void panel(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    roundedRect(cr, 10, 14, w - 16, h - 18, 28);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    roundedRect(cr, 6, 6, w - 16, h - 18, 28);
    fillVertical(cr, 6, h - 12, top, bottom);
    outline(cr, ink, 5);
    roundedRect(cr, 22, 20, w - 48, h - 50, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// A rounded square button body in one of three looks, at x.
void squareBody(cairo_t* cr, double x, double w, double h, Look look, Rgb light, Rgb dark) {
    // Only a resting button shows the caller's light and dark; the lit and greyed looks replace
    // both with fixed colours. That is why tabCells can pass the same pair for its first two cells
    // and still get different pictures.
    const Rgb top = look == lit ? cream : look == greyed ? grey : light;
    const Rgb bottom = look == lit ? honey : look == greyed ? mix(grey, ink, 0.25) : dark;
    roundedRect(cr, x + 6, 8, w - 10, h - 10, 18);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    roundedRect(cr, x + 4, 4, w - 10, h - 10, 18);
    fillVertical(cr, 4, h - 6, top, bottom);
    outline(cr, look == greyed ? mix(ink, grey, 0.4) : ink, 4);
    // The gloss covers the top 32 percent of the body: on an 80 pixel cell that is 70 * 0.32 =
    // 22.4 pixels. The final fill also leaves the path empty for the next cell.
    roundedRect(cr, x + 12, 10, w - 26, (h - 10) * 0.32, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, look == lit ? 0.45 : 0.28);
    cairo_fill(cr);
}

// Draws the cells side by side at 0, w and 2w, so the sheet must be three cells wide:
// square_button is 240 by 80 for w = 80.
void cells(cairo_t* cr, double w, double h, Rgb light, Rgb dark) {
    squareBody(cr, 0, w, h, resting, light, dark);
    squareBody(cr, w, w, h, lit, light, dark);
    squareBody(cr, 2 * w, w, h, greyed, light, dark);
}

// The tabs: resting, pointed at, and the chosen one, which the menu shows as
// its disabled cell; it stands out brighter with a stronger outline, never grey
// like a button that cannot be used.
void tabCells(cairo_t* cr, double w, double h) {
    squareBody(cr, 0, w, h, resting, mix(cream, honey, 0.4), honey);
    squareBody(cr, w, w, h, lit, mix(cream, honey, 0.4), honey);
    squareBody(cr, 2 * w, w, h, resting, cream, mix(honey, cream, 0.3));
    // squareBody has used up its path by now, so the body's outline is built again to get the
    // stronger line. Its numbers must match the body rectangle in squareBody, or the two lines
    // drift apart.
    roundedRect(cr, 2 * w + 4, 4, w - 10, h - 10, 18);
    outline(cr, ink, 5);
    roundedRect(cr, 2 * w + 30, h - 14, w - 62, 5, 2.5);
    setColour(cr, mix(berry, honey, 0.3));
    cairo_fill(cr);
}

// The radius stops 4 short of the edge to leave room for the line: at s = 56 it is 24, and half of
// the 3.5 line reaches 25.75 of the 28 available. The arc expects an empty path, since cairo would
// otherwise draw a line to it from the current point.
void disc(cairo_t* cr, double s, Rgb fill) {
    cairo_arc(cr, s / 2, s / 2, s / 2 - 4, 0, 2 * M_PI);
    fillVertical(cr, 0, s, mix(fill, cream, 0.45), fill);
    outline(cr, ink, 3.5);
}

// All points and the line width are fractions of s, so one drawing serves every mark size. The
// round cap and join stay set on the context afterwards.
void tick(cairo_t* cr, double s, Rgb colour) {
    cairo_move_to(cr, s * 0.26, s * 0.52);
    cairo_line_to(cr, s * 0.44, s * 0.70);
    cairo_line_to(cr, s * 0.76, s * 0.32);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, colour);
    cairo_set_line_width(cr, s * 0.13);
    cairo_stroke(cr);
}

void padlock(cairo_t* cr, double s, Rgb body) {
    // Going from M_PI to 2 * M_PI passes over the top, because y grows downward. The shackle's
    // ends come down to s * 0.42, exactly the top edge of the body, which is painted afterwards
    // and covers the joint.
    cairo_arc(cr, s / 2, s * 0.42, s * 0.2, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.09);
    setColour(cr, ink);
    cairo_stroke(cr);
    roundedRect(cr, s * 0.22, s * 0.42, s * 0.56, s * 0.42, s * 0.08);
    fillVertical(cr, s * 0.42, s * 0.84, mix(body, cream, 0.4), body);
    outline(cr, ink, 3);
    cairo_arc(cr, s / 2, s * 0.6, s * 0.06, 0, 2 * M_PI);
    setColour(cr, ink);
    cairo_fill(cr);
}

void star(cairo_t* cr, double s, Rgb fill) {
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5, r = (k % 2 ? 0.2 : 0.44) * s;
        cairo_line_to(cr, s / 2 + r * std::cos(a), s / 2 + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillVertical(cr, 0, s, mix(fill, cream, 0.5), fill);
    outline(cr, ink, 3);
}

void pencil(cairo_t* cr, double s, Rgb body) {
    // The pencil is laid out upright round the origin with its tip downward, then turned by -45
    // degrees, which points the tip to the lower right. At s = 44 the tip lands near (33, 33). The
    // restore at the end keeps the turn away from later drawing.
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -M_PI / 4);
    cairo_rectangle(cr, -s * 0.1, -s * 0.36, s * 0.2, s * 0.52);
    setColour(cr, body);
    cairo_fill_preserve(cr);
    outline(cr, ink, 3);
    cairo_move_to(cr, -s * 0.1, s * 0.16);
    cairo_line_to(cr, 0, s * 0.36);
    cairo_line_to(cr, s * 0.1, s * 0.16);
    cairo_close_path(cr);
    setColour(cr, cream);
    cairo_fill_preserve(cr);
    outline(cr, ink, 3);
    cairo_restore(cr);
}

void cross(cairo_t* cr, double s, Rgb colour) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, s * 0.28, s * 0.28);
    cairo_line_to(cr, s * 0.72, s * 0.72);
    cairo_move_to(cr, s * 0.72, s * 0.28);
    cairo_line_to(cr, s * 0.28, s * 0.72);
    cairo_set_line_width(cr, s * 0.2);
    setColour(cr, ink);
    // The same path is stroked twice, so it has to be preserved here. The ink line is wider by
    // 0.09 * s, which leaves an ink edge of 0.045 * s on each side, about 2 pixels at s = 44.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.11);
    setColour(cr, colour);
    cairo_stroke(cr);
}

// A wildcard: a small playing card with a question mark.
void card(cairo_t* cr, double s, Rgb fill) {
    roundedRect(cr, s * 0.24, s * 0.14, s * 0.52, s * 0.72, s * 0.08);
    fillVertical(cr, 0, s, cream, fill);
    outline(cr, ink, 3);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, s * 0.45);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "?", &e);
    // Text is placed by its origin on the baseline, not by its box. Taking off x_bearing centres
    // the visible ink across, and half the ink height below the middle centres it upright. The
    // extents depend on font and size, so both are set before measuring.
    cairo_move_to(cr, s / 2 - e.width / 2 - e.x_bearing, s / 2 + e.height / 2);
    setColour(cr, ink);
    cairo_show_text(cr, "?");
}

// Picks the drawing by name. A kind that matches none of the names gets the cross, and the "off"
// sheets depend on that.
void mark(cairo_t* cr, double s, const std::string& kind, bool greyedOut) {
    const Rgb tint = greyedOut ? grey : honey;
    if (kind == "solved") {
        disc(cr, s, leaf);
        tick(cr, s, cream);
    } else if (kind == "locked") {
        padlock(cr, s, mix(grey, ink, 0.1));
    } else if (kind == "wildcard") {
        card(cr, s, berry);
    } else if (kind == "special") {
        disc(cr, s, mix(berry, ink, 0.2));
        padlock(cr, s, honey);
        // The star is laid out from the origin, so drawing it at 0.4 of the size puts it in the
        // top left corner: on a 72 pixel mark it fills a square of 28.8. It comes last to lie over
        // the disc and the padlock.
        star(cr, s * 0.4, honey);
    } else if (kind == "edit") {
        pencil(cr, s, tint);
    } else {
        cross(cr, s, greyedOut ? grey : berry);
    }
}

// Hard levels wear the world's accent, bonus levels gold with a star.
void levelButton(cairo_t* cr, const Palette& p, int used, int folder) {
    // folder is 0 for normal, 1 for hard and 2 for bonus, as in the folders table and the columns
    // of counts. Anything other than 1 or 2 takes the world's own colours.
    const Rgb light = folder == 1   ? mix(p.accent, cream, 0.35)
                      : folder == 2 ? mix(honey, cream, 0.4)
                                    : p.light;
    const Rgb dark = folder == 1   ? mix(p.accent, ink, 0.3)
                     : folder == 2 ? mix(honey, berry, 0.3)
                                   : p.dark;
    for (int c = 0; c < 3; ++c) {
        const Look look = Look(c);
        if (used) {
            squareBody(cr, c * 120, 120, 120, look, light, dark);
            if (folder == 2) {
                cairo_save(cr);
                // star knows no position, so the origin is moved into the cell; for the second
                // cell it goes to (128, 8). Without the save and restore the shifts would add up
                // from cell to cell.
                cairo_translate(cr, c * 120 + 8, 8);
                star(cr, 30, honey);
                cairo_restore(cr);
            }
        } else {
            // An empty slot is a socket pressed into the panel: a soft hollow
            // with its shade along the top edge.
            roundedRect(cr, c * 120 + 10, 10, 100, 100, 18);
            // fillVertical takes opaque colours only, so this gradient is made by hand to let the
            // panel behind show through. The look is not used for an empty slot, so its three
            // cells are alike.
            cairo_pattern_t* hollow = cairo_pattern_create_linear(0, 10, 0, 110);
            const Rgb deep = mix(cream, honey, 0.45), rim = mix(cream, honey, 0.15);
            cairo_pattern_add_color_stop_rgba(hollow, 0, deep.r, deep.g, deep.b, 0.55);
            cairo_pattern_add_color_stop_rgba(hollow, 1, rim.r, rim.g, rim.b, 0.35);
            cairo_set_source(cr, hollow);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(hollow);
            setColour(cr, mix(honey, ink, 0.35), 0.3);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            roundedRect(cr, c * 120 + 16, 13, 88, 8, 4);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
            cairo_fill(cr);
        }
    }
}

// The shape from the bottom of the picture up to a skyline, sampled every step pixels.
template <typename Skyline>
void groundPath(cairo_t* cr, int w, int h, int step, const Skyline& skyline) {
    // The bottom corners are added at h, which closes the shape into an area that can be filled.
    // The skyline is sampled at multiples of step from 0; a step that divides w, as 8 does for
    // 1024, puts the last sample right on the edge.
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += step) {
        cairo_line_to(cr, x, skyline(double(x)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

// The scenery picture's height, and how many of its last rows begin the
// picture below it.
constexpr int kSceneryHeight = 576;
// underground repeats scenery rows 528 to 575 as its own rows 0 to 47. Changing this number moves
// the ground line there as well, because that is derived from it.
constexpr int kSeamRows = 48;
constexpr int kUndergroundHeight = 1408;

// A see-through bubble with its rim, and a glint when glint is above 0.
void bubble(cairo_t* cr, const Palette& p, double cx, double cy, double r, double fill, double rim,
            double glint) {
    // The fill is white with fill as its opacity, and the path is kept so that the rim follows the
    // same circle. The glint sits up and to the left at 0.35 of the radius; passing 0 leaves it
    // out.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, fill);
    cairo_fill_preserve(cr);
    setColour(cr, mix(p.dark, cream, 0.3), rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (glint > 0) {
        cairo_arc(cr, cx - r * 0.35, cy - r * 0.35, r * 0.2, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, glint);
        cairo_fill(cr);
    }
}

// A shape drawn as in the levels: its path is stroked with a wide ink line,
// then filled over it, so only the outer half of the line shows round the
// whole silhouette (overlapping lobes keep no inner lines).
template <typename Path>
void inked(cairo_t* cr, double width, Path path, double y0, double y1, Rgb top, Rgb bottom) {
    // path is called twice because the stroke uses up the first path. It must therefore build the
    // same shape both times: a callback that drew random numbers would be filled differently from
    // how it was outlined.
    path();
    setColour(cr, ink);
    cairo_set_line_width(cr, width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    path();
    fillVertical(cr, y0, y1, top, bottom);
    // fillVertical keeps its path. Without this the next shape would be joined to the old one, and
    // would paint it again.
    cairo_new_path(cr);
}

// A leafy tree of the forest levels: a tapered trunk with a root flare and a
// crown of overlapping lobes, lit from the top left.
void leafyTree(cairo_t* cr, const Palette& p, Dice& dice, double x, double base, double size) {
    // base is the y of the ground and size roughly the height of the tree, since the crown reaches
    // up to about 1.05 * size. The trunk ends at 0.55 * size and is drawn first, so the crown
    // hides its cut top.
    const double trunkTop = base - size * 0.55;
    inked(
        cr, 2.5,
        [&] {
            cairo_move_to(cr, x - size * 0.09, base);
            cairo_curve_to(cr, x - size * 0.05, base - size * 0.1, x - size * 0.05,
                           trunkTop + size * 0.1, x - size * 0.04, trunkTop);
            cairo_line_to(cr, x + size * 0.04, trunkTop);
            cairo_curve_to(cr, x + size * 0.05, trunkTop + size * 0.1, x + size * 0.05,
                           base - size * 0.1, x + size * 0.09, base);
            cairo_close_path(cr);
        },
        trunkTop, base, {0.60, 0.42, 0.26}, {0.40, 0.27, 0.16});
    struct Lobe {
        double dx, dy, r;
    };
    std::vector<Lobe> lobes;
    for (int k = 0; k < 5; ++k) {
        // Five lobes sit on the upper half of an ellipse, from -180 to 0 degrees in steps of 45.
        // Offsets are relative to (x, base) and negative upward: with size 160 the middle lobe has
        // dx 0 and dy -0.78 * 160 = -124.8.
        const double a = -M_PI + k * M_PI / 4;
        lobes.push_back({std::cos(a) * size * 0.22, std::sin(a) * size * 0.16 - size * 0.62,
                         size * (0.17 + dice() * 0.06)});
    }
    // A larger lobe in the middle closes the gap that the ring of five leaves open.
    lobes.push_back({0, -size * 0.64, size * 0.24});
    const double top = base - size * 1.05, bottom = base - size * 0.4;
    inked(
        cr, 2.5,
        [&] {
            for (const Lobe& l : lobes) {
                // Starts a fresh subpath for each lobe, or cairo would connect the circles with
                // straight lines that show in the stroke.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + l.dx, base + l.dy, l.r, 0, 2 * M_PI);
            }
        },
        top, bottom, mix(p.light, cream, 0.15), p.dark);
    // Light on the upper lobes, and a few leaves picked out.
    for (const Lobe& l : lobes) {
        if (l.dy > -size * 0.6) {
            continue;
        }
        cairo_arc(cr, x + l.dx - l.r * 0.3, base + l.dy - l.r * 0.35, l.r * 0.45, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.22);
        cairo_fill(cr);
    }
    for (int k = 0; k < 4; ++k) {
        // Each leaf takes three numbers from the dice and each of the five ring lobes one, so a
        // tree uses 17. Changing that count alters everything drawn from the same dice afterwards,
        // such as the later trees and the flowers.
        const double lx = x + (dice() - 0.5) * size * 0.5, ly = base - size * (0.5 + dice() * 0.35);
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, dice() * M_PI);
        cairo_scale(cr, 1.0, 0.5);
        cairo_arc(cr, 0, 0, size * 0.035, 0, 2 * M_PI);
        // The points were already flattened when they were added to the path, so the scale can be
        // dropped before painting. The same trick elsewhere keeps outlines evenly thick on
        // squashed shapes.
        cairo_restore(cr);
        setColour(cr, mix(p.dark, ink, 0.3), 0.6);
        cairo_fill(cr);
    }
}

// Grass blades and flowers along a ground line, as on the levels' grass.
template <typename Ground>
void meadowEdge(cairo_t* cr, const Palette& p, Dice& dice, int w, Ground ground) {
    // Tufts stand 18 to 44 pixels apart.
    for (double x = 6; x < w; x += 18 + dice() * 26) {
        // Two pixels below the line, so that the roots are sunk in the grass and no gap shows on a
        // slope.
        const double y = ground(x) + 2;
        // Each tip is worked out in its own statement, so the left blade takes the earlier number
        // with any compiler; inside one argument list that order would be open.
        const double leftTip = y - 10 - dice() * 6;
        const double rightTip = y - 12 - dice() * 6;
        grassTuft(cr, x, y, leftTip, rightTip);
        setColour(cr, mix(p.dark, p.light, 0.4));
        cairo_fill_preserve(cr);
        outline(cr, ink, 1.5);
        if (dice() < 0.3) {
            const double fx = x + 9, fy = y - 9;
            const Rgb petals = dice() < 0.5 ? Rgb{0.95, 0.40, 0.45} : Rgb{1.0, 0.85, 0.35};
            // The petals sit 72 degrees apart, 3.5 from the middle. Neighbouring centres are about
            // 4.1 apart and each petal is 5.2 wide, so they overlap into one flower, and the honey
            // dot covers the middle.
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                cairo_new_sub_path(cr);
                cairo_arc(cr, fx + 3.5 * std::cos(a), fy + 3.5 * std::sin(a), 2.6, 0, 2 * M_PI);
            }
            setColour(cr, petals);
            cairo_fill_preserve(cr);
            outline(cr, ink, 1.2);
            cairo_arc(cr, fx, fy, 1.8, 0, 2 * M_PI);
            setColour(cr, honey);
            cairo_fill(cr);
        }
    }
}

// A world's scenery in one picture: its sky, its ground and its shapes.
void scenery(cairo_t* cr, int w, int h, int world) {
    // world indexes palettes directly and must be 0 to 3.
    const Palette& p = palettes[world];
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, p.skyTop, p.skyBottom);
    // The sky's rectangle is still the current path after fillVertical, and the first shape of the
    // world would be added to it.
    cairo_new_path(cr);
    // Seeded afresh on every call, from the world alone: 17, 118, 219 and 320. Two calls with the
    // same size thus draw the same picture, and underground relies on this to repeat the bottom
    // rows.
    Dice dice{17u + unsigned(world) * 101u};
    switch (world) {
        case 0: {  // hills, trees and a falling stream
            // Everything from here on is painted from back to front, so moving a block changes
            // what covers what.
            for (int i = 0; i < 6; ++i) {
                const double cx = dice() * w, cy = 60 + dice() * 160, r = 26 + dice() * 20;
                for (int k = 0; k < 3; ++k) {
                    cairo_arc(cr, cx + k * r, cy + (k % 2) * 8, r, 0, 2 * M_PI);
                    cairo_close_path(cr);
                }
                // The three circles of a cloud are filled in one go. Filling them one by one would
                // leave whiter patches where the see-through circles overlap.
                cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
                cairo_fill(cr);
            }
            // Two rows of hills, the far one paler.
            for (int row = 0; row < 2; ++row) {
                const double base = h * (0.58 + 0.06 * row), height = 60.0 - 18 * row;
                // The sine term moves the crest between 0.2 and 1.0 of height above base. With h =
                // 576 the far row runs between y 274 and 322, and the near row between about 327
                // and 360, so both stay visible.
                groundPath(cr, w, h, 8, [&](double x) {
                    return base -
                           height * (0.6 + 0.4 * std::sin(x * (0.008 + 0.004 * row) + row * 2.0));
                });
                setColour(cr, mix(p.light, p.skyBottom, row == 0 ? 0.55 : 0.3));
                cairo_fill(cr);
            }
            // A rocky cliff whose stream falls into a pool on the meadow at its foot.
            const double left = w * 0.66, right = w * 0.80, top = h * 0.22, ground = h * 0.72;
            // The meadow line is higher in the picture than the cliff's foot: with h = 576 the
            // foot is at 414.7 and the meadow at 403.2, give or take 6. The meadow, painted later,
            // therefore always hides the straight lower edge of cliff and stream.
            const double fallLeft = left + 26, fallRight = right - 22, meadow = h * 0.70;
            {
                cairo_move_to(cr, left - 30, ground);
                cairo_line_to(cr, left - 6, top + 40);
                cairo_line_to(cr, left + 14, top);
                cairo_line_to(cr, right - 10, top - 8);
                cairo_line_to(cr, right + 22, top + 30);
                cairo_line_to(cr, right + 40, ground);
                cairo_close_path(cr);
                fillVertical(cr, top, ground, {0.62, 0.56, 0.50}, {0.42, 0.36, 0.32});
                outline(cr, ink, 3);
                // The stream pours over a rounded lip, as the levels' falls do,
                // with wavering streaks of foam down its face.
                auto fall = [&] {
                    cairo_move_to(cr, fallLeft, ground);
                    cairo_line_to(cr, fallLeft, top + 12);
                    // The curve peaks at three quarters of the way to its control points: from top
                    // + 12 towards top - 4 this is 16 * 0.75 = 12 up, so the lip of the stream
                    // ends exactly at top.
                    cairo_curve_to(cr, fallLeft, top - 4, fallRight, top - 4, fallRight, top + 12);
                    cairo_line_to(cr, fallRight, ground);
                    cairo_close_path(cr);
                };
                inked(cr, 1.5, fall, top, ground, mix(p.accent, cream, 0.45), p.accent);
                for (int k = 0; k < 6; ++k) {
                    const double x0 = fallLeft + 7 + k * (fallRight - fallLeft - 14) / 5;
                    // The remainders stagger the streaks: they begin 14, 24 or 34 below the top
                    // and end 14, 26 or 38 above the ground. Each one starts with a move_to, so a
                    // single stroke after the loop paints all six at one opacity.
                    const double y0 = top + 14 + 10 * (k % 3), y1 = ground - 14 - 12 * ((k + 1) % 3);
                    cairo_move_to(cr, x0, y0);
                    for (double y = y0; y <= y1; y += 6) {
                        cairo_line_to(cr, x0 + 1.6 * std::sin(y * 0.09 + k), y);
                    }
                }
                cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
                cairo_set_line_width(cr, 2.5);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
                cairo_move_to(cr, fallLeft + 4, top + 8);
                cairo_curve_to(cr, fallLeft + 10, top + 1, fallRight - 10, top + 1, fallRight - 4,
                               top + 8);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
                cairo_set_line_width(cr, 4);
                cairo_stroke(cr);
            }
            // The meadow the trees stand on, its edge tufted with grass and flowers.
            auto meadowLine = [&](double x) { return meadow + 6 * std::sin(x * 0.015); };
            // The same meadowLine shapes the ground here and places the tufts below, which keeps
            // the grass on the edge that was drawn.
            groundPath(cr, w, h, 8, meadowLine);
            fillVertical(cr, meadow - 8, h, p.light, mix(p.light, p.dark, 0.5));
            outline(cr, ink, 3);
            {
                cairo_save(cr);
                cairo_translate(cr, (fallLeft + fallRight) / 2, meadow + 4);
                // Squashes the circle into a pool seen from the side: the radius of about 105
                // becomes a height of about 29 on either side of the centre. It is painted over
                // the meadow, so it seems to lie in it.
                cairo_scale(cr, 1.0, 0.28);
                cairo_arc(cr, 0, 0, (fallRight - fallLeft) * 1.1, 0, 2 * M_PI);
                cairo_restore(cr);
                fillVertical(cr, meadow - 10, meadow + 20, mix(p.accent, cream, 0.3), p.accent);
                outline(cr, ink, 3);
                for (int k = 0; k < 4; ++k) {
                    // Four puffs of foam spread over the width of the stream, every other one 6
                    // higher, hide the line where the falling water meets the pool.
                    cairo_arc(cr, fallLeft + 6 + k * (fallRight - fallLeft - 12) / 3,
                              meadow - 2 - 6 * (k % 2), 10, 0, 2 * M_PI);
                    cairo_close_path(cr);
                }
                cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
                cairo_fill(cr);
            }
            for (int i = 0; i < 9; ++i) {
                const double x = 40 + i * w / 9.0 + dice() * 40, base = h * 0.72,
                             th = 120 + dice() * 80;
                // x and th have already been drawn when a tree is skipped, but the numbers
                // leafyTree would use have not. Widening this gap therefore changes the shapes of
                // the trees after it. At w = 1024 it spans about 636 to 859.
                if (x > left - 40 && x < right + 40) {
                    continue;  // the stream's pool stands here
                }
                // The foot is at h * 0.72 + 4, about 419 for h = 576, which is below the meadow's
                // edge, so the trunks stand in the grass and not on its rim.
                leafyTree(cr, p, dice, x, base + 4, th);
            }
            // meadowEdge cannot leave out a stretch, so over the pool the ground is reported at
            // twice the height of the picture. The tufts there are still drawn, but out of sight,
            // and they use up their random numbers as usual.
            meadowEdge(cr, p, dice, w, [&](double x) {
                return x > left - 20 && x < right + 30 ? h * 2.0 : meadowLine(x);
            });
            break;
        }
        case 1: {  // battlements and torches under a night sky
            const Rgb stoneLight{0.74, 0.72, 0.78}, stoneDark{0.34, 0.32, 0.42};
            for (int i = 0; i < 40; ++i) {
                cairo_arc(cr, dice() * w, dice() * h * 0.5, 1.5 + dice() * 2, 0, 2 * M_PI);
                cairo_set_source_rgba(cr, 1, 1, 0.9, 0.8);
                cairo_fill(cr);
            }
            cairo_arc(cr, w * 0.82, h * 0.18, 50, 0, 2 * M_PI);
            setColour(cr, cream);
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                // Towers start every 222.6 pixels at w = 1024 and are 150 wide, from -30 to 1010,
                // so sky shows between them. Their tops alternate between 0.32 and 0.42 of the
                // height.
                const double x = i * w / 4.6 - 30, tw = 150, top = h * (0.32 + 0.1 * (i % 2));
                cairo_rectangle(cr, x, top, tw, h - top);
                for (int b = 0; b < 4; ++b) {
                    // The merlons join the tower's path, so one gradient runs through both. Four
                    // of them, 26 wide and 40 apart, end at 146 of the tower's 150.
                    cairo_rectangle(cr, x + b * 40, top - 24, 26, 24);
                }
                fillVertical(cr, top - 24, h, stoneLight, stoneDark);
                outline(cr, ink, 3);
                // Courses of stone, offset row by row, as on the castle's walls.
                cairo_save(cr);
                cairo_rectangle(cr, x, top, tw, h - top);
                // Keeps the courses and joints inside the tower, as the last joints would run past
                // its foot. A clip can only be narrowed, so the restore after the stroke is what
                // lifts it again.
                cairo_clip(cr);
                for (int row = 0; top + 30 + row * 26 < h; ++row) {
                    const double y = top + 30 + row * 26;
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + tw, y);
                    // Joints are 48 apart, and odd rows begin 24 further on, half a stone.
                    for (double bx = x + (row % 2) * 24; bx < x + tw; bx += 48) {
                        cairo_move_to(cr, bx, y);
                        cairo_line_to(cr, bx, y + 26);
                    }
                }
                setColour(cr, stoneDark, 0.55);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                cairo_restore(cr);
                // An arched window lit from within.
                roundedRect(cr, x + tw / 2 - 14, top + 150, 28, 44, 14);
                fillVertical(cr, top + 150, top + 194, honey, p.accent);
                outline(cr, ink, 2.5);
                cairo_arc(cr, x + tw / 2, top + 90, 14, 0, 2 * M_PI);
                fillVertical(cr, top + 70, top + 110, honey, p.accent);
                // fillVertical has painted the flame already; this fill is needed to empty the
                // path, so that the halo's larger circle does not include the flame's.
                cairo_fill(cr);
                cairo_arc(cr, x + tw / 2, top + 90, 40, 0, 2 * M_PI);
                setColour(cr, p.accent, 0.18);
                cairo_fill(cr);
            }
            break;
        }
        case 2: {  // sewer brickwork, pipes and a river of slime
            // Brick courses on the tunnel wall, as behind the sewer's levels.
            for (int row = 0; row * 24 < h; ++row) {
                const double y = row * 24;
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, w, y);
                // Bricks are 56 by 24, with odd rows moved by half a brick. All lines gather in
                // one path and are stroked once, so crossings do not get darker.
                for (double x = (row % 2) * 28; x < w; x += 56) {
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x, y + 24);
                }
            }
            setColour(cr, mix(p.skyTop, ink, 0.45), 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Copper pipes coming down the wall, with their collars.
            for (int i = 0; i < 4; ++i) {
                const double x = 90 + i * w / 4 + dice() * 60;
                // The pipe starts above the picture, which keeps the outline of its upper end out
                // of view. The lower end, at h - 10, is covered later by the slime.
                auto pipe = [&] { cairo_rectangle(cr, x - 11, -10, 22, h); };
                inked(cr, 1.5, pipe, 0, h, {0.86, 0.52, 0.28}, {0.62, 0.34, 0.18});
                cairo_rectangle(cr, x - 6, -10, 4, h);
                cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.35);
                cairo_fill(cr);
                // Collars stop at 0.75 of the height because the slime's surface begins just below
                // that.
                for (double y = 60 + dice() * 60; y < h * 0.75; y += 110) {
                    roundedRect(cr, x - 15, y, 30, 12, 3);
                    fillVertical(cr, y, y + 12, {0.90, 0.60, 0.34}, {0.56, 0.30, 0.16});
                    outline(cr, ink, 2);
                }
            }
            // Pipes across, with flanges, bolts and a drip of slime here and there.
            for (int i = 0; i < 5; ++i) {
                // The five pipes lie 64.5 apart at h = 576, from 70 to 328, and are painted after
                // the upright ones, so they pass in front of them.
                const double y = 70 + i * (h * 0.56) / 5;
                auto pipe = [&] { cairo_rectangle(cr, -10, y, w + 20, 28); };
                inked(cr, 1.5, pipe, y, y + 28, mix(p.accent, cream, 0.35), mix(p.accent, ink, 0.2));
                cairo_rectangle(cr, -10, y + 5, w + 20, 4);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
                cairo_fill(cr);
                for (int r = 0; r < 4; ++r) {
                    const double fx = dice() * w;
                    roundedRect(cr, fx, y - 5, 16, 38, 3);
                    fillVertical(cr, y - 5, y + 33, mix(p.accent, cream, 0.2), mix(p.accent, ink, 0.4));
                    outline(cr, ink, 2);
                    for (const double by : {y + 1.0, y + 27.0}) {
                        cairo_arc(cr, fx + 8, by, 2, 0, 2 * M_PI);
                        setColour(cr, ink, 0.7);
                        cairo_fill(cr);
                    }
                }
                const double dx = dice() * w, len = 10 + dice() * 16;
                cairo_move_to(cr, dx - 5, y + 26);
                // The drip begins 2 pixels inside the pipe, so no gap shows. Its lowest point is
                // three quarters of the way to the control points: with len = 10 it reaches y +
                // 35.
                cairo_curve_to(cr, dx - 5, y + 28 + len, dx + 5, y + 28 + len, dx + 5, y + 26);
                cairo_close_path(cr);
                setColour(cr, p.light);
                cairo_fill_preserve(cr);
                outline(cr, ink, 1.5);
            }
            {
                // The slime glows: the air over the river is lit, so that a
                // text standing there reads in the same dark ink as on the slime.
                cairo_pattern_t* glow = cairo_pattern_create_linear(0, h * 0.6, 0, h * 0.8);
                // The glow is clear at 0.6 of the height and nearly solid at 0.8. It goes over the
                // wall and the pipes but under the slime, whose surface lies around 0.78 and so
                // hides the lower edge of the lit band.
                cairo_pattern_add_color_stop_rgba(glow, 0, p.light.r, p.light.g, p.light.b, 0);
                cairo_pattern_add_color_stop_rgba(glow, 1, p.light.r, p.light.g, p.light.b, 0.9);
                cairo_rectangle(cr, 0, h * 0.6, w, h * 0.2);
                cairo_set_source(cr, glow);
                cairo_fill(cr);
                cairo_pattern_destroy(glow);
            }
            groundPath(cr, w, h, 10, [&](double x) { return h * 0.78 + 12 * std::sin(x * 0.02); });
            fillVertical(cr, h * 0.75, h, p.light, p.dark);
            outline(cr, ink, 3);
            // Bubbles rising from the slime.
            for (int i = 0; i < 14; ++i) {
                // The bubbles keep to 0.82 to 0.96 of the height, below the lowest dip of the
                // surface at about 0.80.
                const double bx = dice() * w, by = h * (0.82 + dice() * 0.14), r = 3 + dice() * 6;
                cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
                setColour(cr, mix(p.light, cream, 0.5), 0.8);
                cairo_fill_preserve(cr);
                outline(cr, mix(p.dark, ink, 0.3), 1.5);
            }
            break;
        }
        default: {  // cloud banks, a candy-rock island and bubbles drifting in the sky
            // Far clouds, pale, then the near bank along the bottom, puffed and
            // outlined like the clouds the levels stand on.
            for (int row = 0; row < 2; ++row) {
                const double base = h * (0.70 + 0.14 * row), r0 = 40.0 + 14 * row;
                std::vector<std::pair<double, double>> puffs;
                // The step is 1.1 to 1.6 radii, less than the 2 at which circles would part, so
                // the bank has no holes. Starting at -30 and running past w carries it over both
                // edges.
                for (double x = -30; x < w + 60; x += r0 * (1.1 + dice() * 0.5)) {
                    // The puffs are stored before drawing because inked calls bank twice; random
                    // numbers drawn inside bank would give the fill other puffs than the outline.
                    puffs.push_back({x, base - dice() * r0 * 0.6});
                }
                auto bank = [&] {
                    for (const auto& [x, y] : puffs) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, x, y, r0, 0, 2 * M_PI);
                    }
                    // Fills the body of the bank below the puffs, reaching 60 beyond each side so
                    // that its upright edges stay out of the picture.
                    cairo_rectangle(cr, -60, base, w + 120, h);
                };
                inked(cr, row == 0 ? 1.0 : 2.0, bank, base - r0 * 1.6, h,
                      row == 0 ? mix(cream, p.skyBottom, 0.5) : Rgb{1.0, 1.0, 1.0},
                      row == 0 ? p.skyBottom : mix(p.skyBottom, p.dark, 0.25));
            }
            // A floating island of pink candy rock with a cloud cushion on top.
            {
                const double ix = w * 0.72, iy = h * 0.38;
                // Two mirrored curves hang from a flat top 240 wide and meet 130 below it.
                auto rock = [&] {
                    cairo_move_to(cr, ix - 120, iy);
                    cairo_curve_to(cr, ix - 100, iy + 70, ix - 30, iy + 120, ix, iy + 130);
                    cairo_curve_to(cr, ix + 30, iy + 120, ix + 100, iy + 70, ix + 120, iy);
                    cairo_close_path(cr);
                };
                inked(cr, 1.5, rock, iy, iy + 130, mix(p.accent, cream, 0.3), mix(p.accent, ink, 0.25));
                for (int k = 0; k < 6; ++k) {
                    cairo_arc(cr, ix - 70 + dice() * 140, iy + 20 + dice() * 60, 3 + dice() * 4, 0,
                              2 * M_PI);
                    setColour(cr, mix(p.accent, cream, 0.65), 0.9);
                    cairo_fill(cr);
                }
                // Six circles, 42 apart with a radius of 26, overlap into one cushion. They are
                // drawn after the rock to hide its flat top edge.
                auto cushion = [&] {
                    for (int k = 0; k < 6; ++k) {
                        cairo_new_sub_path(cr);
                        cairo_arc(cr, ix - 105 + k * 42, iy - 4 - (k % 2) * 8, 26, 0, 2 * M_PI);
                    }
                };
                inked(cr, 1.5, cushion, iy - 40, iy + 20, {1.0, 1.0, 1.0}, mix(cream, p.skyBottom, 0.6));
            }
            for (int i = 0; i < 18; ++i) {
                const double cx = dice() * w, cy = dice() * h * 0.7, r = 10 + dice() * 36;
                bubble(cr, p, cx, cy, r, 0.25, 0.8, 0.8);
            }
            break;
        }
    }
}

// What the camera flies down through into a level: the scenery's last rows,
// so that the two pictures meet without a seam, then the world's ground,
// darkening to black where the level fades in.
void underground(cairo_t* cr, int w, int h, int world) {
    const Palette& p = palettes[world];
    cairo_save(cr);
    // Only the seam rows may be painted here, although scenery draws a full picture. The clip is
    // set before the origin moves, so it stays at the top of this sheet.
    cairo_rectangle(cr, 0, 0, w, kSeamRows);
    cairo_clip(cr);
    // Moves the scenery up by 528, so its row 528 lands on row 0. The width has to equal that of
    // the scenery sheet, as the shapes are placed by fractions of it.
    cairo_translate(cr, 0, kSeamRows - kSceneryHeight);
    scenery(cr, w, kSceneryHeight, world);
    cairo_restore(cr);
    // The restore brings back line caps, clip and origin but not the path, which cairo keeps
    // outside its saved state, so anything scenery left there is dropped by hand.
    cairo_new_path(cr);
    Dice dice{29u + unsigned(world) * 53u};
    // The ground line lies at 28.8, give or take 7, so between 21.8 and 35.8. This is inside the
    // 48 shared rows: the scenery shows above the line and the ground begins below it.
    const double edge = kSeamRows * 0.6;
    auto surface = [&](double x) { return edge + 7 * std::sin(x * 0.013 + world); };
    switch (world) {
        case 0: {  // soil with stones, roots and a few buried eggs
            groundPath(cr, w, h, 8, surface);
            fillVertical(cr, edge, h, {0.56, 0.38, 0.22}, {0.30, 0.19, 0.11});
            outline(cr, ink, 3);
            for (int band = 1; band < 6; ++band) {
                const double y = edge + band * h / 6.5, phase = dice() * 6;
                // Each band reaches from its wavy line to the bottom, so the shades add up. Below
                // the fifth, 0.93 to the power of 5, about 70 percent of the soil's brightness, is
                // left.
                groundPath(cr, w, h, 8,
                           [&](double x) { return y + 10 * std::sin(x * 0.009 + phase); });
                setColour(cr, {0.0, 0.0, 0.0}, 0.07);
                cairo_fill(cr);
            }
            for (int i = 0; i < 7; ++i) {
                double x = 30 + dice() * (w - 60), y = surface(x);
                cairo_move_to(cr, x, y);
                for (int k = 0; k < 4; ++k) {
                    const double nx = x + (dice() - 0.5) * 70, ny = y + 40 + dice() * 50;
                    // The control points are straight below the start and straight above the end,
                    // so every piece begins and ends upright and the four join without a kink. A
                    // root grows 40 to 90 pixels per piece, 160 to 360 in all.
                    cairo_curve_to(cr, x, y + 20, nx, ny - 20, nx, ny);
                    x = nx;
                    y = ny;
                }
                setColour(cr, {0.40, 0.26, 0.14});
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 26; ++i) {
                const double x = dice() * w, y = edge + 40 + dice() * (h - 120),
                             r = 10 + dice() * 22;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, 1.0, 0.65);
                cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
                cairo_restore(cr);
                fillVertical(cr, y - r, y + r, {0.66, 0.62, 0.58}, {0.44, 0.40, 0.38});
                outline(cr, ink, 2.5);
            }
            for (int i = 0; i < 3; ++i) {
                // The eggs stay between y 200 and 700, where the darkening at the end takes away
                // less than half of the light.
                const double x = 120 + i * w / 3.2 + dice() * 80, y = 200 + dice() * 500;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, (dice() - 0.5) * 0.8);
                cairo_scale(cr, 0.78, 1.0);
                cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
                cairo_restore(cr);
                fillVertical(cr, y - 24, y + 24, cream, mix(cream, honey, 0.5));
                outline(cr, ink, 3);
            }
            break;
        }
        case 1: {  // the castle's foundations: courses of stone blocks
            groundPath(cr, w, h, 8, surface);
            fillVertical(cr, edge, h, mix(p.light, p.dark, 0.6), mix(p.dark, ink, 0.6));
            outline(cr, ink, 3);
            const double course = 44;
            for (int row = 0; edge + 16 + row * course < h; ++row) {
                const double y = edge + 16 + row * course, shift = (row % 2) * 45.0;
                for (double x = -shift; x < w; x += 90) {
                    // Each block is 84 by 38 on a grid of 90 by 44, which leaves a joint of 6
                    // between neighbours. Odd rows begin 45 further left, so the shift never bares
                    // the left edge.
                    roundedRect(cr, x + 3, y + 3, 84, course - 6, 6);
                }
                setColour(cr, ink, 0.35);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 3; ++i) {
                const double x = 150 + i * w / 3.0 + dice() * 60, y = 260 + dice() * 420;
                cairo_arc(cr, x, y, 46, 0, 2 * M_PI);
                setColour(cr, p.accent, 0.16);
                cairo_fill(cr);
                cairo_arc(cr, x, y, 11, 0, 2 * M_PI);
                fillVertical(cr, y - 11, y + 11, honey, p.accent);
                // Empties the path after fillVertical, or the next lamp's glow would be filled
                // together with this lamp.
                cairo_fill(cr);
            }
            break;
        }
        case 2: {  // slime over sewer brickwork and pipes going down
            groundPath(cr, w, h, 8, surface);
            fillVertical(cr, edge, h, mix(p.dark, ink, 0.2), mix(p.dark, ink, 0.7));
            outline(cr, ink, 3);
            for (int row = 0; edge + 10 + row * 30 < h; ++row) {
                const double y = edge + 10 + row * 30, shift = (row % 2) * 30.0;
                for (double x = -shift; x < w; x += 60) {
                    cairo_rectangle(cr, x + 2, y + 2, 56, 26);
                }
                setColour(cr, {0.0, 0.0, 0.0}, 0.18);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 4; ++i) {
                const double x = 90 + i * w / 4.0 + dice() * 60;
                cairo_rectangle(cr, x, edge, 34, h - edge);
                fillVertical(cr, edge, h, mix(p.accent, cream, 0.3), p.accent);
                outline(cr, ink, 3);
                // The first collar sits 60 to 140 below the ground line and the following ones 160
                // to 280 apart, drawn anew at each step, so the pipes do not look alike.
                for (double y = edge + 60 + dice() * 80; y < h; y += 160 + dice() * 120) {
                    cairo_rectangle(cr, x - 5, y, 44, 16);
                    setColour(cr, mix(p.accent, ink, 0.3));
                    cairo_fill(cr);
                }
            }
            // The slime the sewer's floor lies under, dripping over the bricks.
            cairo_move_to(cr, 0, surface(0));
            for (int x = 0; x <= w; x += 8) {
                cairo_line_to(cr, x, surface(x));
            }
            // The way back to the left runs 22 below the surface and turns the line into a band.
            // Negative sines are cut to 0, so flat stretches alternate with drips up to 10 deeper,
            // one about every 126 pixels.
            for (int x = w; x >= 0; x -= 8) {
                cairo_line_to(cr, x, surface(x) + 22 + 10 * std::max(0.0, std::sin(x * 0.05)));
            }
            cairo_close_path(cr);
            fillVertical(cr, edge - 8, edge + 40, mix(p.light, p.dark, 0.3),
                         mix(p.light, p.dark, 0.6));
            outline(cr, ink, 3);
            break;
        }
        default:  // the sky going on down, bubbles rising through it
            // Starts below the seam rows, so the strip of scenery above stays as it was drawn.
            cairo_rectangle(cr, 0, kSeamRows, w, h - kSeamRows);
            fillVertical(cr, kSeamRows, h, p.skyBottom, mix(p.dark, ink, 0.5));
            cairo_new_path(cr);
            for (int i = 0; i < 36; ++i) {
                const double cx = dice() * w, cy = edge + dice() * (h - edge), r = 10 + dice() * 36;
                // The bubbles may reach up over the seam rows, and they get no glint.
                bubble(cr, p, cx, cy, r, 0.22, 0.7, 0);
            }
            break;
    }
    // Darker with depth, black at the bottom.
    cairo_rectangle(cr, 0, kSeamRows, w, h - kSeamRows);
    // The shade is clear at the seam, so the shared rows keep their colours and still match the
    // scenery. After the stop at 0.9 cairo goes on with its colour: with h = 1408 everything from
    // row 1272 down is fully black.
    cairo_pattern_t* dark = cairo_pattern_create_linear(0, kSeamRows, 0, h);
    cairo_pattern_add_color_stop_rgba(dark, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(dark, 0.35, 0, 0, 0, world == 3 ? 0.25 : 0.2);
    cairo_pattern_add_color_stop_rgba(dark, 0.9, 0, 0, 0, 1);
    cairo_set_source(cr, dark);
    cairo_fill(cr);
    cairo_pattern_destroy(dark);
}

}  // namespace

// Returns 112 sheets: 16 fixed ones, three for each world, and 84 level buttons. The sizes in the
// table and in the drawing calls are written separately and must agree; a tab sheet of 600, for
// example, holds three cells of 200.
std::vector<Sheet> frontendSheets() {
    std::vector<Sheet> s = {
        {"text_panel", 800, 420,
         [](cairo_t* cr) { panel(cr, 800, 420, cream, mix(cream, sky, 0.35)); }},
        {"level_panel", 880, 420,
         [](cairo_t* cr) { panel(cr, 880, 420, cream, mix(cream, honey, 0.35)); }},
        {"square_button", 240, 80,
         [](cairo_t* cr) { cells(cr, 80, 80, mix(cream, sky, 0.5), mix(sky, ink, 0.25)); }},
        {"tab", 600, 56, [](cairo_t* cr) { tabCells(cr, 200, 56); }},
        {"locked", 56, 56, [](cairo_t* cr) { mark(cr, 56, "locked", false); }},
        {"solved", 56, 56, [](cairo_t* cr) { mark(cr, 56, "solved", false); }},
        {"wildcard", 56, 56, [](cairo_t* cr) { mark(cr, 56, "wildcard", false); }},
        {"wildcard_unavailable", 56, 56, [](cairo_t* cr) { mark(cr, 56, "wildcard", true); }},
        {"level_locked", 44, 44, [](cairo_t* cr) { mark(cr, 44, "locked", false); }},
        {"level_solved", 44, 44, [](cairo_t* cr) { mark(cr, 44, "solved", false); }},
        {"level_wildcard", 44, 44, [](cairo_t* cr) { mark(cr, 44, "wildcard", false); }},
        {"special_locked", 72, 72, [](cairo_t* cr) { mark(cr, 72, "special", false); }},
        {"edit", 44, 44, [](cairo_t* cr) { mark(cr, 44, "edit", false); }},
        {"edit_disabled", 44, 44, [](cairo_t* cr) { mark(cr, 44, "edit", true); }},
        {"off", 44, 44, [](cairo_t* cr) { mark(cr, 44, "off", false); }},
        {"off_disabled", 44, 44, [](cairo_t* cr) { mark(cr, 44, "off", true); }},
    };
    // The order must match the columns of counts and the folder numbers that levelButton tests.
    const char* const folders[3] = {"normal", "hard", "bonus"};
    for (int w = 0; w < 4; ++w) {
        const Palette& p = palettes[w];
        // The drawing runs only when the sheet is asked for, long after the loop, so w is captured
        // by value; a reference would dangle by then.
        s.push_back({std::string("menu_") + p.world, 1024, kSceneryHeight,
                     [w](cairo_t* cr) { scenery(cr, 1024, kSceneryHeight, w); }});
        s.push_back({std::string("menu_") + p.world + "_below", 1024, kUndergroundHeight,
                     [w](cairo_t* cr) { underground(cr, 1024, kUndergroundHeight, w); }});
        s.push_back({std::string("levelbutton_") + p.world + "_unused", 360, 120,
                     [w](cairo_t* cr) { levelButton(cr, palettes[w], 0, 0); }});
        for (int f = 0; f < 3; ++f) {
            // Levels are numbered from 1. A count of 0, as for the last world's bonus levels, adds
            // no sheet. n goes into the name only, so all buttons of one folder look the same.
            for (int n = 1; n <= counts[w][f]; ++n) {
                s.push_back({std::string("levelbutton_") + p.world + "_" + folders[f] + "_" +
                                 std::to_string(n),
                             360, 120,
                             [w, f](cairo_t* cr) { levelButton(cr, palettes[w], 1, f); }});
            }
        }
    }
    return s;
}

}  // namespace art
