// The things in a level: the hero in his five costumes, the monster of each
// world, eggs, crates, switch bricks, shots, bridge pieces and the scroll
// arrows. Cells are 64 pixels square unless a sheet says otherwise, numbered
// row by row; the cell numbers are the ones the animation sources name.
#include <cmath>
#include <string>
#include <vector>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

// Paints the sprites of the levels from small path helpers and hands them out as a list of sheets
// through playSheets. The hero is described by data: heroSheet fills in a Pose for each cell, and
// hero turns a Pose and a Costume into a drawing. Monsters, eggs and bridges take their colours
// from the worlds table, whose index also picks the monster's body. The helpers share cairo's
// current path: fill keeps it and line uses it up, so shapes are filled first and stroked second,
// and a fill with no stroke after it needs the path cleared.
const Rgb white{1.0, 1.0, 1.0};
// Painted at 0.75 opacity, so the body colour shows through the cheeks.
const Rgb blush{1.0, 0.55, 0.55};

// Adds to the current path without clearing it, so several circles can be gathered and painted by
// one fill. The new sub-path keeps cairo from joining the last point to the arc.
void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// A unit circle drawn under a scaled matrix. The matrix is restored before anything is stroked, so
// outlines keep an even width, and the path stays because cairo_save does not cover it. Both radii
// must be non-zero, or the matrix cannot be inverted and the context goes into an error state.
void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Leaves the path in place for a following line call. When no outline is wanted, the caller has to
// clear the path, or the shape joins the next one.
void fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill_preserve(cr);
}

