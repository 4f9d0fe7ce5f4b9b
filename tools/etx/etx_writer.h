// Writers of the drawing assets: images (PNG, uncompressed DDS), 2D and volume
// ".etx" textures, the hashed asset file names and "namespace.txt".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/code/types.h"

namespace kx::tools::etx {

// Pixels are 0xAARRGGBB words, rows from the top (slice after slice for volumes).
std::vector<u8> encodePng(const std::vector<u32>& argb, u32 width, u32 height, bool alpha);

enum class DdsPixels { A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, A4R4G4B4, L8, A8 };
// A volume image when volume is set (depth slices), else a 2D one (depth 1).
std::vector<u8> encodeDds(const std::vector<u32>& argb, u32 width, u32 height, u32 depth,
                          DdsPixels pixels, bool volume);

constexpr size_t kEtxHeaderSize = 136;
// A 2D texture asset: the header (zeros; no reader interprets it) and the image.
std::vector<u8> makeTextureEtx(const std::vector<u8>& image);

// Asset files of several namespaces, refusing names whose hashes collide.
class AssetSet {
public:
    enum class Result { Added, Replaced, NameCollision, NamespaceCollision };
    // The kind is the file extension (".etx", ".fxo"...). A name or namespace
    // whose hash equals that of a different text already in the set is refused.
    Result add(const std::string& name, const std::string& ns, const std::string& extension,
               std::vector<u8> bytes);
    // Relative path of an asset: the namespace folder, then the hashed file name.
    static std::string assetPath(const std::string& name, const std::string& ns,
                                 const std::string& extension);
    // Writes "namespace.txt" and every asset below the folder; false on a write failure.
    bool writeTo(const std::string& folder) const;

private:
    std::map<u32, std::string> names_, namespaces_;
    std::map<std::string, std::vector<u8>> files_;
};

bool writeFile(const std::string& path, const std::vector<u8>& bytes);

}  // namespace kx::tools::etx
