/*
 * Encodes pixel words as PNG or DDS images, wraps images as texture assets, and collects assets
 * under hashed file names for writing to disk. The encoders report bad input by returning an empty
 * vector. AssetSet::add checks hashes and stores bytes in memory under the path from assetPath;
 * nothing reaches the disk until writeTo passes the namespace list and each stored file to
 * writeFile.
 */
#include "tools/etx/etx_writer.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/asset_id.h"
#include "tools/common/le_bytes.h"

namespace kx::tools::etx {

namespace {

// The pixel-format part of a DDS header: flags, bits per pixel, and one mask per channel, where a
// zero mask marks an absent channel.
struct PixelLayout {
    u32 flags, bits, r, g, b, a;
};

PixelLayout layoutOf(DdsPixels p) {
    constexpr u32 rgb = 0x40, alphaPixels = 0x1, luminance = 0x20000, alpha = 0x2;
    switch (p) {
        case DdsPixels::A8R8G8B8:
            return {rgb | alphaPixels, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        case DdsPixels::X8R8G8B8: return {rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0};
        case DdsPixels::R8G8B8: return {rgb, 24, 0xFF0000, 0xFF00, 0xFF, 0};
        case DdsPixels::R5G6B5: return {rgb, 16, 0xF800, 0x7E0, 0x1F, 0};
        case DdsPixels::A4R4G4B4: return {rgb | alphaPixels, 16, 0xF00, 0xF0, 0xF, 0xF000};
        case DdsPixels::L8: return {luminance, 8, 0xFF, 0, 0, 0};
        case DdsPixels::A8: return {alpha, 8, 0, 0, 0, 0xFF};
    }
    // Reached only by a value outside the enumerators, which gets the X8R8G8B8 layout.
    return {rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0};
}

// An 8-bit channel placed under a mask.
u32 pack(u32 value8, u32 mask) {
    // An absent channel has to leave early: countr_zero(0) is 32, and shifting a 32-bit word by
    // that much is undefined.
    if (mask == 0) {
        return 0;
    }
    const u32 shift = u32(std::countr_zero(mask));
    const u32 bits = u32(std::popcount(mask));
    // Narrow channels are scaled with rounding, not truncated. For mask 0xF800 (5 bits, shift 11),
    // 128 becomes (128 * 31 + 127) / 255 = 16 and is placed as 0x8000; 255 becomes 31, the full
    // mask.
    const u32 v = bits >= 8 ? value8 << (bits - 8) : (value8 * ((1u << bits) - 1) + 127) / 255;
    return (v << shift) & mask;
}

// Callback for stb_image_write; context is the output vector that encodePng passes in. It appends,
// so the data may come in one piece or several.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<u8>*>(context);
    const auto* p = static_cast<const u8*>(data);
    out->insert(out->end(), p, p + size);
}

}  // namespace

std::vector<u8> encodePng(const std::vector<u32>& argb, u32 width, u32 height, bool alpha) {
    const int comp = alpha ? 4 : 3;
    std::vector<u8> pixels;
    pixels.reserve(argb.size() * size_t(comp));
    for (u32 c : argb) {
        // The encoder takes bytes in R, G, B, A order, so the channels are picked out of the word
        // by shifts, independent of the machine's byte order.
        pixels.push_back(u8(c >> 16));
        pixels.push_back(u8(c >> 8));
        pixels.push_back(u8(c));
        if (alpha) {
            pixels.push_back(u8(c >> 24));
        }
    }
    std::vector<u8> out;
    // The size test comes first so that the encoder never reads past the pixels when the
    // dimensions and the list disagree.
    if (argb.size() != size_t(width) * height ||
        stbi_write_png_to_func(appendBytes, &out, int(width), int(height), comp, pixels.data(),
                               int(width) * comp) == 0) {
        return {};
    }
    return out;
}

std::vector<u8> encodeDds(const std::vector<u32>& argb, u32 width, u32 height, u32 depth,
                          DdsPixels pixels, bool volume) {
    // A 2D image ignores the caller's depth, so the size check below counts a single slice.
    if (!volume) {
        depth = 1;
    }
    if (argb.size() != size_t(width) * height * depth) {
        return {};
    }
    const PixelLayout l = layoutOf(pixels);
    std::vector<u8> out;
    appendU32(out, 0x20534444);  // "DDS "
    // The header size leaves out the four magic bytes, so pixels start at offset 128. The fields
    // below must add up to exactly 124 bytes.
    appendU32(out, 124);
    // caps, height, width, pitch, pixel format, plus depth for volumes
    appendU32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | (volume ? 0x800000u : 0u));
    appendU32(out, height);
    appendU32(out, width);
    // Bytes per row without padding: 5 pixels of R8G8B8 give 15. The pixel loop pads no rows
    // either, and the two must agree.
    appendU32(out, width * (l.bits / 8));
    appendU32(out, volume ? depth : 0);
    appendU32(out, 1);  // one level
    for (int i = 0; i < 11; ++i) {
        appendU32(out, 0);
    }
    // The pixel-format block is 32 bytes, counting this size field itself.
    appendU32(out, 32);
    appendU32(out, l.flags);
    appendU32(out, 0);
    appendU32(out, l.bits);
    appendU32(out, l.r);
    appendU32(out, l.g);
    appendU32(out, l.b);
    appendU32(out, l.a);
    appendU32(out, 0x1000 | (volume ? 0x8u : 0u));  // texture, complex for volumes
    appendU32(out, volume ? 0x200000u : 0u);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, 0);
    for (u32 c : argb) {
        const u32 a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        u32 v;
        // Luminance is taken from red alone, with no weighting of the channels, so grey input is
        // expected.
        if (pixels == DdsPixels::L8) {
            v = r;
        } else {
            v = pack(r, l.r) | pack(g, l.g) | pack(b, l.b) | pack(a, l.a);
        }
        // Only the low bytes are written, lowest first: a 24-bit pixel comes out as B, G, R.
        appendLE(out, v, int(l.bits / 8));
    }
    return out;
}