// Strokes and clears the path. The width and the round cap stay set on the context afterwards,
// until an enclosing cairo_restore.
void line(cairo_t* cr, Rgb c, double w, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// ---- the hero ----

enum class Eyes { open, closed, crossed, spiral, worried };
enum class Mouth { smile, grin, open, flat, none };

// The defaults give the plain front view, so heroSheet sets just the fields in which a cell
// differs.
struct Pose {
    // From the front and from behind the drawing code works with a direction of 0, and 2 then
    // selects the back view.
    int facing = 0;       // -1 left, 0 front, 1 right, 2 back
    double lift = 0;      // body raised (jumps)
    // Multiplies the body radius of 21 to give its half height. The bottom of the body stays where
    // it was and the top moves: 1.1 gives 23.1.
    double squash = 1.0;  // body height factor
    // Has an effect in the side views alone.
    double stride = 0;    // -1..1: feet apart along the facing
    // Values from 3 up mean climbing: 3 raises the left hand and 4 the right. Anything in 2 up to
    // 3 counts as both up, so a swing has to stay below 2.
    double arms = 0;      // -1..1: arm swing; 2 both up
    Eyes eyes = Eyes::open;
    Mouth mouth = Mouth::smile;
    bool bubble = false;
    // Applied to the finished figure as a whole, bubble included.
    double alpha = 1.0;  // teleport fade
    // Positive leans clockwise. The feet and the bubble do not lean.
    double tilt = 0;     // body lean in radians
};

// What differs between the hero's sheets; the pose is kept apart, so each costume gets the same
// set of cells.
struct Costume {
    Rgb body;
    bool goggles;
    int gear;  // 0 none, 1 sucker pack, 2 freeze gun
};

// Draws both eyes, mirrored by side. In a side view the pair moves 6 towards the facing: looking
// right, the near eye lies at cx + 14.5 and the far one at cx + 1.
void heroEyes(cairo_t* cr, double cx, double cy, const Pose& p) {
    const double look = p.facing == -1 ? -1 : p.facing == 1 ? 1 : 0;
    for (const double side : {-1.0, 1.0}) {
        // The far eye of a side view sits closer and smaller.
        const bool far = look != 0 && side != look;
        const double ex = cx + side * (far ? 5 : 8.5) + look * 6;
        const double rx = far ? 4.2 : 5.6, ry = 7;
        switch (p.eyes) {
            case Eyes::closed:
                cairo_new_sub_path(cr);
                cairo_arc(cr, ex, cy + 1, rx - 1, 0.1 * M_PI, 0.9 * M_PI);
                line(cr, ink, 2.2);
                // Inside the switch this goes on to the next eye, so closed and crossed eyes skip
                // the eyeball, the pupil and the shine.
                continue;
            case Eyes::crossed:
                cairo_move_to(cr, ex - 3.5, cy - 3.5);
                cairo_line_to(cr, ex + 3.5, cy + 3.5);
                cairo_move_to(cr, ex + 3.5, cy - 3.5);
                cairo_line_to(cr, ex - 3.5, cy + 3.5);
                line(cr, ink, 2.5);
                continue;
            default: break;
        }
        ellipse(cr, ex, cy, rx, ry);
        fill(cr, white);
        line(cr, ink, 1.8);
        if (p.eyes == Eyes::spiral) {
            cairo_new_path(cr);
            // Two turns, with the radius growing from 0 to just inside the eye's edge. Multiplying
            // the angle by side makes the two eyes wind in opposite directions.
            for (double a = 0; a < 4 * M_PI; a += 0.2) {
                const double r = a / (4 * M_PI) * (rx - 1);
                cairo_line_to(cr, ex + r * std::cos(a * side), cy + r * std::sin(a * side));
            }
            line(cr, ink, 1.3);
            continue;
        }
        // Big pupils with a shine: the face a player likes.
        const double px = ex + look * 1.8, py = cy + (p.eyes == Eyes::worried ? -1.5 : 1);
        ellipse(cr, px, py, rx * 0.62, ry * 0.62);
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_fill(cr);
        // Both glints go into one path and share the white fill below.
        circle(cr, px - 1.3, py - 2.2, 1.6);
        circle(cr, px + 1.4, py + 1.8, 0.8);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        if (p.eyes == Eyes::worried) {
            cairo_move_to(cr, ex - 4, cy - 10 + side * 1.5);
            cairo_line_to(cr, ex + 4, cy - 10 - side * 1.5);
            line(cr, ink, 2);
        }
    }
}

void heroMouth(cairo_t* cr, double cx, double cy, const Pose& p) {
    const double look = p.facing == -1 ? -1 : p.facing == 1 ? 1 : 0;
    const double mx = cx + look * 8;
    switch (p.mouth) {
        case Mouth::smile:
            cairo_new_sub_path(cr);
            // With y pointing down, angles between 0 and pi lie below the centre, so this arc
            // curves like a smile.
            cairo_arc(cr, mx, cy, 4.5, 0.15 * M_PI, 0.85 * M_PI);
            line(cr, ink, 2.2);
            break;
        case Mouth::grin:
            cairo_new_path(cr);
            cairo_arc(cr, mx, cy - 1, 6.5, 0, M_PI);
            // Closing the half circle adds its straight upper edge, so the outline runs round the
            // whole mouth.
            cairo_close_path(cr);
            fill(cr, {0.75, 0.22, 0.30});
            line(cr, ink, 2);
            ellipse(cr, mx, cy + 3.2, 3, 1.8);
            cairo_set_source_rgb(cr, 1.0, 0.55, 0.60);
            cairo_fill(cr);
            break;
        case Mouth::open:
            ellipse(cr, mx, cy + 1, 3.2, 4);
            fill(cr, {0.75, 0.22, 0.30});
            line(cr, ink, 1.8);
            break;
        case Mouth::flat:
            cairo_move_to(cr, mx - 4, cy + 2);
            // The control points pull up on the left and down on the right, which makes the line
            // wavy.
            cairo_curve_to(cr, mx - 1, cy, mx + 1, cy + 4, mx + 4, cy + 2);
            line(cr, ink, 2);
            break;
        case Mouth::none: break;
    }
}

// Pemo: a round, sunny little fellow with a leaf sprout on his head, big eyes,
// rosy cheeks, stubby arms and feet. Drawn in a 64-pixel cell, feet on its
// bottom edge.
void hero(cairo_t* cr, double ox, const Costume& c, const Pose& p) {
    cairo_save(cr);
    // The clip keeps leaves, arms and gear from spilling into neighbouring cells.
    cairo_rectangle(cr, ox, 0, 64, 64);
    cairo_clip(cr);
    // Everything up to the pop is painted into a separate layer, so that the fade at the end
    // treats the figure as one picture. Fading part by part would show the hidden shapes through
    // those in front.
    cairo_push_group(cr);
    const double cx = ox + 32, groundY = 62;
    const double bodyR = 21, bodyH = bodyR * p.squash;
    // The body's bottom rests 7 above the ground line. In the default pose cy is 62 - 7 - 21 = 34,
    // and the top of the body is at 13.
    const double cy = groundY - 7 - bodyH - p.lift;
    const double look = p.facing == -1 ? -1 : p.facing == 1 ? 1 : 0;
    const Rgb dark = mix(c.body, ink, 0.35), light = mix(c.body, white, 0.45);
    const Rgb feet{1.0, 0.56, 0.22};

    // The sucker pack sits on the back: behind the body unless seen from behind.
    auto pack = [&] {
        // In a side view the pack moves 20 away from the facing. From the front it stays at cx,
        // where the body painted later covers it.
        const double bx = p.facing == 2 ? cx : cx - look * 20;
        roundedRect(cr, bx - 9, cy - 6, 18, 22, 6);
        fill(cr, {0.42, 0.74, 0.36});
        line(cr, ink, 2);
        circle(cr, bx, cy - 8, 4);
        fill(cr, {0.30, 0.55, 0.28});
        line(cr, ink, 1.5);
    };
    // Called before the body and outside the lean. The back view calls it again further down, on
    // top of the body.
    if (c.gear == 1 && p.facing != 2) {
        pack();
    }
    // feet
    for (const double side : {-1.0, 1.0}) {
        // Stride pushes the feet opposite ways. At 1 they stand 11 either side of the centre; at
        // -1 the 4 of rest spacing becomes 3 on the other side, so the legs cross.
        const double along = look != 0 ? p.stride * side * 7 : 0;
        const double fx = cx + side * (look != 0 ? 4 : 10) + along;
        // The foot with the positive share of the stride is raised by 2. The feet follow 0.6 of
        // the lift, so a jump opens a gap under the body.
        const double fy = groundY - 3 - (look != 0 && p.stride * side > 0.3 ? 2 : 0) - p.lift * 0.6;
        ellipse(cr, fx + look * 3, fy, 7, 4);
        fill(cr, feet);
        line(cr, ink, 1.8);
    }
    cairo_save(cr);
    // Moves the origin to the body's centre, turns, and moves it back, so the lean pivots there.
    // The rest of the body, face and gear is drawn under this turn.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, p.tilt);
    cairo_translate(cr, -cx, -cy);
    // arms behind the body from the side
    auto arm = [&](double side, bool front) {
        // Multiplying by side makes the two arms swing against each other.
        double swing = p.arms * side;
        double ax = cx + side * 19, ay = cy + 6;
        double ex = ax + side * 7, ey = ay + 8 - swing * 4;
        // Raised and climbing arms are tested before the side view, so they would win over the
        // walking swing.
        if (p.arms >= 2 && p.arms < 3) {
            ex = ax + side * 6;
            ey = ay - 14;
        } else if (p.arms >= 3) {
            // climbing: one hand up, one down, changing each step
            const bool up = (p.arms >= 4) == (side > 0);
            ex = ax + side * 2;
            ey = up ? ay - 16 : ay - 4;
        } else if (look != 0) {
            ax = cx - look * 5 + (front ? 0 : -look * 4);
            ay = cy + 15;
            ex = ax + swing * 9;
            ey = ay + 6;
        }
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ex, ey);
        line(cr, ink, 7.5);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ex, ey);
        // A thinner stroke over the dark one leaves a rim of (7.5 - 4.5) / 2 = 1.5 on each side,
        // which gives a limb with round ends and an outline.
        line(cr, mix(c.body, ink, 0.12), 4.5);
        circle(cr, ex, ey, 3.6);
        fill(cr, c.body);
        line(cr, ink, 1.5);
    };
    if (look != 0) {
        // The far arm comes before the body, which then covers part of it; the near arm follows
        // after the face.
        arm(-look, false);
    }
    // the sprout on the head
    const double sx = cx + look * 3, sy = cy - bodyH + 2;
    cairo_move_to(cr, sx, sy);
    cairo_curve_to(cr, sx, sy - 6, sx + 2, sy - 8, sx + 3, sy - 10);
    line(cr, {0.30, 0.55, 0.22}, 2.5);
    cairo_move_to(cr, sx + 2, sy - 8);
    cairo_curve_to(cr, sx + 6, sy - 16, sx + 14, sy - 12, sx + 14, sy - 12);
    cairo_curve_to(cr, sx + 12, sy - 6, sx + 6, sy - 5, sx + 2, sy - 8);
    fill(cr, leaf);
    line(cr, ink, 1.6);
    cairo_move_to(cr, sx + 1, sy - 7);
    cairo_curve_to(cr, sx - 4, sy - 13, sx - 9, sy - 10, sx - 9, sy - 10);
    cairo_curve_to(cr, sx - 7, sy - 5, sx - 3, sy - 5, sx + 1, sy - 7);
    fill(cr, mix(leaf, white, 0.2));
    line(cr, ink, 1.6);
    // body
    ellipse(cr, cx, cy, bodyR, bodyH);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - 7 - look * 2, cy - bodyH * 0.45, 3, cx, cy, bodyR * 1.15);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, c.body.r, c.body.g, c.body.b);
    cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    line(cr, ink, 2.6);
    // a cream belly
    if (p.facing != 2) {
        ellipse(cr, cx + look * 5, cy + bodyH * 0.38, bodyR * 0.55, bodyH * 0.45);
        fill(cr, mix(cream, c.body, 0.25));
        // The belly has no outline, so its path is dropped before the next shape begins.
        cairo_new_path(cr);
    }
    if (p.facing == 2) {
        if (c.gear == 1) {
            // The arms are drawn after this, so they lie over the pack.
            pack();
        }
        // the back of the head: a little curl
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy - 4, 4, 0, 1.5 * M_PI);
        line(cr, dark, 2);
        arm(-1, true);
        arm(1, true);
    } else {
        // The height of the eyes. The cheeks, mouth and goggles are placed from it, and it depends
        // on bodyH, so the face moves along with the squash.
        const double fy = cy - bodyH * 0.22;
        // cheeks
        for (const double side : {-1.0, 1.0}) {
            // In a side view just the cheek on the facing side is drawn; the goggles' lenses below
            // follow the same rule.
            if (look != 0 && side != look) {
                continue;
            }
            ellipse(cr, cx + side * 13 + look * 5, fy + 8, 4, 2.6);
            cairo_set_source_rgba(cr, blush.r, blush.g, blush.b, 0.75);
            cairo_fill(cr);
        }
        heroEyes(cr, cx, fy, p);
        heroMouth(cr, cx, fy + 11, p);
        if (c.goggles) {
            // goggles pushed up on the brow, strap round the head
            cairo_move_to(cr, cx - bodyR + 1, fy - 10);
            // The strap runs from side to side of the head and is drawn first, so the lenses cover
            // its middle.
            cairo_curve_to(cr, cx - 8, fy - 15, cx + 8, fy - 15, cx + bodyR - 1, fy - 10);
            line(cr, {0.35, 0.25, 0.20}, 3);
            for (const double side : {-1.0, 1.0}) {
                if (look != 0 && side != look) {
                    continue;
                }
                circle(cr, cx + side * 7 + look * 6, fy - 13, 5.5);
                fill(cr, {0.55, 0.85, 0.98});
                line(cr, ink, 2);
                circle(cr, cx + side * 7 + look * 6 - 1.5, fy - 14.5, 1.5);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_fill(cr);
            }
        }
        if (look == 0) {
            arm(-1, true);
            arm(1, true);
        } else {
            arm(look, true);
        }
        if (c.gear == 2) {
            // the freeze gun in the front hand
            const double gx = look == 0 ? cx + 19 : cx + look * 12, gy = cy + 10;
            const double dir = look == 0 ? 1 : look;
            // The barrel is 18 long either way: gx - 2 to gx + 16 pointing right, gx - 16 to gx +
            // 2 pointing left. The muzzle below takes the same far end.
            roundedRect(cr, dir > 0 ? gx - 2 : gx - 16, gy - 4, 18, 9, 3);
            fill(cr, {0.45, 0.75, 1.0});
            line(cr, ink, 1.8);
            circle(cr, dir > 0 ? gx + 16 : gx - 16, gy + 0.5, 3.2);
            fill(cr, {0.80, 0.95, 1.0});
            line(cr, ink, 1.5);
        }
    }
    // Ends the lean, so the bubble that follows stays upright.
    cairo_restore(cr);
    if (p.bubble) {
        // Centred on the cell, not on the body: a lifted hero floats inside a bubble that keeps
        // its place.
        circle(cr, cx, 32, 30);
        fill(cr, {0.70, 0.90, 1.0}, 0.30);
        line(cr, {0.35, 0.65, 0.95}, 2.2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, 32, 25, 1.1 * M_PI, 1.45 * M_PI);
        line(cr, white, 3, 0.9);
    }
    cairo_pop_group_to_source(cr);
    // Paints the whole layer at one opacity, still under the cell's clip, which the restore below
    // removes.
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

