#include "port/d3dx9/image.h"

#include <climits>
#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_PSD
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_MAX_DIMENSIONS kx::d3dx9::kMaxImageSide
#include <stb/stb_image.h>

namespace kx::d3dx9 {

namespace {

// Where a JPEG's markers start (past its start-of-image marker), or 0 for no
// JPEG. As for the decoder, fill bytes of 0xFF may stand before the marker.
size_t jpegStart(const u8* d, size_t n) {
    size_t at = 0;
    while (at < n && d[at] == 0xFF) {
        ++at;
    }
    return at > 0 && at < n && d[at] == 0xD8 ? at + 1 : 0;
}

ImageFileFormat sniff(const u8* d, size_t n) {
    if (n >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') {
        return ImageFileFormat::Png;
    }
    if (jpegStart(d, n) != 0) {
        return ImageFileFormat::Jpg;
    }
    if (n >= 2 && d[0] == 'B' && d[1] == 'M') {
        return ImageFileFormat::Bmp;
    }
    return ImageFileFormat::Tga;
}

u32 bigEndian32(const u8* d) {
    return u32(d[0]) << 24 | u32(d[1]) << 16 | u32(d[2]) << 8 | u32(d[3]);
}

// The decoder sizes its buffers from the header and the chunk lengths before it
// reads the data, so a small damaged file could make it allocate gigabytes.
// Checked first: every chunk lies inside the file, the image is no larger
// than a texture, and its compressed data can at all inflate to its size.
bool pngFitsItsFile(const u8* d, size_t n) {
    // Deflate makes at most 258 bytes of 2 bits (1032 to 1); the stream
    // header, the checksum and a last block add a few bytes.
    constexpr u64 kInflateRatio = 1032, kStreamSlack = 64;
    size_t at = 8;
    u64 width = 0, height = 0, bitsPerPixel = 0, compressed = 0;
    bool header = false;
    while (at + 12 <= n) {
        const u64 length = bigEndian32(d + at);
        const u8* type = d + at + 4;
        if (length > n - at - 12) {
            return false;
        }
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (header || length != 13) {
                return false;
            }
            header = true;
            width = bigEndian32(type + 4);
            height = bigEndian32(type + 8);
            const u32 depth = type[12];
            static constexpr u8 kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            const u32 colour = type[13];
            bitsPerPixel = colour < 7 ? u64(kChannels[colour]) * depth : 0;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            compressed += length;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += size_t(length) + 12;
    }
    if (!header || width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        bitsPerPixel == 0) {
        return false;
    }
    // A filter byte per row, then the row's pixels.
    const u64 raw = height * (1 + (width * bitsPerPixel + 7) / 8);
    return raw <= compressed * kInflateRatio + kStreamSlack;
}

// The decoder trusts a JPEG's segment lengths and the symbol counts of its
// Huffman tables (more than 256 symbols overrun its tables, even when it only
// reads the header): every segment must lie in the file and every table hold
// at most 256 symbols, within its segment.
bool jpegTablesFit(const u8* d, size_t n) {
    size_t at = jpegStart(d, n);
    while (at + 1 < n) {
        if (d[at] != 0xFF) {
            return false;
        }
        const u8 marker = d[at + 1];
        if (marker == 0xFF) {  // a fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) {  // end of image
            return true;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (at + 4 > n) {
            return false;
        }
        const size_t length = size_t(d[at + 2]) << 8 | d[at + 3];
        if (length < 2 || length > n - at - 2) {
            return false;
        }
        const size_t end = at + 2 + length;
        if (marker == 0xC4) {
            for (size_t p = at + 4; p < end;) {
                if (end - p < 17) {
                    return false;
                }
                size_t symbols = 0;
                for (size_t i = 1; i <= 16; ++i) {
                    symbols += d[p + i];
                }
                if (symbols > 256 || symbols > end - p - 17) {
                    return false;
                }
                p += 17 + symbols;
            }
        }
        at = end;
        if (marker == 0xDA) {
            // Coded data runs to the next marker that is neither a stuffed 0 nor a restart.
            while (at + 1 < n && !(d[at] == 0xFF && d[at + 1] != 0x00 &&
                                   !(d[at + 1] >= 0xD0 && d[at + 1] <= 0xD7))) {
                ++at;
            }
        }
    }
    return true;
}

// The other formats have no chunks to check, but their pixels come from their
// bytes: at most this many pixels a byte (8 for a one-bit bitmap, 128 for a
// run of a targa's run-length packets, deflate's bound for the rest), or the
// header lies and the decoder would fill a huge image from nothing.
bool sizeFitsItsFile(const u8* d, size_t n, ImageFileFormat format) {
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(d, int(n), &w, &h, &comp) || w <= 0 || h <= 0) {
        return false;
    }
    const u64 perByte = format == ImageFileFormat::Bmp   ? 8
                        : format == ImageFileFormat::Tga ? 128
                                                         : 1032;
    return u64(w) * u64(h) <= u64(n) * perByte;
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
    const ImageFileFormat format = sniff(data, size);
    if (format == ImageFileFormat::Jpg && !jpegTablesFit(data, size)) {
        return false;
    }
    if (format == ImageFileFormat::Png ? !pngFitsItsFile(data, size)
                                       : !sizeFitsItsFile(data, size, format)) {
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
    out.fileFormat = format;
    out.argb.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < out.argb.size(); ++i) {
        const stbi_uc* p = pixels + i * 4;
        out.argb[i] = d3d9::colorArgb(p[3], p[0], p[1], p[2]);
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace kx::d3dx9
