// Shared shaders by asset id (".fxo", asset type 9).
#pragma once

#include <memory>
#include <string>

#include "engine/asset_id.h"

namespace kx::fs {
class File;
}

namespace kx::engine::renderer {

class Shader;

class ShaderCache {
public:
    // The last argument travels through the cache beside a loader that ignores it, so it has no
    // say in how a shader is read.
    static std::shared_ptr<Shader> get(const std::string& name, const std::string& ns,
                                       bool useDefault, s32 unused);
    static std::shared_ptr<Shader> get(const AssetID& id, bool useDefault, s32 unused);
    static std::shared_ptr<Shader> getDefault();
    static std::shared_ptr<Shader> find(const AssetID& id);
    // Reads from a file the caller has already opened.
    static std::shared_ptr<Shader> load(const AssetID& id, fs::File& file);
    static void onRelease(Shader* shader);
};

}  // namespace kx::engine::renderer