// The hero's cells:
//  0 front, 1 left, 2 right, 3 back, 4 in the air, 5 dead, 6 in the bubble,
//  7 happy; 8-11 walking left, 12-15 walking right, 16-19 climbing, 20 blink,
//  21 and 22 dizzy, 23 stuck, 24-27 beaming away (fading).
void heroSheet(cairo_t* cr, const Costume& c) {
    // Turns a cell number into a place eight to a row. Cell 21 is column 5 of row 2, at (320,
    // 128). The row goes through the matrix and the column through hero's own offset, and hero
    // clips to the cell.
    auto at = [&](int cell, const Pose& p) {
        cairo_save(cr);
        cairo_translate(cr, 0, (cell / 8) * 64);
        hero(cr, (cell % 8) * 64, c, p);
        cairo_restore(cr);
    };
    Pose front;
    at(0, front);
    Pose left;
    left.facing = -1;
    at(1, left);
    Pose right;
    right.facing = 1;
    at(2, right);
    Pose back;
    back.facing = 2;
    back.mouth = Mouth::none;
    at(3, back);
    // The feet keep to the ground by 0.6 of the lift, while the body rises by all of it and
    // stretches.
    Pose air;
    air.lift = 3;
    air.squash = 1.1;
    air.arms = 2;
    air.mouth = Mouth::open;
    at(4, air);
    Pose dead;
    dead.eyes = Eyes::crossed;
    dead.mouth = Mouth::flat;
    dead.squash = 0.9;
    dead.tilt = 0.25;
    at(5, dead);
    Pose bubble;
    bubble.bubble = true;
    bubble.lift = 4;
    bubble.mouth = Mouth::grin;
    at(6, bubble);
    Pose happy;
    happy.eyes = Eyes::closed;
    happy.mouth = Mouth::grin;
    happy.arms = 2;
    happy.lift = 2;
    at(7, happy);
    // Walks: a four-step cycle of stride, bob and arm swing.
    const double stride[4] = {1, 0, -1, 0}, bob[4] = {0, 1.5, 0, 1.5};
    for (int f = 0; f < 4; ++f) {
        for (const int side : {-1, 1}) {
            Pose w;
            w.facing = side;
            w.stride = stride[f];
            // Opposite in sign to the stride, so the arms swing against the legs.
            w.arms = -stride[f];
            w.lift = bob[f];
            w.squash = bob[f] > 0 ? 1.03 : 0.98;
            // The left-facing walk fills 8 to 11 and the right-facing one 12 to 15, both from the
            // same step values.
            at((side < 0 ? 8 : 12) + f, w);
        }
        Pose climb;
        climb.facing = 2;
        climb.mouth = Mouth::none;
        // Alternates the raised hand between steps, and the lean below changes sides with it.
        climb.arms = f % 2 ? 4 : 3;
        climb.tilt = (f % 2 ? 0.06 : -0.06);
        climb.lift = bob[f];
        at(16 + f, climb);
    }
    Pose blink;
    blink.eyes = Eyes::closed;
    at(20, blink);
    Pose dizzy;
    dizzy.eyes = Eyes::spiral;
    dizzy.mouth = Mouth::flat;
    dizzy.tilt = -0.12;
    at(21, dizzy);
    // The same pose is used again with the lean reversed; everything else carries over.
    dizzy.tilt = 0.12;
    at(22, dizzy);
    Pose stuck;
    stuck.eyes = Eyes::worried;
    stuck.mouth = Mouth::open;
    stuck.arms = 2;
    at(23, stuck);
    for (int f = 0; f < 4; ++f) {
        Pose beam;
        beam.mouth = Mouth::open;
        // Opacity goes 0.78, 0.56, 0.34, 0.12, so the last cell still shows a trace of him.
        beam.alpha = 1.0 - 0.22 * (f + 1);
        beam.squash = 1.0 + 0.08 * f;
        at(24 + f, beam);
        // sparkles round him
        for (int k = 0; k < 5; ++k) {
            // The ring of sparkles widens and turns from cell to cell. At its widest the radius is
            // 14 + 9 = 23, and with 3 for the arms of a sparkle it stays within the 32 to each
            // side.
            const double a = k * 1.3 + f * 0.7, r = 14 + f * 3;
            // Worked out on the sheet itself, outside hero, so neither its clip nor its fade
            // applies to the sparkles. Row 3 is fixed in y because cells 24 to 27 all lie there.
            const double x = ((24 + f) % 8) * 64 + 32 + r * std::cos(a),
                         y = 3 * 64 + 36 + r * std::sin(a);
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x + 3, y);
            cairo_move_to(cr, x, y - 3);
            cairo_line_to(cr, x, y + 3);
            line(cr, {0.60, 0.90, 1.0}, 2);
        }
    }
}

