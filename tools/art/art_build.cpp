// Draws images for the data build:
//   art_build <sheet name> <out.png>
//   art_build --list        (the names it knows)
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/art/art_sheets.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& s : art::sheets()) {
            std::printf("%s %dx%d\n", s.name.c_str(), s.width, s.height);
        }
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_build <sheet name> <out.png> | art_build --list\n");
        return 2;
    }
    for (const auto& s : art::sheets()) {
        if (s.name != argv[1]) {
            continue;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
        cairo_t* cr = cairo_create(surface);
        s.draw(cr);
        cairo_destroy(cr);
        const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
        cairo_surface_destroy(surface);
        // Text drawing leaves font caches that live until exit otherwise.
        cairo_debug_reset_static_data();
        FcFini();
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art_build: cannot write %s: %s\n", argv[2], cairo_status_to_string(status));
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "art_build: no sheet named %s\n", argv[1]);
    return 1;
}
