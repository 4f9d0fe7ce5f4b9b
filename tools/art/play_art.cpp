// Placeholder sheets of the things in a level: the round hero in its costumes,
// the monsters, eggs, crates, switch bricks, shots and bridge pieces. Cells are
// 64 pixels square unless a sheet says otherwise; the cell order is the one the
// animation sources name.
#include <cmath>
#include <string>

#include "tools/art/art_sheets.h"

namespace art {

namespace {

const Rgb ink{0.16, 0.10, 0.22};
const Rgb white{1.0, 1.0, 1.0};

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void fill(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill_preserve(cr);
}

void eyes(cairo_t* cr, double cx, double cy, double look, bool crossed) {
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * 8 + look * 7;
        if (crossed) {
            cairo_move_to(cr, ex - 4, cy - 4);
            cairo_line_to(cr, ex + 4, cy + 4);
            cairo_move_to(cr, ex + 4, cy - 4);
            cairo_line_to(cr, ex - 4, cy + 4);
            outline(cr, ink, 2.5);
            continue;
        }
        circle(cr, ex, cy, 5);
        fill(cr, white);
        outline(cr, ink, 1.5);
        circle(cr, ex + look * 2, cy, 2.5);
        cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
        cairo_fill(cr);
    }
}

void smile(cairo_t* cr, double cx, double cy, double w) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, w, 0.15 * M_PI, 0.85 * M_PI);
    outline(cr, ink, 2.5);
}

// The hero's eight poses: front, left, right, back, in the air, dead, in the
// bubble, happy. The costume adds goggles, a sucker pack or a freeze gun.
struct Costume {
    Rgb body;
    bool goggles;
    int gear;  // 0 none, 1 sucker, 2 freeze gun
};

void hero(cairo_t* cr, const Costume& c) {
    for (int pose = 0; pose < 8; ++pose) {
        const double cx = pose * 64 + 32, cy = pose == 4 ? 30 : 36;
        const double look = pose == 1 ? -1 : pose == 2 ? 1 : 0;
        if (pose == 6) {
            circle(cr, cx, 32, 30);
            fill(cr, {0.7, 0.9, 1.0}, 0.35);
            outline(cr, {0.4, 0.7, 0.95}, 2);
        }
        // Feet, then the round body.
        for (const double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, cx + side * 10, 58);
            cairo_scale(cr, 1.6, 1.0);
            circle(cr, 0, 0, 4);
            cairo_restore(cr);
            fill(cr, mix(c.body, ink, 0.35));
            outline(cr, ink, 1.5);
        }
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1.0, pose == 4 ? 1.12 : 0.95);
        circle(cr, 0, 0, 22);
        cairo_restore(cr);
        fillVertical(cr, cy - 22, cy + 22, mix(c.body, white, 0.35), c.body);
        outline(cr, ink, 2.5);
        if (c.gear != 0 && pose != 3) {
            roundedRect(cr, cx + (pose == 1 ? 10 : -22), cy + 4, 12, 10, 3);
            fill(cr, c.gear == 1 ? Rgb{0.4, 0.75, 0.35} : Rgb{0.45, 0.75, 1.0});
            outline(cr, ink, 1.5);
        }
        if (pose == 3) {
            continue;  // the back: no face
        }
        if (c.goggles) {
            roundedRect(cr, cx - 17 + look * 7, cy - 12, 34, 12, 6);
            fill(cr, {0.55, 0.85, 0.95}, 0.6);
            outline(cr, ink, 1.5);
        }
        eyes(cr, cx, cy - 6, look, pose == 5);
        if (pose == 7 || pose == 0) {
            smile(cr, cx + look * 7, cy + 2, pose == 7 ? 9 : 6);
        }
    }
}

// The monster's six poses: front, left, right, frozen, hurt, happy.
void monster(cairo_t* cr, Rgb body) {
    for (int pose = 0; pose < 6; ++pose) {
        const double cx = pose * 64 + 32, cy = 38;
        const double look = pose == 1 ? -1 : pose == 2 ? 1 : 0;
        // A spiky blob: a ring of points around the body.
        cairo_new_path(cr);
        for (int n = 0; n < 16; ++n) {
            const double a = n * M_PI / 8, r = n % 2 ? 20 : 26;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r * 0.9);
        }
        cairo_close_path(cr);
        fillVertical(cr, cy - 24, cy + 24, mix(body, white, 0.3), body);
        outline(cr, ink, 2.5);
        eyes(cr, cx, cy - 4, look, pose == 4);
        if (pose == 5) {
            smile(cr, cx, cy + 4, 8);
        }
        if (pose == 3) {
            roundedRect(cr, cx - 29, 5, 58, 56, 8);
            fill(cr, {0.7, 0.9, 1.0}, 0.55);
            outline(cr, {0.3, 0.6, 0.9}, 3);
        }
    }
}

