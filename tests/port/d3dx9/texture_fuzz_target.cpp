// Fuzz entry point for image files: decoded on their own, then loaded the ways the game
// loads textures (a file by path, an asset, a volume), locked and read back. Needs
// SDL's offscreen video driver.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/fs/fs.h"
#include "engine/asset_id.h"
#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"
#include "port/d3dx9/image.h"
#include "tests/support/fuzz/fuzz_support.h"

namespace {

using kx::engine::renderer::Texture;

kx::test::MemoryFileSystem* files = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!kx::fuzz::openRenderer()) {
        __builtin_trap();
    }
    files = new kx::test::MemoryFileSystem(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx::d3dx9::Image image;
    (void)kx::d3dx9::decodeImage(data, size, image);
    (void)kx::d3dx9::decodeDds(data, size, image);
    files->put("textures/fuzz.png", std::vector<kx::u8>(data, data + size));
    {
        Texture texture(kx::engine::AssetID("fuzz", "fuzz"));
        if (texture.loadFromFile("textures/fuzz.png")) {
            kx::engine::renderer::TextureLock lock = texture.lock();
            kx::math::ColorRGBA colour;
            (void)lock.getPixel(0, 0, colour);
            (void)lock.getPixel(kx::s32(texture.getWidth()) - 1, kx::s32(texture.getHeight()) - 1,
                                colour);
        }
    }
    // As an asset: the file is the asset header, then the image.
    if (std::shared_ptr<kx::fs::File> file =
            kx::fs::open("textures/fuzz.png", kx::fs::openmode::read, 0)) {
        (void)kx::engine::renderer::TextureCache::load(kx::engine::AssetID("fuzz", "fuzz"), *file);
    }
    if (std::shared_ptr<kx::fs::File> file =
            kx::fs::open("textures/fuzz.png", kx::fs::openmode::read, 0)) {
        kx::engine::renderer::Texture3D volume(kx::engine::AssetID("fuzz3d", "fuzz"));
        (void)volume.load(*file);
    }
    return 0;
}
