// Decoding of image files into 32-bit pixels: PNG, TGA, BMP and JPG through
// stb_image, and uncompressed DDS (2D and volume) through our own reader.
#pragma once

#include <cstddef>
#include <vector>

#include "core/code/types.h"
#include "port/d3d9/types.h"

namespace kx::d3dx9 {

// No texture of the game is wider or higher; a file that says otherwise is damaged.
constexpr u32 kMaxImageSide = 16384;

enum class ImageFileFormat : u32 { Bmp = 0, Jpg = 1, Tga = 2, Png = 3, Dds = 4 };

struct Image {
    u32 width = 0, height = 0, depth = 1;
    u32 mipLevels = 1;  // as the file has them; only level 0 is decoded
    bool hasAlpha = false;
    bool volume = false;
    d3d9::Format sourceFormat = d3d9::Format::Unknown;
    ImageFileFormat fileFormat = ImageFileFormat::Png;
    std::vector<u32> argb;  // 0xAARRGGBB, rows from the top, slice after slice
};

bool decodeImage(const u8* data, size_t size, Image& out);
bool decodeDds(const u8* data, size_t size, Image& out);

}  // namespace kx::d3dx9
