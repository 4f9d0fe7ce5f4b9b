// Textures from image files and from images in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "port/d3d9/device.h"
#include "port/d3dx9/image.h"

namespace kx::d3dx9 {

struct ImageInfo {
    u32 width = 0, height = 0, depth = 0, mipLevels = 0;
    d3d9::Format format = d3d9::Format::Unknown;
    d3d9::ResourceType resourceType = d3d9::ResourceType::Texture;
    ImageFileFormat imageFileFormat = ImageFileFormat::Png;
};

// Images always load at their own size (GL 2.1 has non-power-of-two textures),
// with one level. Format Unknown takes A8R8G8B8 for images with alpha, else X8R8G8B8.
struct TextureOptions {
    u32 usage = 0;
    d3d9::Format format = d3d9::Format::Unknown;
    d3d9::Pool pool = d3d9::Pool::Managed;
};

// The path may use '\' or '/'; when it does not exist as written, each part is
// matched without regard to letter case.
std::shared_ptr<d3d9::Texture> createTextureFromFile(d3d9::Device& device, const std::string& path,
                                                     const TextureOptions& options,
                                                     ImageInfo* info);
std::shared_ptr<d3d9::Texture> createTextureFromFileInMemory(d3d9::Device& device, const void* data,
                                                             size_t size,
                                                             const TextureOptions& options,
                                                             ImageInfo* info);
std::shared_ptr<d3d9::VolumeTexture> createVolumeTextureFromFileInMemory(
    d3d9::Device& device, const void* data, size_t size, const TextureOptions& options,
    ImageInfo* info);
std::shared_ptr<d3d9::Texture> createTexture(d3d9::Device& device, u32 width, u32 height,
                                             u32 mipLevels, u32 usage, d3d9::Format format,
                                             d3d9::Pool pool);

// The existing path that a path names, with '\' as '/' and letter case ignored
// where the exact name is missing; empty when there is none.
std::string resolvePath(const std::string& path);

}  // namespace kx::d3dx9
