// loc_table_tool <source.xml> <table.bin>: writes a text table from its XML source.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/xml/xml_document.h"
#include "core/xml/xml_reader.h"
#include "tools/loc/loc_source.h"
#include "tools/loc/loc_table_writer.h"

namespace {

// The engine's reader over a source file read here, outside any registered file system.
class SourceReader : public kx::xml::XmlFileReader {
public:
    explicit SourceReader(const std::string& bytes) { loadBytes(bytes.data(), bytes.size()); }
};

int fail(const std::string& message) {
    std::fprintf(stderr, "loc_table_tool: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: loc_table_tool <source.xml> <table.bin>");
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        return fail(std::string("cannot read ") + argv[1]);
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SourceReader reader(bytes);
    std::unique_ptr<kx::xml::XmlNode> root = kx::xml::buildTree(reader, true);
    if (!root) {
        return fail(std::string(argv[1]) + " holds no element");
    }
    kx::tools::LocTable table;
    std::vector<kx::u8> out;
    std::string error;
    if (!kx::tools::readLocSource(*root, table, error) ||
        !kx::tools::writeLocTable(table, out, error)) {
        return fail(std::string(argv[1]) + ": " + error);
    }
    // Written beside the target and renamed over it, so a failed run leaves the old table.
    const std::string target = argv[2];
    const std::string temporary = target + ".tmp";
    std::error_code ec;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()),
                   static_cast<std::streamsize>(out.size()));
        if (!file.flush()) {
            std::filesystem::remove(temporary, ec);
            return fail("cannot write " + temporary);
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return fail("cannot write " + target + ": " + ec.message());
    }
    return 0;
}
