// Engine asset ids: two 32-bit hashes, of the asset's name and of its namespace,
// that name an asset file; and the kinds of asset file.
#pragma once

#include <string>

#include "core/code/types.h"

namespace kx::fs {
class File;
}

namespace kx::engine {

enum class AssetType : s32 {
    SceneObject = 0,
    Texture = 1,
    Animation = 2,
    Material = 3,
    Esc = 4,
    Elr = 5,
    Eft = 6,
    Texture2 = 7,
    Epl = 8,
    Effect = 9,
};

// The file extension of a kind, with its dot; empty for an unknown kind.
const char* assetExtension(AssetType type);

// The hash of a text with table 0 (names) or 1 (namespaces): a CRC update from 0
// over the bytes from last to first, with no final inversion.
u32 assetHash(const std::string& text, int table);

struct AssetID {
    u32 nameHash = 0;
    u32 namespaceHash = 0;

    AssetID(u32 nameHash, u32 namespaceHash) : nameHash(nameHash), namespaceHash(namespaceHash) {}
    AssetID(const std::string& name, const std::string& ns);

    bool isValid() const { return nameHash != 0 && namespaceHash != 0; }
    bool operator==(const AssetID&) const = default;
    // 16 upper-case hexadecimal digits, name hash first.
    std::string getFileName() const;
    // 8 bytes: the two hashes, little-endian; false on a short read.
    bool read(fs::File& file);
};

bool operator<(const AssetID& a, const AssetID& b);

}  // namespace kx::engine