// ---- the monsters ----

// The sides a monster shows its head on: both from the front, else the one it
// faces.
std::vector<double> facingSides(double look) {
    return look == 0 ? std::vector<double>{-1.0, 1.0} : std::vector<double>{look};
}

// For the monsters whose eyes sit on the body; the snail's are drawn in monster. Size is the eye's
// radius and also sets the spacing, so at 4.5 the centres lie 6.3 either side of the middle.
void monsterEyes(cairo_t* cr, double cx, double cy, double look, bool crossed, double size) {
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * size * 1.4 + look * 6;
        if (crossed) {
            cairo_move_to(cr, ex - 3.5, cy - 3.5);
            cairo_line_to(cr, ex + 3.5, cy + 3.5);
            cairo_move_to(cr, ex + 3.5, cy - 3.5);
            cairo_line_to(cr, ex - 3.5, cy + 3.5);
            line(cr, ink, 2.5);
            continue;
        }
        circle(cr, ex, cy, size);
        fill(cr, white);
        line(cr, ink, 1.6);
        circle(cr, ex + look * 1.8, cy + 0.8, size * 0.5);
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_fill(cr);
        // grumpy brows
        cairo_move_to(cr, ex - size, cy - size - 2 - side * 1.5);
        cairo_line_to(cr, ex + size, cy - size - 2 + side * 1.5);
        line(cr, ink, 2.2);
    }
}

// The name becomes the ending of the sheet names, so renaming a world here renames its enemy, egg
// and bridge sheets.
struct World {
    const char* name;
    Rgb monster, egg, eggSpots, wood;
};

