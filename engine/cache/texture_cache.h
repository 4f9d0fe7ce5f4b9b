// Shared textures: by asset id (".etx", after the 136-byte header), volume
// textures by asset id, and images named by path.
#pragma once

#include <memory>
#include <string>

#include "engine/asset_id.h"

namespace kx::fs {
class File;
}

namespace kx::engine::renderer {

class Texture;
class Texture3D;

class TextureCache {
public:
    static std::shared_ptr<Texture> get(const std::string& name, const std::string& ns,
                                        bool useDefault, s32 unused);
    static std::shared_ptr<Texture> get(const AssetID& id, bool useDefault, s32 unused);
    static std::shared_ptr<Texture> getDefault();
    static std::shared_ptr<Texture> find(const AssetID& id);
    static std::shared_ptr<Texture> load(const AssetID& id, fs::File& file);
    static void onRelease(Texture* texture);

    // Paths that differ only in letter case share one texture; a missing or
    // unreadable image gives an empty handle, never the default texture.
    static std::shared_ptr<Texture> getFromFile(const std::string& path);
    // Width x height x 4 + 100 bytes for each live texture loaded by path.
    static u64 getFileTextureMemory();
};

class Texture3DCache {
public:
    static std::shared_ptr<Texture3D> get(const std::string& name, const std::string& ns,
                                          bool useDefault, s32 unused);
    static std::shared_ptr<Texture3D> get(const AssetID& id, bool useDefault, s32 unused);
    static std::shared_ptr<Texture3D> getDefault();
    static std::shared_ptr<Texture3D> find(const AssetID& id);
    static std::shared_ptr<Texture3D> load(const AssetID& id, fs::File& file);
    static void onRelease(Texture3D* texture);
};

}  // namespace kx::engine::renderer
