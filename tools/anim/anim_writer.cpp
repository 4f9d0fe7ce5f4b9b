/*
 * Turns the text form of sprite animations into a set and the set into big-endian bytes.
 * parseAnimText reads line by line, with each statement applying to the latest animation, and
 * finishes by running checkAnimSet over the result. writeAnimSet narrows values to the widths of
 * the format without testing them, so a set built by other means should pass checkAnimSet first.
 */
#include "tools/anim/anim_writer.h"

#include <charconv>
#include <sstream>

#include "tools/common/be_bytes.h"

namespace pollimo::tools::anim {

using kx::tools::appendBE;
using kx::tools::appendStringBE;

// The order and width of these writes are the file format: counts and loopStart take 4 bytes,
// flags and durations 1, the other numbers 2. Each list is preceded by its count, so a reader
// knows how many records follow.
std::vector<u8> writeAnimSet(const AnimSet& set) {
    std::vector<u8> out;
    appendStringBE(out, set.prefix);
    appendBE(out, set.animations.size(), 4);
    for (const Animation& a : set.animations) {
        appendStringBE(out, a.name);
        appendStringBE(out, a.sheet);
        appendBE(out, static_cast<kx::u16>(a.cellWidth), 2);
        appendBE(out, static_cast<kx::u16>(a.cellHeight), 2);
        out.push_back(a.loop ? 1 : 0);
        // Written even when the loop flag is 0, which keeps the layout the same for both kinds.
        appendBE(out, a.loopStart, 4);
        out.push_back(a.flipX ? 1 : 0);
        out.push_back(a.flipY ? 1 : 0);
        appendBE(out, a.frames.size(), 4);
        for (const Frame& f : a.frames) {
            // One byte: a duration of 256 would turn into 0, which is why checkAnimSet stops at
            // 255.
            out.push_back(static_cast<u8>(f.duration));
            for (s32 v : {f.offsetX, f.offsetY, f.dx, f.dy, f.cell, f.alpha}) {
                // The cast keeps the two's complement pattern of negative values: a dx of -2 is
                // stored as FF FE.
                appendBE(out, static_cast<kx::u16>(v), 2);
            }
        }
    }
    return out;
}

namespace {

// Moves of these kinds carry a sprite from cell to cell.
const char* const gridMoves[] = {"walk", "run", "climb", "fall", "bubble"};

// Looks for the kind anywhere in the name and minds the case: "walk_left" counts, and so does
// "waterfall", through "fall".
bool isGridMove(const std::string& name) {
    for (const char* kind : gridMoves) {
        if (name.find(kind) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Adds up the movement from frame first to the end. Eight frames of dx 4 give 32 and pass.
// Negative sums work as well, since -64 % 32 is 0 and -40 % 32 is -8. With no frames the sum is 0,
// which is on the grid.
bool onGrid(const std::vector<Frame>& frames, size_t first) {
    s32 dx = 0, dy = 0;
    for (size_t i = first; i < frames.size(); ++i) {
        dx += frames[i].dx;
        dy += frames[i].dy;
    }
    return dx % 32 == 0 && dy % 32 == 0;
}

bool fitsS16(s32 v) { return v >= -32768 && v <= 32767; }

}  // namespace

// Returns the first problem found, or an empty string when the set is sound. The order matters:
// the loop start and the 16-bit ranges are tested before onGrid relies on them to index and add up
// the frames.
std::string checkAnimSet(const AnimSet& set) {
    if (set.animations.empty()) {
        return "a set holds at least one animation";
    }
    for (const Animation& a : set.animations) {
        const std::string where = "animation '" + a.name + "': ";
        // Compares with 0 and not 1, because the remainder of a negative odd number is -1.
        if (a.cellWidth % 2 != 0 || a.cellHeight % 2 != 0 || a.cellWidth < 0 ||
            a.cellHeight < 0 || !fitsS16(a.cellWidth) || !fitsS16(a.cellHeight)) {
            return where + "cell sizes are even and positive";
        }
        // Also refuses a loop without frames, since 0 >= 0. An animation that does not loop may be
        // empty.
        if (a.loop && a.loopStart >= a.frames.size()) {
            return where + "the loop starts past the last frame";
        }
        for (const Frame& f : a.frames) {
            if (f.duration < 1 || f.duration > 255) {
                return where + "a frame lasts 1 to 255 updates";
            }
            for (s32 v : {f.offsetX, f.offsetY, f.dx, f.dy, f.cell, f.alpha}) {
                if (!fitsS16(v)) {
                    return where + "a frame value does not fit in 16 bits";
                }
            }
        }
        if (isGridMove(a.name)) {
            if (!onGrid(a.frames, 0)) {
                return where + "its movement does not end on the 32-pixel grid";
            }
            // The repeated part needs a test of its own. Steps of 16, 16 and 32 add up to 64, but
            // a loop from frame 1 moves 48 each time and would drift off the grid.
            if (a.loop && !onGrid(a.frames, a.loopStart)) {
                return where + "each loop's movement does not end on the 32-pixel grid";
            }
        }
    }
    return "";
}

namespace {

// The whole word must be a number: "12x" stops before the end and is refused, as are an empty
// word, a leading "+" and a value too large for s32.
bool number(const std::string& word, s32& out) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, out);
    return error == std::errc() && ptr == end && !word.empty();
}

// Returns false so that callers can report and leave in one statement.
bool fail(std::string& error, s32 line, const std::string& why) {
    error = "line " + std::to_string(line) + ": " + why;
    return false;
}

// Duration and cell come first, then the options in any order; those not given keep the defaults
// of Frame, and a repeated one replaces the earlier values. A known key with missing or bad
// numbers matches no other branch and ends in the same refusal as an unknown key.
bool readFrame(std::istringstream& words, Frame& f) {
    std::string a, b;
    if (!(words >> a >> b) || !number(a, f.duration) || !number(b, f.cell)) {
        return false;
    }
    std::string key;
    while (words >> key) {
        std::string x, y;
        if (key == "move" && words >> x >> y && number(x, f.dx) && number(y, f.dy)) {
            continue;
        }
        if (key == "offset" && words >> x >> y && number(x, f.offsetX) && number(y, f.offsetY)) {
            continue;
        }
        if (key == "alpha" && words >> x && number(x, f.alpha)) {
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace

// Clears out first, so nothing of an earlier set survives. After a failure it holds what was read
// up to then and should not be used. On success error is left untouched.
bool parseAnimText(const std::string& text, AnimSet& out, std::string& error) {
    out = AnimSet{};
    std::istringstream lines(text);
    std::string line;
    s32 n = 0;
    Animation* current = nullptr;
    while (std::getline(lines, line)) {
        ++n;
        std::istringstream words(line);
        std::string key;
        // Skips blank lines and comments. A "#" counts only at the start of a line; later on it is
        // part of the value.
        if (!(words >> key) || key[0] == '#') {
            continue;
        }
        std::string rest;
        // Takes the remainder as one piece, so names may contain spaces. A key on its own leaves
        // rest empty.
        std::getline(words >> std::ws, rest);
        std::istringstream args(rest);
        if (key == "prefix") {
            out.prefix = rest;
            continue;
        }
        if (key == "animation") {
            if (rest.empty()) {
                return fail(error, n, "an animation has a name");
            }
            out.animations.push_back(Animation{});
            // Points into the vector, and push_back may move its elements, so the pointer has to
            // be taken anew after each one.
            current = &out.animations.back();
            current->name = rest;
            continue;
        }
        if (!current) {
            return fail(error, n, "'" + key + "' outside an animation");
        }
        std::string a, b, extra;
        if (key == "sheet") {
            current->sheet = rest;
        } else if (key == "cell") {
            // Reading a further word must fail: "cell 16 16 16" is an error, not a cell with
            // something ignored.
            if (!(args >> a >> b) || !number(a, current->cellWidth) ||
                !number(b, current->cellHeight) || (args >> extra)) {
                return fail(error, n, "cell takes a width and a height");
            }
        } else if (key == "loop") {
            s32 start = 0;
            // Negative starts are refused before the cast, which would turn -1 into 4294967295.
            // The upper bound has to wait for checkAnimSet, since the frames may come after this
            // line.
            if (!(args >> a) || !number(a, start) || start < 0) {
                return fail(error, n, "loop takes the frame it resumes at");
            }
            current->loop = true;
            current->loopStart = static_cast<u32>(start);
        } else if (key == "flip") {
            if (rest != "x" && rest != "y" && rest != "xy") {
                return fail(error, n, "flip is x, y or xy");
            }
            current->flipX = rest.find('x') != std::string::npos;
            current->flipY = rest.find('y') != std::string::npos;
        } else if (key == "frame") {
            Frame f;
            if (!readFrame(args, f)) {
                return fail(error, n, "frame <duration> <cell> [move dx dy] [offset x y] [alpha a]");
            }
            current->frames.push_back(f);
        } else {
            return fail(error, n, "unknown statement '" + key + "'");
        }
    }
    // Rules about whole animations can be judged only now. Their message carries the number of the
    // last line read, so the animation's name in it is what leads to the fault.
    const std::string problem = checkAnimSet(out);
    return problem.empty() || fail(error, n, problem);
}

}  // namespace pollimo::tools::anim
