// Builds drawing assets from a manifest, one asset a line:
//   texture <namespace> <name> <image file>   a 2D ".etx" holding the image as it is
//   volume <namespace> <name> <dds file>      a volume ".etx": the DDS itself
// and writes them, with "namespace.txt", below the output folder.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "tools/etx/etx_writer.h"

namespace {

bool readFile(const std::string& path, std::vector<kx::u8>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kx::tools::etx;
    if (argc != 3) {
        std::cerr << "usage: etx_build <output folder> <manifest>\n";
        return 2;
    }
    std::ifstream manifest(argv[2]);
    if (!manifest) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 1;
    }
    const std::filesystem::path base = std::filesystem::path(argv[2]).parent_path();
    AssetSet set;
    std::string line;
    int lineNo = 0;
    while (std::getline(manifest, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string kind, ns, name, file;
        if (!(words >> kind) || kind[0] == '#') {
            continue;
        }
        if (!(words >> ns >> name >> file) || (kind != "texture" && kind != "volume")) {
            std::cerr << argv[2] << ":" << lineNo << ": expected texture|volume ns name file\n";
            return 1;
        }
        std::vector<kx::u8> bytes;
        if (!readFile((base / file).string(), bytes) || bytes.empty()) {
            std::cerr << argv[2] << ":" << lineNo << ": cannot read " << file << "\n";
            return 1;
        }
        if (kind == "texture") {
            bytes = makeTextureEtx(bytes);
        }
        const AssetSet::Result r = set.add(name, ns, ".etx", std::move(bytes));
        if (r == AssetSet::Result::NameCollision || r == AssetSet::Result::NamespaceCollision) {
            std::cerr << argv[2] << ":" << lineNo << ": the hash of " << name << " in " << ns
                      << " collides with another asset\n";
            return 1;
        }
    }
    if (!set.writeTo(argv[1])) {
        std::cerr << "cannot write below " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