// The order matters: an entry's index selects the case in monsterBody and the special treatment of
// 2 and 3 in monster. Moving an entry would give its colours to another body.
const World worlds[] = {
    // Each world's guard and egg in colours apart from its walls and sky: the
    // forest's warm egg against its white clouds, the sewer's coral snail
    // against its green slime.
    {"forestfalls", {0.74, 0.32, 0.86}, {1.0, 0.84, 0.56}, {0.24, 0.52, 0.18}, {0.72, 0.50, 0.28}},
    {"creepycastle",
     {0.55, 0.56, 0.66},
     {0.94, 0.90, 0.98},
     {0.62, 0.30, 0.62},
     {0.55, 0.50, 0.50}},
    {"slimysewer", {0.96, 0.52, 0.44}, {0.96, 0.98, 0.86}, {0.60, 0.52, 0.22}, {0.50, 0.55, 0.38}},
    {"bubblebarrage",
     {0.35, 0.62, 0.95},
     {0.94, 0.97, 1.0},
     {0.96, 0.55, 0.75},
     {0.85, 0.72, 0.55}},
};

// The body of each world's monster, centred at (cx, cy), facing look.
void monsterBody(cairo_t* cr, int world, double cx, double cy, double look, Rgb body) {
    const Rgb dark = mix(body, ink, 0.35), light = mix(body, white, 0.35);
    switch (world) {
        case 0: {  // a thorny bramble beetle: a round shell with spikes
            cairo_new_path(cr);
            for (int n = 0; n < 18; ++n) {
                // Half a turn over the top, from pi to 2 * pi in 17 equal steps. The radius
                // switches between 25 and 20, which makes the spikes.
                const double a = M_PI + n * M_PI / 17, r = n % 2 ? 20 : 25;
                cairo_line_to(cr, cx + std::cos(a) * r, cy + 6 + std::sin(a) * r * 0.95);
            }
            cairo_close_path(cr);
            fillVertical(cr, cy - 20, cy + 10, light, body);
            line(cr, ink, 2.4);
            // Covers the straight lower edge of the shell.
            ellipse(cr, cx, cy + 12, 20, 9);
            fill(cr, dark);
            line(cr, ink, 2.2);
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * 8, cy - 16);
                cairo_curve_to(cr, cx + side * 10, cy - 26, cx + side * 16, cy - 26, cx + side * 16,
                               cy - 24);
                line(cr, ink, 2);
                circle(cr, cx + side * 16, cy - 24, 2.5);
                fill(cr, berry);
                line(cr, ink, 1.2);
            }
            break;
        }
        case 1: {  // a little stone gargoyle with horns and wings
            // Wings and horns come before the body, which then hides their roots: a wing starts 14
            // from the centre, inside the body's half width of 18.
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * 14, cy - 2);
                cairo_line_to(cr, cx + side * 30, cy - 14);
                cairo_line_to(cr, cx + side * 26, cy + 2);
                cairo_line_to(cr, cx + side * 30, cy + 8);
                cairo_close_path(cr);
                fill(cr, dark);
                line(cr, ink, 2);
                cairo_move_to(cr, cx + side * 9, cy - 17);
                cairo_line_to(cr, cx + side * 14, cy - 29);
                cairo_line_to(cr, cx + side * 15, cy - 14);
                cairo_close_path(cr);
                fill(cr, cream);
                line(cr, ink, 1.8);
            }
            roundedRect(cr, cx - 18, cy - 20, 36, 42, 14);
            fillVertical(cr, cy - 20, cy + 22, light, body);
            line(cr, ink, 2.5);
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * 4, cy + 10);
                cairo_line_to(cr, cx + side * 2, cy + 14);
                line(cr, cream, 2.5);
            }
            break;
        }
        case 2: {  // a slime snail: a spiral shell on a slimy foot
            ellipse(cr, cx, cy + 14, 27, 8);
            fill(cr, mix(body, white, 0.2));
            line(cr, ink, 2.2);
            // The shell sits 6 behind the centre in a side view, leaving room for the head in
            // front.
            const double sx = cx - look * 6;
            circle(cr, sx, cy - 2, 17);
            // a violet shell: apart from the sewer's copper pipes and green slime
            fillVertical(cr, cy - 19, cy + 15, {0.72, 0.58, 0.92}, {0.40, 0.28, 0.64});
            line(cr, ink, 2.4);
            // The spiral is built from line_to calls alone, so it needs an empty path to start
            // from.
            cairo_new_path(cr);
            for (double a = 0; a < 5 * M_PI; a += 0.15) {
                // Two and a half turns inwards. Dividing by slightly more than the full angle
                // stops the radius near 1 instead of 0.
                const double r = 14 * (1 - a / (5.4 * M_PI));
                cairo_line_to(cr, sx + r * std::cos(a), cy - 2 + r * std::sin(a));
            }
            line(cr, {0.26, 0.16, 0.42}, 2);
            // the head with eye stalks, on the facing side (front: both)
            for (const double side : facingSides(look)) {
                ellipse(cr, cx + side * 18, cy + 6, 8, 9);
                fill(cr, body);
                line(cr, ink, 2);
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + side * 19, cy + 7, 3, 0.1 * M_PI, 0.9 * M_PI);
                line(cr, ink, 1.6);
                cairo_move_to(cr, cx + side * 16, cy + 8);
                // The stalk's tip at 20 across and 14 up is where monster places the eye, so the
                // two have to move together.
                cairo_line_to(cr, cx + side * 20, cy - 14);
                line(cr, ink, 5);
                cairo_move_to(cr, cx + side * 16, cy + 8);
                cairo_line_to(cr, cx + side * 20, cy - 14);
                line(cr, body, 3);
            }
            break;
        }
        default: {  // a puffer fish bobbing in the air, fins aflutter
            // The tail trails on the side away from the facing. From the front look is 0 and the
            // triangle shrinks to an upright line, which the round body then covers.
            cairo_move_to(cr, cx - look * 22, cy);
            cairo_line_to(cr, cx - look * 32, cy - 9);
            cairo_line_to(cr, cx - look * 32, cy + 9);
            cairo_close_path(cr);
            fill(cr, dark);
            line(cr, ink, 2);
            circle(cr, cx, cy, 22);
            fillVertical(cr, cy - 22, cy + 22, light, body);
            line(cr, ink, 2.5);
            for (int n = 0; n < 10; ++n) {
                // Ten short spines, 36 degrees apart, turned by 0.3 so that none points straight
                // to the side.
                const double a = n * M_PI / 5 + 0.3;
                cairo_move_to(cr, cx + 21 * std::cos(a), cy + 21 * std::sin(a));
                cairo_line_to(cr, cx + 26 * std::cos(a), cy + 26 * std::sin(a));
            }
            line(cr, ink, 2);
            ellipse(cr, cx, cy + 10, 12, 7);
            fill(cr, mix(cream, body, 0.2));
            // The belly is filled without an outline, so its path must not reach the mouth or the
            // eyes.
            cairo_new_path(cr);
            break;
        }
    }
}

