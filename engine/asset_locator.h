// The asset locator: hashes texts into asset ids and finds the file of an id in
// the folder of its namespace, from the list in "namespace.txt".
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/asset_id.h"

namespace kx::engine {

class AssetLocator {
public:
    static bool createInstance();
    static void destroyInstance();
    static AssetLocator* getInstance();

    u32 hash(const std::string& text, int table) const { return assetHash(text, table); }
    std::string getAssetFileName(const AssetID& id, AssetType type) const;
    std::string getAssetPath(const AssetID& id, AssetType type) const;
    // File system 0; empty when the file is missing. No fallback here.
    std::shared_ptr<fs::File> open(const AssetID& id, AssetType type) const;
    bool exists(const AssetID& id, AssetType type) const;
    // Reads "namespace.txt" on file system 0; a missing file leaves every
    // namespace in the data root.
    void loadNamespaces();

private:
    AssetLocator() = default;
    std::map<u32, std::string> folders_;
};

bool sceneObjectAssetExists(const std::string& name, const std::string& ns);

}  // namespace kx::engine
