/*
 * Maps the namespace half of an asset id to a folder and opens the asset's file there. One shared
 * instance holds the folder map, so createInstance comes first, then loadNamespaces, then lookups.
 * Paths asked for before the list is read point at the data root.
 */
#include "engine/asset_locator.h"

#include "core/fs/fs.h"
#include "core/str/token_list.h"

namespace kx::engine {

namespace {
AssetLocator* instance = nullptr;
constexpr s32 kDataFileSystem = 0;
}  // namespace

bool AssetLocator::createInstance() {
    if (instance == nullptr) {
        instance = new AssetLocator();
    }
    return instance != nullptr;
}

void AssetLocator::destroyInstance() {
    delete instance;
    // Cleared so that getInstance reports null and a later createInstance starts afresh; pointers
    // handed out earlier are dead.
    instance = nullptr;
}

AssetLocator* AssetLocator::getInstance() {
    return instance;
}

std::string AssetLocator::getAssetFileName(const AssetID& id, AssetType type) const {
    return id.getFileName() + assetExtension(type);
}

std::string AssetLocator::getAssetPath(const AssetID& id, AssetType type) const {
    const auto it = folders_.find(id.namespaceHash);
    // An unlisted namespace gives an empty folder, leaving the bare file name.
    const std::string folder = it != folders_.end() ? it->second : std::string();
    return folder + getAssetFileName(id, type);
}

std::shared_ptr<fs::File> AssetLocator::open(const AssetID& id, AssetType type) const {
    const std::string path = getAssetPath(id, type);
    // The null for a missing file is what sends IdCache::get to its default asset, when the caller
    // allows one.
    if (!fs::fileExists(path, kDataFileSystem)) {
        return nullptr;
    }
    return fs::open(path, fs::openmode::read, kDataFileSystem);
}

bool AssetLocator::exists(const AssetID& id, AssetType type) const {
    return fs::fileExists(getAssetPath(id, type), kDataFileSystem);
}

void AssetLocator::loadNamespaces() {
    const std::string list = "namespace.txt";
    if (!fs::fileExists(list, kDataFileSystem)) {
        return;
    }
    const str::TokenList tokens(list, true);
    for (s32 i = 0; i < tokens.getTokenCount(); ++i) {
        const std::string token = tokens.getToken(i);
        std::string folder = token;
        for (char& c : folder) {
            if (c == '.') {
                c = '/';
            }
        }
        // The key hashes the dotted token, as AssetID does with a namespace, while the path uses
        // slashes: "ui.icons" is stored as "ui/icons/".
        folders_[hash(token, 1)] = folder + "/";
    }
}

bool sceneObjectAssetExists(const std::string& name, const std::string& ns) {
    const AssetLocator* locator = AssetLocator::getInstance();
    // Without a locator the answer is false, before any id is built.
    return locator != nullptr && locator->exists(AssetID(name, ns), AssetType::SceneObject);
}

}  // namespace kx::engine