// The monster's cells: 0 front, 1 left, 2 right, 3 frozen, 4 hurt, 5 happy;
// 6-8 walking left and 9-11 walking right (with 1 and 2, four-step cycles of
// bob and squash).
void monster(cairo_t* cr, int world, Rgb body) {
    // Indexed by the step within a walk. Three values are enough, because the plain side view in
    // cell 1 or 2 serves as the remaining step.
    const double bob[3] = {2.5, 4, 1.5}, squash[3] = {0.96, 0.93, 0.98};
    for (int cell = 0; cell < 12; ++cell) {
        const int step = cell >= 6 ? (cell - 6) % 3 : -1;
        // The first six cells are their own pose, and the walking cells reuse pose 1 (left) or 2
        // (right).
        const int pose = cell < 6 ? cell : cell < 9 ? 1 : 2;
        const double ox = (cell % 6) * 64, oy = (cell / 6) * 64;
        // The puffer fish of world 3 is centred 6 higher than the others, as it floats.
        const double cx = pose * 64 + 32, cy = world == 3 ? 30 : 36;
        const double look = pose == 1 ? -1 : pose == 2 ? 1 : 0;
        cairo_save(cr);
        // Set before the translation, so the clip is in sheet coordinates and guards the target
        // cell.
        cairo_rectangle(cr, ox, oy, 64, 64);
        cairo_clip(cr);
        // Drawn in the pose's own column, then moved to the cell.
        cairo_translate(cr, ox - pose * 64, oy);
        if (step >= 0) {
            cairo_translate(cr, cx, 62);
            // Scales about the point (cx, 62) at the feet. A squash of 0.93 goes with a width of
            // 1.07, so the body spreads as it flattens.
            cairo_scale(cr, 2 - squash[step], squash[step]);
            // The floating monster gets the full bob and the others half of it.
            cairo_translate(cr, -cx, -62 - bob[step] * (world == 3 ? 1 : 0.5));
        }
        monsterBody(cr, world, cx, cy, look, body);
        // The snail's eyes go up to its stalks; the others have theirs just above the centre.
        const double ey = world == 2 ? cy - 16 : cy - 4;
        if (world == 2) {
            // the snail's eyes sit on its stalks
            for (const double side : facingSides(look)) {
                const double ex = cx + side * 20;
                if (pose == 4) {
                    cairo_move_to(cr, ex - 3, ey - 3);
                    cairo_line_to(cr, ex + 3, ey + 3);
                    cairo_move_to(cr, ex + 3, ey - 3);
                    cairo_line_to(cr, ex - 3, ey + 3);
                    line(cr, ink, 2.2);
                    // The hurt pose replaces the whole eye with a cross, as monsterEyes does for
                    // the other worlds.
                    continue;
                }
                circle(cr, ex, ey, 4.5);
                fill(cr, white);
                line(cr, ink, 1.5);
                circle(cr, ex + look * 1.5, ey, 2.2);
                cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
                cairo_fill(cr);
            }
        } else {
            monsterEyes(cr, cx, ey, look, pose == 4, 4.5);
        }
        // mouth: a toothy frown, a grin when it cheers
        const double mx = cx + look * 7, my = world == 2 ? cy + 10 : cy + 7;
        // Tested first, so the snail skips the grin and the frown, whatever the pose.
        if (world == 2) {
            // the snail's mouth is at its head
        } else if (pose == 5) {
            cairo_new_path(cr);
            cairo_arc(cr, mx, my - 1, 6, 0, M_PI);
            cairo_close_path(cr);
            fill(cr, {0.55, 0.15, 0.20});
            line(cr, ink, 1.8);
        } else {
            cairo_move_to(cr, mx - 6, my + 2);
            cairo_curve_to(cr, mx - 2, my - 2, mx + 2, my - 2, mx + 6, my + 2);
            line(cr, ink, 2);
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, mx + side * 3 - 1.5, my);
                cairo_line_to(cr, mx + side * 3, my + 3.5);
                cairo_line_to(cr, mx + side * 3 + 1.5, my);
                cairo_close_path(cr);
                fill(cr, white);
                line(cr, ink, 1);
            }
        }
        if (pose == 3) {
            // frozen in a block of ice
            roundedRect(cr, pose * 64 + 3, 4, 58, 58, 8);
            fill(cr, {0.72, 0.92, 1.0}, 0.55);
            line(cr, {0.30, 0.60, 0.90}, 3);
            cairo_move_to(cr, pose * 64 + 12, 14);
            cairo_line_to(cr, pose * 64 + 22, 10);
            cairo_move_to(cr, pose * 64 + 10, 22);
            cairo_line_to(cr, pose * 64 + 14, 20);
            line(cr, white, 3);
        }
        cairo_restore(cr);
    }
}

// ---- eggs, crates, bricks, shots, bridges, arrows ----

