/*
 * Turns asset and namespace names into pairs of hashes, and those pairs into file names and a sort
 * order. Two lookup tables drive the hashing, so the name and the namespace of an id go through
 * different ones. An id read from a file equals one hashed from text when both halves match.
 */
#include "engine/asset_id.h"

#include <array>
#include <cstdio>

#include "core/fs/fs.h"
#include "engine/asset_locator.h"

namespace kx::engine {

namespace {

// Entry i is i pushed through eight shift-and-xor steps, lowest bit first. For i = 128, seven
// shifts leave 1 and the eighth step gives the polynomial itself.
constexpr std::array<u32, 256> makeTable(u32 polynomial) {
    std::array<u32, 256> t{};
    for (u32 i = 0; i < 256; ++i) {
        u32 c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? (c >> 1) ^ polynomial : c >> 1;
        }
        t[i] = c;
    }
    return t;
}

constexpr std::array<u32, 256> kNameTable = makeTable(0xEDB88320);
constexpr std::array<u32, 256> kNamespaceTable = makeTable(0x12477CDF);

u32 readLe32(const u8* p) {
    return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
}

}  // namespace

const char* assetExtension(AssetType type) {
    switch (type) {
        case AssetType::SceneObject: return ".eso";
        case AssetType::Texture: return ".etx";
        case AssetType::Animation: return ".ean";
        case AssetType::Material: return ".ema";
        case AssetType::Esc: return ".esc";
        case AssetType::Elr: return ".elr";
        case AssetType::Eft: return ".eft";
        // Shares the extension of Texture, so both kinds lead to the same file for an id.
        case AssetType::Texture2: return ".etx";
        case AssetType::Epl: return ".epl";
        case AssetType::Effect: return ".fxo";
    }
    return "";
}

u32 assetHash(const std::string& text, int table) {
    const auto& t = table == 0 ? kNameTable : kNamespaceTable;
    u32 h = 0;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        h = (h >> 8) ^ t[(h ^ u8(*it)) & 0xFF];
    }
    return h;
}

AssetID::AssetID(const std::string& name, const std::string& ns) {
    // Without the locator the same tables give the same hashes.
    const AssetLocator* locator = AssetLocator::getInstance();
    nameHash = locator != nullptr ? locator->hash(name, 0) : assetHash(name, 0);
    namespaceHash = locator != nullptr ? locator->hash(ns, 1) : assetHash(ns, 1);
}

std::string AssetID::getFileName() const {
    // Sixteen digits and the terminator; zero padding keeps the width, so hashes 0x1A and 2 give
    // 0000001A00000002.
    char text[17];
    std::snprintf(text, sizeof(text), "%08X%08X", nameHash, namespaceHash);
    return text;
}

bool AssetID::read(fs::File& file) {
    u8 bytes[4];
    if (file.read(bytes, 4) != 4) {
        return false;
    }
    // Stored before the second read, so a false return can leave a new name hash beside the old
    // namespace hash; callers must drop the id then.
    nameHash = readLe32(bytes);
    if (file.read(bytes, 4) != 4) {
        return false;
    }
    namespaceHash = readLe32(bytes);
    return true;
}

bool operator<(const AssetID& a, const AssetID& b) {
    // The namespace decides only between equal name hashes, which keeps ids apart as map keys when
    // just their namespaces differ.
    if (a.nameHash != b.nameHash) {
        return a.nameHash < b.nameHash;
    }
    return a.namespaceHash < b.namespaceHash;
}

}  // namespace kx::engine
