// Writes the engine's effect files below a data folder:
//   effect_build <data folder>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/effect/effect_writer.h"
#include "tools/etx/etx_writer.h"

// Exit codes separate the causes: 2 for a wrong argument count, 1 for a failed write, 0 when the
// file is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: effect_build <data folder>\n");
        return 2;
    }
    using namespace kx::tools;
    const std::string text = effect::writeEffect(effect::postprocessEffect());
    // The namespace turns into nested folders, giving fx/shaders/ below the data folder, and
    // writeFile creates those that are missing.
    const std::string path =
        std::string(argv[1]) + "/" + etx::AssetSet::assetPath("postprocess", "fx.shaders", ".fxo");
    if (!etx::writeFile(path, std::vector<kx::u8>(text.begin(), text.end()))) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