// The egg: upright, then leaning left and right for the wiggle.
void egg(cairo_t* cr, const World& w) {
    for (int pose = 0; pose < 3; ++pose) {
        const double cx = pose * 64 + 32, cy = 38;
        cairo_save(cr);
        cairo_translate(cr, cx, 60);
        // Leans about the point (cx, 60) at the foot of the egg, so it rocks on its base instead
        // of spinning round its middle.
        cairo_rotate(cr, pose == 1 ? -0.22 : pose == 2 ? 0.22 : 0);
        cairo_translate(cr, -cx, -60);
        // a soft shadow, then the egg: narrower at the top
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - 24);
        // The curves run from the top down the right side, under the bottom and back up the left,
        // with mirrored control points.
        cairo_curve_to(cr, cx + 16, cy - 24, cx + 20, cy + 4, cx + 19, cy + 10);
        cairo_curve_to(cr, cx + 18, cy + 22, cx - 18, cy + 22, cx - 19, cy + 10);
        cairo_curve_to(cr, cx - 20, cy + 4, cx - 16, cy - 24, cx, cy - 24);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 6, cy - 10, 2, cx, cy, 26);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.7, w.egg.r, w.egg.g, w.egg.b);
        // The rim is the egg's own colour at 0.85, so the shading follows any colour in the table.
        cairo_pattern_add_color_stop_rgb(g, 1, w.egg.r * 0.85, w.egg.g * 0.85, w.egg.b * 0.85);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        line(cr, ink, 2.4);
        // a zigzag band and spots in the world's colour
        cairo_move_to(cr, cx - 18, cy + 2);
        for (int k = 0; k < 6; ++k) {
            // The corners are 6 apart, from cx - 15 to cx + 15, and alternate between 3 above and
            // 2 below the egg's centre.
            cairo_line_to(cr, cx - 18 + k * 6 + 3, cy + (k % 2 ? 2 : -3));
        }
        cairo_line_to(cr, cx + 18, cy + 2);
        line(cr, w.eggSpots, 3);
        for (const auto& [dx, dy, r] : {std::tuple{-6.0, -12.0, 3.2},
                                        {7.0, -6.0, 2.4},
                                        {-2.0, 13.0, 2.8},
                                        {9.0, 11.0, 2.0}}) {
            circle(cr, cx + dx, cy + dy, r);
            fill(cr, w.eggSpots);
            // The spots have no outline, so each path is dropped before the next begins.
            cairo_new_path(cr);
        }
        ellipse(cr, cx - 7, cy - 13, 3, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The crate: solid, half built, see-through while landing; cell 3 stays
// empty (the crate creator between uses).
void crate(cairo_t* cr) {
    const Rgb wood{0.78, 0.54, 0.28};
    for (int cell = 0; cell < 3; ++cell) {
        // Moving the top edge while the bottom stays at 62 makes the half-built crate 30 tall
        // instead of 60.
        const double x = cell * 64, top = cell == 1 ? 32 : 2;
        // The cell is drawn into a layer and faded as a whole, so the planks do not show through
        // the braces in the see-through cell.
        cairo_push_group(cr);
        roundedRect(cr, x + 2, top, 60, 62 - top, 5);
        fillVertical(cr, top, 62, mix(wood, white, 0.2), mix(wood, ink, 0.15));
        line(cr, ink, 3);
        // planks and a cross brace
        roundedRect(cr, x + 8, top + 6, 48, 56 - top - 12, 3);
        // The frame and braces are mixed from the same wood tone, so one colour governs the crate.
        line(cr, mix(wood, ink, 0.45), 2);
        cairo_move_to(cr, x + 10, top + 8);
        cairo_line_to(cr, x + 54, 54);
        cairo_move_to(cr, x + 54, top + 8);
        cairo_line_to(cr, x + 10, 54);
        line(cr, mix(wood, ink, 0.3), 4);
        for (const auto& [px, py] : {std::pair{8.0, 0.0}, {56.0, 0.0}}) {
            circle(cr, x + px, top + 6, 2);
            circle(cr, x + px, 56, 2);
            (void)py;
        }
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, cell == 2 ? 0.45 : 1.0);
    }
}

// The switch brick: one cell wide, two high; solid, then see-through.
void brick(cairo_t* cr) {
    for (int cell = 0; cell < 2; ++cell) {
        // The cells are 32 wide and 64 high, so both fit on a 64 by 64 sheet.
        const double x = cell * 32;
        cairo_push_group(cr);
        roundedRect(cr, x + 1.5, 1.5, 29, 61, 4);
        fillVertical(cr, 0, 64, {0.92, 0.45, 0.35}, {0.70, 0.25, 0.22});
        line(cr, ink, 2.2);
        for (const double y : {16.0, 32.0, 48.0}) {
            cairo_move_to(cr, x + 3, y);
            cairo_line_to(cr, x + 29, y);
        }
        line(cr, {0.55, 0.18, 0.16}, 2);
        // an arrow badge: it switches places
        cairo_move_to(cr, x + 9, 28);
        cairo_line_to(cr, x + 23, 28);
        cairo_move_to(cr, x + 19, 24);
        cairo_line_to(cr, x + 23, 28);
        cairo_line_to(cr, x + 19, 32);
        cairo_move_to(cr, x + 23, 38);
        cairo_line_to(cr, x + 9, 38);
        cairo_move_to(cr, x + 13, 34);
        cairo_line_to(cr, x + 9, 38);
        cairo_line_to(cr, x + 13, 42);
        line(cr, cream, 2.2);
        cairo_pop_group_to_source(cr);
        // The same fading through a layer as for the crate.
        cairo_paint_with_alpha(cr, cell == 1 ? 0.45 : 1.0);
    }
}

void ray(cairo_t* cr) {
    // The bright inner circle lies 4 to the right of the outer one's centre, so the glow is
    // stronger at the front and trails off to the left.
    cairo_pattern_t* g = cairo_pattern_create_radial(44, 32, 2, 40, 32, 26);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 0.6, 0.9, 1.0, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.7, 1.0, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // a snowflake at the tip
    for (int k = 0; k < 3; ++k) {
        const double a = k * M_PI / 3;
        // Each line is a full diameter, so three of them at 60 degrees give the flake six arms.
        cairo_move_to(cr, 44 - 8 * std::cos(a), 32 - 8 * std::sin(a));
        cairo_line_to(cr, 44 + 8 * std::cos(a), 32 + 8 * std::sin(a));
    }
    line(cr, white, 2.2);
    for (int k = 0; k < 3; ++k) {
        // Three streaks trail off to the left: 26 to 18, 18 to 10 and 10 to 2, at heights 29, 35
        // and 29.
        cairo_move_to(cr, 26 - k * 8, 32 + (k % 2 ? 3 : -3));
        cairo_line_to(cr, 18 - k * 8, 32 + (k % 2 ? 3 : -3));
    }
    line(cr, {0.70, 0.92, 1.0}, 2.5, 0.8);
}

