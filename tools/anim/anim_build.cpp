// Compiles a sprite-animation text source into the game's .anim file.
//
//   usage: anim_build <source.txt> <output.anim>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/anim/anim_writer.h"

// Exits with 2 for wrong usage and 1 when reading, parsing or writing fails. The output is opened
// only after the source has parsed, because trunc empties an existing file: a faulty source leaves
// the old .anim as it was.
int main(int argc, char** argv) {
    using namespace pollimo::tools::anim;
    if (argc != 3) {
        std::fprintf(stderr, "usage: anim_build <source.txt> <output.anim>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "anim_build: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AnimSet set;
    std::string error;
    if (!parseAnimText(text, set, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Needs no check of its own, as parseAnimText accepts only sets that pass checkAnimSet.
    const std::vector<kx::u8> file = writeAnimSet(set);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::fprintf(stderr, "anim_build: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
