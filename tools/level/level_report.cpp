// One line per level map: its size in cells, the items it grants, its eggs and
// monsters. scripts/level_report.sh adds the frames each solution takes.
//
//   usage: level_report <map.txt>...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/level/level_writer.h"

namespace {

// The order must match the codes of itemCodes in level_writer.cpp. A map may also give an item as
// a bare number, so codes from 10 up can arrive here and print as "?".
const char* itemName(kx::u8 code) {
    static const char* names[] = {"look",          "bubble",   "cratecreator", "brickswitch",
                                  "bridgebuilder", "teleport", "bubzooka",     "eggzooka",
                                  "ghosttrap",     "sucker"};
    return code < sizeof(names) / sizeof(names[0]) ? names[code] : "?";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pollimo::tools::level;
    if (argc < 2) {
        std::fprintf(stderr, "usage: level_report <map.txt>...\n");
        return 2;
    }
    int status = 0;
    std::printf("%-52s %7s %5s %9s  %s\n", "level", "size", "eggs", "monsters", "items");
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        LevelSource level;
        std::string error;
        // Reading through stream-buffer iterators leaves the stream's state alone, so it still
        // tells whether the file opened. A bad map makes the exit code 1, but the maps after it
        // are still reported.
        if (!in || !parseLevelText(text, level, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], in ? error.c_str() : "cannot read");
            status = 1;
            continue;
        }
        int eggs = 0, monsters = 0;
        for (const Entity& e : level.entities) {
            // Only the low three bits are compared, so kinds that differ in higher bits count
            // together: 0x03 and 0x0B both give 3.
            eggs += (e.kind & 7) == 0;
            monsters += (e.kind & 7) == 3;
        }
        std::string items;
        for (const Item& item : level.items) {
            // The parser stores 255 for "unlimited" and refuses it as a written count, so the two
            // cannot be confused.
            items += std::string(items.empty() ? "" : ", ") + itemName(item.code) + " " +
                     (item.count == 255 ? std::string("unlimited") : std::to_string(item.count));
        }
        std::string name = argv[i];
        const size_t at = name.find("content/levels/");
        if (at != std::string::npos) {
            // 15 is the length of "content/levels/"; a path without that part is printed whole.
            name = name.substr(at + 15);
        }
        const std::string size = std::to_string(level.width) + "x" + std::to_string(level.height);
        std::printf("%-52s %7s %5d %9d  %s\n", name.c_str(), size.c_str(), eggs, monsters,
                    items.empty() ? "-" : items.c_str());
    }
    return status;
}
