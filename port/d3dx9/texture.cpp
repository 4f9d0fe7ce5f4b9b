/*
 * Turns image files, or their bytes in memory, into device textures. The path version finds the
 * file on disk, reads it whole and hands the bytes to the in-memory version, which decodes them to
 * 32-bit pixels, creates a texture and copies the pixels in under a lock. Volume textures take the
 * same route with a box lock and several slices. A failure at any step returns null and leaves the
 * caller's info untouched.
 */
#include "port/d3dx9/texture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace kx::d3dx9 {

namespace {

// Checked before the read buffer is allocated, so an oversized file costs no memory.
constexpr std::uintmax_t kMaxFileSize = 512u * 1024 * 1024;

// Folds only ASCII letters; other bytes, such as those of UTF-8 names, must match exactly.
bool equalNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        x = (x >= 'A' && x <= 'Z') ? char(x - 'A' + 'a') : x;
        y = (y >= 'A' && y <= 'Z') ? char(y - 'A' + 'a') : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Only the two 32-bit formats are ever returned, because copyRows writes four bytes per pixel. Any
// other wish falls back to the one that fits the image's alpha.
d3d9::Format chooseFormat(const Image& image, d3d9::Format wanted) {
    if (wanted == d3d9::Format::A8R8G8B8 || wanted == d3d9::Format::X8R8G8B8) {
        return wanted;
    }
    return image.hasAlpha ? d3d9::Format::A8R8G8B8 : d3d9::Format::X8R8G8B8;
}

// Describes the file, not the texture made from it: the format and mip count can differ from what
// was created, since the loaders create a single level.
void fillInfo(const Image& image, bool volume, ImageInfo* info) {
    if (info == nullptr) {
        return;
    }
    info->width = image.width;
    info->height = image.height;
    info->depth = image.depth;
    info->mipLevels = image.mipLevels;
    info->format = image.sourceFormat != d3d9::Format::Unknown
                       ? image.sourceFormat
                       : (image.hasAlpha ? d3d9::Format::A8R8G8B8 : d3d9::Format::X8R8G8B8);
    info->resourceType = volume ? d3d9::ResourceType::VolumeTexture : d3d9::ResourceType::Texture;
    info->imageFileFormat = image.fileFormat;
}

// The first `slices` slices of the image, row by row, into locked texture memory.
void copyRows(const Image& image, u32 slices, void* bits, size_t rowPitch, size_t slicePitch) {
    auto* dst = static_cast<u8*>(bits);
    for (u32 z = 0; z < slices; ++z) {
        for (u32 y = 0; y < image.height; ++y) {
            // Pitches are in bytes and may include padding, so rows are copied one at a time. At
            // width 3 and pitch 16, 12 bytes are copied and the next row starts at 16. The source
            // is packed: slice 1, row 1 of a 4x2 image starts at pixel (1 * 2 + 1) * 4 = 12.
            std::memcpy(dst + size_t(z) * slicePitch + size_t(y) * rowPitch,
                        &image.argb[(size_t(z) * image.height + y) * image.width],
                        size_t(image.width) * 4);
        }
    }
}

std::shared_ptr<d3d9::Texture> upload(d3d9::Device& device, const Image& image,
                                      const TextureOptions& options) {
    auto texture = device.createTexture(image.width, image.height, 1, options.usage,
                                        chooseFormat(image, options.format), options.pool);
    if (!texture) {
        return nullptr;
    }
    d3d9::LockedRect rect;
    if (!texture->lockRect(0, rect, d3d9::LockDiscard)) {
        return nullptr;
    }
    copyRows(image, 1, rect.bits, size_t(rect.pitch), 0);
    texture->unlockRect(0);
    return texture;
}

}  // namespace

// Maps a path with backslashes and any letter case to an existing file on a case-sensitive file
// system, or returns an empty string. If only data/a.png exists, "Data\A.PNG" resolves to
// "./data/a.png".
std::string resolvePath(const std::string& path) {
    namespace fs = std::filesystem;
    std::string p = path;
    for (char& c : p) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::error_code ec;
    if (p.empty()) {
        return {};
    }
    if (fs::exists(p, ec)) {
        return p;
    }
    fs::path result = p[0] == '/' ? fs::path("/") : fs::path(".");
    for (const fs::path& part : fs::path(p).relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") {
            continue;
        }
        fs::path next = result / part;
        // An exact match wins; the directory is scanned only when there is none. Of several names
        // differing only in case, the first one listed is taken.
        if (!fs::exists(next, ec)) {
            bool found = false;
            // A directory that can't be read, or a plain file in the middle of the path, sets ec
            // and ends the loop, which counts as not found.
            for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
                if (equalNoCase(it->path().filename().string(), name)) {
                    next = it->path();
                    found = true;
                    break;
                }
            }
            if (!found) {
                return {};
            }
        }
        result = next;
    }
    return result.string();
}

std::shared_ptr<d3d9::Texture> createTextureFromFile(d3d9::Device& device, const std::string& path,
                                                     const TextureOptions& options,
                                                     ImageInfo* info) {
    const std::string real = resolvePath(path);
    if (real.empty()) {
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(real, ec);
    if (ec || size == 0 || size > kMaxFileSize) {
        return nullptr;
    }
    std::ifstream in(real, std::ios::binary);
    std::vector<u8> bytes(size);
    // A read that comes up short, say because the file shrank after its size was taken, fails here
    // instead of passing on a partly filled buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
        return nullptr;
    }
    return createTextureFromFileInMemory(device, bytes.data(), bytes.size(), options, info);
}

std::shared_ptr<d3d9::Texture> createTextureFromFileInMemory(d3d9::Device& device, const void* data,
                                                             size_t size,
                                                             const TextureOptions& options,
                                                             ImageInfo* info) {
    Image image;
    // Volume images are refused, as a 2D texture would hold just their first slice.
    if (!decodeImage(static_cast<const u8*>(data), size, image) || image.volume) {
        return nullptr;
    }
    auto texture = upload(device, image, options);
    if (texture) {
        fillInfo(image, false, info);
    }
    return texture;
}

std::shared_ptr<d3d9::VolumeTexture> createVolumeTextureFromFileInMemory(
    d3d9::Device& device, const void* data, size_t size, const TextureOptions& options,
    ImageInfo* info) {
    Image image;
    // Flat images are accepted here and become a volume of the image's depth, which is 1 unless
    // the decoder sets it.
    if (!decodeImage(static_cast<const u8*>(data), size, image)) {
        return nullptr;
    }
    auto volume =
        device.createVolumeTexture(image.width, image.height, image.depth, 1, options.usage,
                                   chooseFormat(image, options.format), options.pool);
    if (!volume) {
        return nullptr;
    }
    d3d9::LockedBox box;
    if (!volume->lockBox(0, box, d3d9::LockDiscard)) {
        return nullptr;
    }
    copyRows(image, image.depth, box.bits, size_t(box.rowPitch), size_t(box.slicePitch));
    volume->unlockBox(0);
    fillInfo(image, true, info);
    return volume;
}

std::shared_ptr<d3d9::Texture> createTexture(d3d9::Device& device, u32 width, u32 height,
                                             u32 mipLevels, u32 usage, d3d9::Format format,
                                             d3d9::Pool pool) {
    if (format == d3d9::Format::Unknown) {
        format = d3d9::Format::A8R8G8B8;
    }
    return device.createTexture(width, height, mipLevels, usage, format, pool);
}

}  // namespace kx::d3dx9
