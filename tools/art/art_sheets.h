// The images the art generator can draw, each by name, and the drawing
// helpers they share. Every sheet is drawn by code, the same on every run.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    double r, g, b;
};

// The palette every sheet draws from: outlines in ink, light parts in cream.
inline constexpr Rgb ink{0.16, 0.10, 0.22};
inline constexpr Rgb cream{1.0, 0.96, 0.84};
inline constexpr Rgb honey{1.0, 0.78, 0.30};
inline constexpr Rgb leaf{0.45, 0.78, 0.35};
inline constexpr Rgb sky{0.55, 0.80, 0.98};
inline constexpr Rgb berry{0.78, 0.20, 0.32};

struct Sheet {
    std::string name;
    int width, height;
    std::function<void(cairo_t*)> draw;
};

// Every sheet the generator knows.
const std::vector<Sheet>& sheets();
// Adds a table of sheets to the known ones (each area of art registers its own).
void addSheets(std::vector<Sheet>& out, const std::vector<Sheet>& more);

// Shared drawing: a rounded rectangle path, a vertical two-colour gradient
// fill, and an outline.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
void outline(cairo_t* cr, Rgb colour, double width);
// The pointer arrow's closed path on a 64x64 sheet, its tip in the middle.
void pointerArrow(cairo_t* cr);
// The path of a tuft of two grass blades on the ground at (x, y), their tips at the
// heights leftTip and rightTip.
void grassTuft(cairo_t* cr, double x, double y, double leftTip, double rightTip);
Rgb mix(Rgb a, Rgb b, double t);

// A seeded generator, so every run draws the same picture: each call gives a
// number in [0, 1).
struct Dice {
    unsigned seed;
    double operator()() {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    }
};

std::vector<Sheet> menuSheets();
std::vector<Sheet> sequenceSheets();
std::vector<Sheet> hudSheets();
std::vector<Sheet> playSheets();
std::vector<Sheet> frontendSheets();
std::vector<Sheet> optionsSheets();
std::vector<Sheet> tileSheets();
std::vector<Sheet> scenerySheets();
std::vector<Sheet> particleSheets();
std::vector<Sheet> itemSheets();

}  // namespace art
