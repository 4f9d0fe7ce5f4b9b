// Writes the world effects' textures below a data folder:
//   fxgen <data folder>
#include <cstdio>

#include "tools/fxgen/fx_images.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fxgen <data folder>\n");
        return 2;
    }
    return kx::tools::fxgen::writeEffectTextures(argv[1]) ? 0 : 1;
}
