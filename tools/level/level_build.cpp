// Compiles a level's text map into the game's .pemolevel file.
//
//   usage: level_build <map.txt> <output.pemolevel>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tools/level/level_writer.h"

int main(int argc, char** argv) {
    using namespace pollimo::tools::level;
    if (argc != 3) {
        std::fprintf(stderr, "usage: level_build <map.txt> <output.pemolevel>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "level_build: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LevelSource level;
    std::string error;
    if (!parseLevelText(text, level, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // Packing starts only after the map has parsed, which includes checkLevel, and the output is
    // opened later still, so a rejected map leaves an existing output file as it was.
    const std::vector<kx::u8> file = pack(writePayload(level), Packing::LZ);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // A stream that did not open also fails the write, so a bad output path is reported here with
    // exit code 1; 2 is kept for wrong usage.
    if (!out) {
        std::fprintf(stderr, "level_build: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
