// Builds the cue engine's settings and banks from a manifest (see bank_build.h).
#include <iostream>

#include "tools/xact/bank_build.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xact_build <output folder> <manifest>\n";
        return 2;
    }
    std::string error;
    if (!kx::tools::xact::buildFromManifest(argv[2], argv[1], error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
