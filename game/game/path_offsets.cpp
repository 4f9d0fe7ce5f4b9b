/*
 * Turns a text file into a list of offsets, keeping the order of its lines and dropping those it
 * cannot read.
 */
#include "game/game/path_offsets.h"

#include <fstream>

#include "core/code/error_status.h"
#include "core/str/convert.h"
#include "core/str/string_utils.h"
#include "game/common/types.h"

namespace pollimo::game {

std::vector<kx::math::Point2> readPathOffsets(const std::string& path) {
    std::vector<kx::math::Point2> offsets;
    std::ifstream in(path);
    std::string line;
    const std::string blanks = " \t\n\r";
    while (std::getline(in, line)) {
        line = kx::str::trim(line, blanks);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string left;
        std::string right;
        if (!kx::str::splitOnce(line, ',', left, right)) {
            continue;
        }
        // A new status for each line keeps a failed one from affecting the next; the line "-1, 2"
        // gives (-1, 2).
        kx::code::ErrorStatus status;
        const s32 dx = kx::str::parseS32(kx::str::trim(left, blanks), &status);
        const s32 dy = kx::str::parseS32(kx::str::trim(right, blanks), &status);
        if (!status.hasError()) {
            offsets.emplace_back(dx, dy);
        }
    }
    return offsets;
}

}  // namespace pollimo::game
