// Makes glyph files from TrueType fonts:
//   font_build <font.ttf> <pixel size> <4|8> <out.bin>
//   font_build --game-set <data folder>   (the five sets the game loads, from DejaVu)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/font/glyph_font_writer.h"

namespace {

// Rasterises one font, serialises it and writes the file, reporting any failure on stderr. The
// casts to u32 and u16 rely on the caller having checked size and bits.
bool make(const std::string& ttf, long size, long bits, const std::string& out) {
    std::string error;
    const auto font = kx::tools::font::rasteriseFont(
        ttf, kx::u32(size), kx::tools::font::latinCodes(), kx::u16(bits), &error);
    if (!font) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const auto bytes = kx::tools::font::writeGlyphFont(*font);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing pushes buffered bytes out before the result is tested, so a full disk is reported
    // here and not lost when the stream closes.
    if (!file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // This form has two arguments and the other has four, so it must be handled before the argc
    // test below.
    if (argc == 3 && std::string(argv[1]) == "--game-set") {
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
        struct Set {
            const char* name;
            const char* font;
            long size, bits;
        };
        const Set sets[] = {
            {"smallfont", "DejaVuSans.ttf", 12, 4},
            {"font", "DejaVuSans.ttf", 16, 4},
            {"badgefont", "DejaVuSans-Bold.ttf", 18, 8},
            {"smallheader", "DejaVuSans-Bold.ttf", 20, 8},
            {"largefont", "DejaVuSans-Bold.ttf", 32, 8},
        };
        const std::string folder = std::string(argv[2]) + "/localization";
        std::error_code ec;
        // An existing folder is no error, and a failed creation shows up when make cannot write
        // its file.
        std::filesystem::create_directories(folder, ec);
        for (const Set& s : sets) {
            // Stops at the first set that fails; sets already written remain.
            if (!make(dejavu + s.font, s.size, s.bits, folder + "/" + s.name + ".bin")) {
                return 1;
            }
        }
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: font_build <font.ttf> <pixel size> <4|8> <out.bin>\n"
                     "       font_build --game-set <data folder>\n");
        return 2;
    }
    // strtol gives 0 for text that does not begin with a number, which the test below then
    // refuses. The same test keeps both values within the range of the casts in make.
    const long size = std::strtol(argv[2], nullptr, 10);
    const long bits = std::strtol(argv[3], nullptr, 10);
    if (size <= 0 || size > 512 || (bits != 4 && bits != 8)) {
        std::fprintf(stderr, "bad pixel size or bit depth\n");
        return 2;
    }
    return make(argv[1], size, bits, argv[4]) ? 0 : 1;
}
