// Uncompressed DDS: a 4-byte magic "DDS ", a 124-byte header, then the pixels of
// level 0 (for a volume: depth slices one after the other).
#include <bit>
#include <cstring>

#include "port/d3dx9/image.h"

namespace kx::d3dx9 {

namespace {

constexpr u32 kMagic = 0x20534444;  // "DDS "
constexpr u32 kHeaderSize = 124;
constexpr u32 kFlagDepth = 0x800000;
constexpr u32 kPixelAlphaPixels = 0x1;
constexpr u32 kPixelAlpha = 0x2;
constexpr u32 kPixelFourCc = 0x4;
constexpr u32 kPixelRgb = 0x40;
constexpr u32 kPixelLuminance = 0x20000;
constexpr u32 kCaps2Cubemap = 0x200;
constexpr u32 kCaps2Volume = 0x200000;
constexpr u32 kMaxSide = kMaxImageSide;

// Puts the value together byte by byte, lowest byte first, so neither the host's byte order nor
// the alignment of p matters. Four bytes must be readable at p.
u32 readU32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

// The channel of a pixel under a mask, scaled to 8 bits.
u32 channel(u32 pixel, u32 mask) {
    // An absent channel reads as 0. Without this exit, max below would be 0 and the division would
    // fail.
    if (mask == 0) {
        return 0;
    }
    const u32 shift = u32(std::countr_zero(mask));
    const u32 bits = u32(std::popcount(mask));
    const u32 v = (pixel & mask) >> shift;
    // Wide channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (bits >= 8) {
        return v >> (bits - 8);
    }
    // Narrow channels are scaled with rounding, so a full channel stays full. With 5 bits max is
    // 31: 31 gives (7905 + 15) / 31 = 255, and 16 gives (4080 + 15) / 31 = 132.
    const u32 max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}

}  // namespace

// Does all its checks before it touches out, so a rejected file leaves the caller's image as it
// was.
bool decodeDds(const u8* data, size_t size, Image& out) {
    if (data == nullptr || size < 4 + kHeaderSize || readU32(data) != kMagic) {
        return false;
    }
    const u8* h = data + 4;
    if (readU32(h) != kHeaderSize) {
        return false;
    }
    const u32 flags = readU32(h + 4);
    const u32 height = readU32(h + 8);
    const u32 width = readU32(h + 12);
    const u32 depthField = readU32(h + 20);
    const u32 mips = readU32(h + 24);
    const u32 pfFlags = readU32(h + 76);
    const u32 bitCount = readU32(h + 84);
    const u32 rMask = readU32(h + 88), gMask = readU32(h + 92), bMask = readU32(h + 96);
    const u32 aMask = readU32(h + 100);
    const u32 caps2 = readU32(h + 108);
    if ((pfFlags & kPixelFourCc) != 0 || (caps2 & kCaps2Cubemap) != 0) {
        return false;  // compressed and cube images are not ours
    }
    if ((pfFlags & (kPixelRgb | kPixelLuminance | kPixelAlpha)) == 0) {
        return false;
    }
    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    // Both flags are needed for a volume. With only one of them the depth field is ignored and the
    // image has a single slice.
    const bool volume = (caps2 & kCaps2Volume) != 0 && (flags & kFlagDepth) != 0;
    const u32 depth = volume ? (depthField == 0 ? 1 : depthField) : 1;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || depth > kMaxSide) {
        return false;
    }
    // Rows are taken as tightly packed: three pixels of 24 bits make 9 bytes, with no padding.
    const u32 bytes = bitCount / 8;
    const u64 pitch = u64(width) * bytes;
    const u64 need = pitch * height * depth;
    // Only level 0 has to be present. Bytes after it, such as smaller levels, are allowed and not
    // read.
    if (need > size - (4 + kHeaderSize)) {
        return false;
    }
    const bool alpha = (pfFlags & (kPixelAlphaPixels | kPixelAlpha)) != 0 && aMask != 0;
    const bool luminance = (pfFlags & kPixelLuminance) != 0;
    const bool alphaOnly = (pfFlags & kPixelAlpha) != 0 && (pfFlags & kPixelRgb) == 0 && !luminance;

    out = Image{};
    out.width = width;
    out.height = height;
    out.depth = depth;
    out.volume = volume;
    out.mipLevels = mips == 0 ? 1 : mips;
    out.hasAlpha = alpha;
    out.fileFormat = ImageFileFormat::Dds;
    // Layouts other than these leave sourceFormat at the default of a new Image; the pixels are
    // still decoded through their masks.
    if (bitCount == 32 && rMask == 0xFF0000 && gMask == 0xFF00 && bMask == 0xFF) {
        out.sourceFormat = alpha ? d3d9::Format::A8R8G8B8 : d3d9::Format::X8R8G8B8;
    } else if (bitCount == 24) {
        out.sourceFormat = d3d9::Format::R8G8B8;
    }
    out.argb.resize(size_t(width) * height * depth);
    const u8* p = data + 4 + kHeaderSize;
    for (size_t i = 0; i < out.argb.size(); ++i, p += bytes) {
        u32 px = 0;
        // Gathers 1 to 4 bytes with the lowest first, so the masks apply alike at each pixel size.
        for (u32 b = 0; b < bytes; ++b) {
            px |= u32(p[b]) << (8 * b);
        }
        const u32 a = alpha ? channel(px, aMask) : 255;
        u32 r, g, bl;
        if (alphaOnly) {
            r = g = bl = 0;
        } else if (luminance) {
            // Luminance is stored under the red mask and copied to all three colours, which gives
            // grey.
            r = g = bl = channel(px, rMask);
        } else {
            r = channel(px, rMask);
            g = channel(px, gMask);
            bl = channel(px, bMask);
        }
        out.argb[i] = d3d9::colorArgb(a, r, g, bl);
    }
    return true;
}

}  // namespace kx::d3dx9
