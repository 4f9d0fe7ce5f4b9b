#include "port/d3dx9/image.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_PSD
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#include <stb/stb_image.h>

namespace kx::d3dx9 {

namespace {

ImageFileFormat sniff(const u8* d, size_t n) {
    if (n >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') {
        return ImageFileFormat::Png;
    }
    if (n >= 2 && d[0] == 0xFF && d[1] == 0xD8) {
        return ImageFileFormat::Jpg;
    }
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') {
        return ImageFileFormat::Bmp;
    }
    return ImageFileFormat::Tga;
}

}  // namespace

bool decodeImage(const u8* data, size_t size, Image& out) {
    if (data == nullptr || size == 0) {
        return false;
    }
    if (size >= 4 && data[0] == 'D' && data[1] == 'D' && data[2] == 'S' && data[3] == ' ') {
        return decodeDds(data, size, out);
    }
    if (size > size_t(INT_MAX)) {
        return false;
    }
    int w = 0, h = 0, comp = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (pixels == nullptr) {
        return false;
    }
    out = Image{};
    out.width = u32(w);
    out.height = u32(h);
    out.hasAlpha = comp == 2 || comp == 4;
    out.sourceFormat = out.hasAlpha ? d3d9::Format::A8R8G8B8 : d3d9::Format::X8R8G8B8;
    out.fileFormat = sniff(data, size);
    out.argb.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const stbi_uc* p = pixels + i * 4;
        out.argb[i] = d3d9::colorArgb(p[3], p[0], p[1], p[2]);
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace kx::d3dx9
