/*
 * Turns solution text into a list of commands, one line at a time. loadSolution reads the whole
 * file and hands it to parseSolution, which cuts comments, splits each line into words and checks
 * the word count and numbers before it stores a Command. Reading stops at the first bad line, and
 * the message gains the file path on its way out.
 */
#include "tools/solve/solution.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace pollimo::solve {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// The whole word must be a number: "12x" fails because the parse stops before the end, and a value
// too large for s32 fails through the error code.
bool number(const std::string& text, s32& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// The index in the table is the value returned, so the order matters: LevelSession::use() compares
// against 1 (bubble), 5 (teleport) and 9 (sucker).
s32 itemTypeByName(const std::string& name) {
    static const char* const names[] = {"look",          "bubble",   "cratecreator", "brickswitch",
                                        "bridgebuilder", "teleport", "bubzooka",     "eggzooka",
                                        "ghosttrap",     "sucker"};
    for (s32 i = 0; i < 10; ++i) {
        if (name == names[i]) {
            return i;
        }
    }
    return -1;
}

bool parseSolution(const std::string& text, Solution& out, std::string& error) {
    out.commands.clear();
    std::istringstream in(text);
    s32 lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        Command c;
        c.line = lineNumber;
        const std::string& verb = w[0];
        // The word count is part of each match, so "goto 3" fits no branch and ends in the "cannot
        // read" message.
        if (verb == "wait" && w.size() == 1) {
            c.kind = CommandKind::Wait;
        } else if (verb == "wait" && w.size() == 2) {
            c.kind = CommandKind::WaitFrames;
            if (!number(w[1], c.x) || c.x < 0) {
                return fail("wait needs a frame count of 0 or more");
            }
        } else if ((verb == "goto" || verb == "use") && w.size() == 3) {
            c.kind = verb == "goto" ? CommandKind::Goto : CommandKind::Use;
            if (!number(w[1], c.x) || !number(w[2], c.y) || c.x < 0 || c.y < 0) {
                return fail(verb + " needs two cell coordinates of 0 or more");
            }
        } else if (verb == "item" && w.size() == 2) {
            c.kind = CommandKind::Item;
            c.name = w[1];
            if (itemTypeByName(c.name) < 0) {
                return fail("no item named '" + c.name + "'");
            }
        } else if (verb == "key" && w.size() == 2) {
            // Action names of key and hold are not checked here; LevelSession::run() looks them up
            // when the command is reached.
            c.kind = CommandKind::Key;
            c.name = w[1];
        } else if (verb == "hold" && w.size() == 3) {
            c.kind = CommandKind::Hold;
            c.name = w[1];
            if (!number(w[2], c.x) || c.x < 1) {
                return fail("hold needs an action and a frame count of 1 or more");
            }
        } else {
            return fail("cannot read '" + line + "'");
        }
        out.commands.push_back(c);
    }
    return true;
}

bool loadSolution(const std::string& path, Solution& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parseSolution(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace pollimo::solve
