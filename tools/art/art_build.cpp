// Draws images for the data build:
//   art_build <sheet name> <out.png>
//   art_build --list        (the names it knows)
//   art_build --tile-animations <world 1..4> <out.xml>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/art/art_sheets.h"
#include "tools/art/tile_codes.h"

namespace {

// The tile-animation set of a world's atlas: "tile" is the animating tile's
// index (code - 1), the frames are codes.
int writeTileAnimations(int world, const char* path) {
    if (world < 1 || world > 4) {
        std::fprintf(stderr, "art_build: no world %d\n", world);
        return 2;
    }
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::fprintf(stderr, "art_build: cannot write %s\n", path);
        return 1;
    }
    std::fprintf(out, "<tileanimations>\n");
    for (const art::TileAnim& a : art::tileAnims(world)) {
        std::fprintf(
            out, "    <animation tile=\"%d\" offset=\"%d\" framecount=\"%d\" timeout=\"%d\" />\n",
            a.code - 1, a.firstFrame, a.frames, a.timeout);
    }
    std::fprintf(out, "</tileanimations>\n");
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& s : art::sheets()) {
            std::printf("%s %dx%d\n", s.name.c_str(), s.width, s.height);
        }
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--tile-animations") == 0) {
        return writeTileAnimations(std::atoi(argv[2]), argv[3]);
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_build <sheet name> <out.png> | art_build --list\n");
        return 2;
    }
    for (const auto& s : art::sheets()) {
        if (s.name != argv[1]) {
            continue;
        }
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.width, s.height);
        cairo_t* cr = cairo_create(surface);
        s.draw(cr);
        cairo_destroy(cr);
        const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
        cairo_surface_destroy(surface);
        // Text drawing leaves font caches that live until exit otherwise.
        cairo_debug_reset_static_data();
        FcFini();
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "art_build: cannot write %s: %s\n", argv[2],
                         cairo_status_to_string(status));
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "art_build: no sheet named %s\n", argv[1]);
    return 1;
}
