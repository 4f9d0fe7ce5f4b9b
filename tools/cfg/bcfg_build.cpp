// Builds a config hive from text files for the data build; several sources
// make one hive.
//
// Each line is "<type> <dotted.path> <value>" with the types string, real, integer
// and bool (true/false); a string value is the rest of the line. Blank lines and
// lines starting with '#' are skipped. Every path starts with the same root name.
//
//   usage: bcfg_build <input.txt>... <output.bcfg>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "tools/cfg/bcfg_writer.h"

namespace {

template <class T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

bool addLine(kx::tools::cfg::BcfgWriter& writer, const std::string& type, const std::string& path,
             const std::string& value) {
    if (type == "string") {
        return writer.addString(path, value);
    }
    if (type == "real") {
        auto number = parseNumber<float>(value);
        return number && writer.addReal(path, *number);
    }
    if (type == "integer") {
        auto number = parseNumber<kx::s32>(value);
        return number && writer.addInteger(path, *number);
    }
    if (type == "bool" && (value == "true" || value == "false")) {
        return writer.addBool(path, value == "true");
    }
    return false;
}

// One source file into the writer; false (with a message) on the first bad line.
bool addFile(const char* name, std::optional<kx::tools::cfg::BcfgWriter>& writer,
             std::set<std::string>& seen) {
    std::ifstream in(name);
    if (!in) {
        std::fprintf(stderr, "bcfg_build: cannot read %s\n", name);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t typeEnd = line.find(' ');
        size_t pathEnd = typeEnd == std::string::npos ? typeEnd : line.find(' ', typeEnd + 1);
        if (pathEnd == std::string::npos) {
            std::fprintf(stderr, "%s:%d: expected <type> <path> <value>\n", name, number);
            return false;
        }
        std::string type = line.substr(0, typeEnd);
        std::string path = line.substr(typeEnd + 1, pathEnd - typeEnd - 1);
        std::string value = line.substr(pathEnd + 1);
        if (!seen.insert(path).second) {
            std::fprintf(stderr, "%s:%d: %s is given twice\n", name, number, path.c_str());
            return false;
        }
        if (!writer) {
            writer.emplace(path.substr(0, path.find('.')));
        }
        if (!addLine(*writer, type, path, value)) {
            std::fprintf(stderr, "%s:%d: bad entry\n", name, number);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bcfg_build <input.txt>... <output.bcfg>\n");
        return 2;
    }
    std::optional<kx::tools::cfg::BcfgWriter> writer;
    std::set<std::string> seen;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!addFile(argv[i], writer, seen)) {
            return 1;
        }
    }
    const char* output = argv[argc - 1];
    if (!writer || !writer->save(output)) {
        std::fprintf(stderr, "bcfg_build: cannot write %s\n", output);
        return 1;
    }
    return 0;
}
