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
Rgb mix(Rgb a, Rgb b, double t);

std::vector<Sheet> menuSheets();
std::vector<Sheet> playSheets();

}  // namespace art
