// Makes a glyph file from a TrueType font:
//   font_build <font.ttf> <pixel size> <4|8> <out.bin>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/font/glyph_font_writer.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: font_build <font.ttf> <pixel size> <4|8> <out.bin>\n");
        return 2;
    }
    const long size = std::strtol(argv[2], nullptr, 10);
    const long bits = std::strtol(argv[3], nullptr, 10);
    if (size <= 0 || size > 512 || (bits != 4 && bits != 8)) {
        std::fprintf(stderr, "bad pixel size or bit depth\n");
        return 2;
    }
    std::string error;
    const auto font = kx::tools::font::rasteriseFont(
        argv[1], kx::u32(size), kx::tools::font::latinCodes(), kx::u16(bits), &error);
    if (!font) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto bytes = kx::tools::font::writeGlyphFont(*font);
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