std::vector<u8> makeTextureEtx(const std::vector<u8>& image) {
    std::vector<u8> out(kEtxHeaderSize + image.size(), 0);
    std::copy(image.begin(), image.end(), out.begin() + kEtxHeaderSize);
    return out;
}

AssetSet::Result AssetSet::add(const std::string& name, const std::string& ns,
                               const std::string& extension, std::vector<u8> bytes) {
    // The second arguments, 0 for names and 1 for namespaces, must match those in assetPath, or
    // the collision checks would cover other hashes than the file names use.
    const u32 nameHash = engine::assetHash(name, 0);
    const u32 nsHash = engine::assetHash(ns, 1);
    // Both checks run before anything is stored, so a refused asset leaves the set unchanged. The
    // same text under the same hash passes, which allows replacement and shared namespaces.
    if (const auto it = names_.find(nameHash); it != names_.end() && it->second != name) {
        return Result::NameCollision;
    }
    if (const auto it = namespaces_.find(nsHash); it != namespaces_.end() && it->second != ns) {
        return Result::NamespaceCollision;
    }
    names_[nameHash] = name;
    namespaces_[nsHash] = ns;
    const std::string path = assetPath(name, ns, extension);
    // The path includes the extension, so one name may hold an ".etx" and an ".fxo" side by side;
    // only an equal path counts as replaced.
    const bool replaced = files_.count(path) != 0;
    files_[path] = std::move(bytes);
    return replaced ? Result::Replaced : Result::Added;
}

std::string AssetSet::assetPath(const std::string& name, const std::string& ns,
                                const std::string& extension) {
    // Each dot opens a subfolder: "fx.shaders" becomes "fx/shaders".
    std::string folder = ns;
    for (char& c : folder) {
        if (c == '.') {
            c = '/';
        }
    }
    return folder + "/" +
           engine::AssetID(engine::assetHash(name, 0), engine::assetHash(ns, 1)).getFileName() +
           extension;
}

bool AssetSet::writeTo(const std::string& folder) const {
    std::string list;
    // Namespaces are listed in order of their hash, not in the order added, one CRLF-ended line
    // each.
    for (const auto& [hash, ns] : namespaces_) {
        (void)hash;
        list += ns + "\r\n";
    }
    if (!writeFile(folder + "/namespace.txt", std::vector<u8>(list.begin(), list.end()))) {
        return false;
    }
    // The first failure stops the loop; files written before it stay on disk.
    for (const auto& [path, bytes] : files_) {
        if (!writeFile(folder + "/" + path, bytes)) {
            return false;
        }
    }
    return true;
}

bool writeFile(const std::string& path, const std::vector<u8>& bytes) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) {
        // The error code only keeps this from throwing. If the folder cannot be made, the stream
        // below fails to open, the write does nothing, and the result is false.
        std::filesystem::create_directories(p.parent_path(), ec);
    }
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

}  // namespace kx::tools::etx