void sucker(cairo_t* cr) {
    for (int cell = 0; cell < 2; ++cell) {
        for (int ring = 0; ring < 3; ++ring) {
            // The second cell's rings are 4 wider, half the spacing between rings (8, 16, 24
            // against 12, 20, 28), so switching cells reads as movement.
            const double r = 8 + ring * 8 + cell * 4;
            circle(cr, cell * 64 + 32, 32, r);
            // Outer rings are thinner and fainter: widths 3, 2.4 and 1.8, opacities 0.9, 0.7 and
            // 0.5.
            line(cr, {0.45, 0.85, 0.35}, 3 - ring * 0.6, 0.9 - ring * 0.2);
        }
        for (int k = 0; k < 6; ++k) {
            // The half radian added in the second cell turns the ring of dots.
            const double a = k * M_PI / 3 + cell * 0.5;
            circle(cr, cell * 64 + 32 + 24 * std::cos(a), 32 + 24 * std::sin(a), 2);
            fill(cr, {0.75, 1.0, 0.55});
            cairo_new_path(cr);
        }
    }
}

// A bridge piece growing in from the left over four 32-pixel cells, in the
// look of the atlas's bridge tile.
void bridge(cairo_t* cr, Rgb wood) {
    for (int cell = 0; cell < 4; ++cell) {
        // Grows by 8 per cell: 8, 16, 24, and 32 for the full width.
        const double w = 8 * (cell + 1);
        roundedRect(cr, cell * 32, 2, w, 11, 2);
        fill(cr, wood);
        line(cr, ink, 2);
        // The struts appear on the finished piece alone.
        if (cell == 3) {
            cairo_move_to(cr, cell * 32 + 16, 13);
            cairo_line_to(cr, cell * 32 + 6, 24);
            cairo_move_to(cr, cell * 32 + 16, 13);
            cairo_line_to(cr, cell * 32 + 26, 24);
            line(cr, mix(wood, ink, 0.3), 2.5);
        }
        for (int k = 0; k < 3; ++k) {
            // Dots rise from the growing end. On the last cell they start at 96 + 32 + 2 = 130,
            // beyond the 128-pixel sheet, so the finished piece shows none.
            circle(cr, cell * 32 + w + 2 + k * 3, 8 - k * 3, 1.5);
            fill(cr, cream, 0.8);
            cairo_new_path(cr);
        }
    }
}

// Scroll arrows: up, down, left, right.
void arrows(cairo_t* cr) {
    for (int cell = 0; cell < 4; ++cell) {
        cairo_save(cr);
        cairo_translate(cr, cell * 64 + 32, 32);
        // One arrow pointing right is drawn and turned into place. With y pointing down, -pi / 2
        // takes the tip from (22, 0) to (0, -22), which is up.
        const double angle[4] = {-M_PI / 2, M_PI / 2, M_PI, 0};
        cairo_rotate(cr, angle[cell]);
        cairo_move_to(cr, 22, 0);
        cairo_line_to(cr, 2, -20);
        cairo_line_to(cr, 2, -9);
        cairo_line_to(cr, -20, -9);
        cairo_line_to(cr, -20, 9);
        cairo_line_to(cr, 2, 9);
        cairo_line_to(cr, 2, 20);
        cairo_close_path(cr);
        // Rounds the corners of the outline; the setting ends with the restore below.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillVertical(cr, -20, 20, cream, honey);
        line(cr, ink, 3.5);
        cairo_restore(cr);
    }
}

}  // namespace

std::vector<Sheet> playSheets() {
    const Rgb sunny{1.0, 0.78, 0.26};
    // Pairs a sheet name with its costume. All five share the same body colour and differ in
    // goggles and gear.
    struct Variant {
        const char* name;
        Costume costume;
    };
    const Variant variants[] = {
        {"pollimo_basic", {sunny, false, 0}},         {"pollimo_basic_goggles", {sunny, true, 0}},
        {"pollimo_sucker", {sunny, false, 1}},        {"pollimo_freeze", {sunny, false, 2}},
        {"pollimo_freeze_goggles", {sunny, true, 2}},
    };
    std::vector<Sheet> out;
    for (const Variant& v : variants) {
        // The painter runs after this function has returned and the variants array has gone, so it
        // needs a costume of its own, captured by value.
        const Costume c = v.costume;
        // Eight cells by four rows of 64, which has to match the layout in heroSheet. Its cells
        // stop at 27, so the last four stay empty.
        out.push_back({v.name, 512, 256, [c](cairo_t* cr) { heroSheet(cr, c); }});
    }
    // The bound matches the number of worlds; a further entry in the table gets no sheets until
    // this changes as well.
    for (int i = 0; i < 4; ++i) {
        const World world = worlds[i];
        out.push_back({std::string("enemy_") + world.name, 384, 128,
                       [i, world](cairo_t* cr) { monster(cr, i, world.monster); }});
        out.push_back(
            {std::string("egg_") + world.name, 192, 64, [world](cairo_t* cr) { egg(cr, world); }});
        out.push_back({std::string("bridgebuilder_") + world.name, 128, 32,
                       [world](cairo_t* cr) { bridge(cr, world.wood); }});
    }
    // The crate sheet is four cells wide although three are painted.
    out.push_back({"crate", 256, 64, crate});
    out.push_back({"switchbrick", 64, 64, brick});
    out.push_back({"freezeray", 64, 64, ray});
    out.push_back({"sucker", 128, 64, sucker});
    out.push_back({"arrows", 256, 64, arrows});
    return out;
}

}  // namespace art
