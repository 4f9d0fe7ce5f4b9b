// Writes the world effects' textures below a data folder:
//   fxgen <data folder>
// the volume assets "NoiseVolume" and "Random3D" of "fx.shaders" and the images
// "fx/shaders/noise_rgb.png" and "fx/shaders/pemo_mask.png".
#include <cstdio>
#include <string>

#include "tools/etx/etx_writer.h"
#include "tools/fxgen/fx_images.h"

namespace {

constexpr kx::u32 kVolumeSize = 32;
constexpr kx::u32 kImageSize = 256;

bool write(const std::string& path, const std::vector<kx::u8>& bytes) {
    if (bytes.empty() || !kx::tools::etx::writeFile(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fxgen <data folder>\n");
        return 2;
    }
    using namespace kx::tools;
    const std::string root = std::string(argv[1]) + "/";
    auto volume = [&](const char* name, const fxgen::Pixels& pixels) {
        return write(root + etx::AssetSet::assetPath(name, "fx.shaders", ".etx"),
                     etx::encodeDds(pixels, kVolumeSize, kVolumeSize, kVolumeSize,
                                    etx::DdsPixels::A8R8G8B8, true));
    };
    auto image = [&](const char* path, const fxgen::Pixels& pixels) {
        return write(root + path, etx::encodePng(pixels, kImageSize, kImageSize, false));
    };
    const bool ok = volume("NoiseVolume", fxgen::smoothNoiseVolume(kVolumeSize, 20261)) &&
                    volume("Random3D", fxgen::randomVolume(kVolumeSize, 7331)) &&
                    image("fx/shaders/noise_rgb.png", fxgen::randomImage(kImageSize, 4242)) &&
                    image("fx/shaders/pemo_mask.png", fxgen::softDiscMask(kImageSize));
    return ok ? 0 : 1;
}
