// Shared materials by asset id (".ema", after the 136-byte header).
#pragma once

#include <memory>
#include <string>

#include "engine/asset_id.h"

namespace kx::fs {
class File;
}

namespace kx::engine::renderer {

class Material;

class MaterialCache {
public:
    // flags becomes the initial value of the material's flags.
    static std::shared_ptr<Material> get(const std::string& name, const std::string& ns,
                                         bool useDefault, s32 flags);
    static std::shared_ptr<Material> get(const AssetID& id, bool useDefault, s32 flags);
    static std::shared_ptr<Material> getDefault();
    static std::shared_ptr<Material> find(const AssetID& id);
    static std::shared_ptr<Material> load(const AssetID& id, fs::File& file, s32 flags);
    static void onRelease(Material* material);
};

}  // namespace kx::engine::renderer