// The egg: upright, then leaning left and right for the wiggle.
void egg(cairo_t* cr, Rgb spots) {
    for (int pose = 0; pose < 3; ++pose) {
        cairo_save(cr);
        cairo_translate(cr, pose * 64 + 32, 36);
        cairo_rotate(cr, pose == 1 ? -0.25 : pose == 2 ? 0.25 : 0);
        cairo_scale(cr, 0.8, 1.0);
        circle(cr, 0, 0, 22);
        cairo_restore(cr);
        fillVertical(cr, 14, 58, white, {0.95, 0.9, 0.8});
        outline(cr, ink, 2);
        for (const auto& [dx, dy] : {std::pair{-6.0, -6.0}, {6.0, 4.0}, {-2.0, 12.0}}) {
            circle(cr, pose * 64 + 32 + dx, 36 + dy, 3);
            fill(cr, spots);
            cairo_new_path(cr);
        }
    }
}

// The crate: solid, half built, see-through while landing, and empty.
void crate(cairo_t* cr) {
    const Rgb wood{0.72, 0.48, 0.25};
    for (int cell = 0; cell < 3; ++cell) {
        const double x = cell * 64, top = cell == 1 ? 32 : 2;
        const double alpha = cell == 2 ? 0.4 : 1.0;
        roundedRect(cr, x + 2, top, 60, 62 - top, 4);
        fill(cr, wood, alpha);
        outline(cr, ink, 3);
        for (double y = top + 12; y < 60; y += 14) {
            cairo_move_to(cr, x + 4, y);
            cairo_line_to(cr, x + 60, y);
        }
        cairo_move_to(cr, x + 6, top + 4);
        cairo_line_to(cr, x + 58, 60);
        cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, alpha);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The switch brick: one cell wide, two high; solid, then see-through.
void brick(cairo_t* cr) {
    for (int cell = 0; cell < 2; ++cell) {
        const double x = cell * 32, alpha = cell == 1 ? 0.45 : 1.0;
        roundedRect(cr, x + 1, 1, 30, 62, 3);
        fill(cr, {0.8, 0.3, 0.25}, alpha);
        outline(cr, ink, 2);
        for (double y = 16; y < 64; y += 16) {
            cairo_move_to(cr, x + 2, y);
            cairo_line_to(cr, x + 30, y);
        }
        cairo_set_source_rgba(cr, 1, 0.85, 0.75, alpha);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void ray(cairo_t* cr) {
    roundedRect(cr, 4, 26, 56, 12, 6);
    fill(cr, {0.6, 0.9, 1.0}, 0.85);
    outline(cr, {0.3, 0.6, 0.95}, 2);
}

void sucker(cairo_t* cr) {
    for (int cell = 0; cell < 2; ++cell) {
        for (int ring = 0; ring < 3; ++ring) {
            circle(cr, cell * 64 + 32, 32, 8 + ring * 8 + cell * 4);
            outline(cr, {0.45, 0.8, 0.35}, 2);
        }
    }
}

// A bridge piece growing in from the left over four 32-pixel cells.
void bridge(cairo_t* cr, Rgb wood) {
    for (int cell = 0; cell < 4; ++cell) {
        roundedRect(cr, cell * 32 + 1, 8, 8 * (cell + 1) - 2, 16, 3);
        fill(cr, wood);
        outline(cr, ink, 2);
    }
}

struct World {
    const char* name;
    Rgb monster, egg, wood;
};
const World worlds[] = {
    {"forestfalls", {0.55, 0.35, 0.75}, {0.4, 0.7, 0.3}, {0.7, 0.5, 0.3}},
    {"creepycastle", {0.45, 0.45, 0.55}, {0.6, 0.3, 0.6}, {0.5, 0.45, 0.45}},
    {"slimysewer", {0.35, 0.6, 0.3}, {0.5, 0.6, 0.2}, {0.45, 0.5, 0.35}},
    {"bubblebarrage", {0.3, 0.5, 0.8}, {0.3, 0.6, 0.9}, {0.75, 0.7, 0.55}},
};

}  // namespace

std::vector<Sheet> playSheets() {
    const Rgb sunny{1.0, 0.72, 0.25};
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
        const Costume c = v.costume;
        out.push_back({v.name, 512, 64, [c](cairo_t* cr) { hero(cr, c); }});
    }
    for (const World& w : worlds) {
        const World world = w;
        out.push_back({std::string("enemy_") + w.name, 384, 64,
                       [world](cairo_t* cr) { monster(cr, world.monster); }});
        out.push_back(
            {std::string("egg_") + w.name, 192, 64, [world](cairo_t* cr) { egg(cr, world.egg); }});
        out.push_back({std::string("bridgebuilder_") + w.name, 128, 32,
                       [world](cairo_t* cr) { bridge(cr, world.wood); }});
    }
    out.push_back({"crate", 256, 64, crate});
    out.push_back({"switchbrick", 64, 64, brick});
    out.push_back({"freezeray", 64, 64, ray});
    out.push_back({"sucker", 128, 64, sucker});
    return out;
}

}  // namespace art
