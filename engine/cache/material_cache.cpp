/*
 * Serves materials by asset id out of the one IdCache that cache() returns. Every static call
 * forwards to it, and the two that may have to read, get and load, also hand it loadMaterial to
 * build a Material from an open file. A name and namespace first become an AssetID, so both forms
 * of get end in the same lookup.
 */
#include "engine/cache/material_cache.h"

#include "engine/cache/asset_cache.h"
#include "engine/materials/material.h"

namespace kx::engine::renderer {

namespace {

IdCache<Material>& cache() {
    return processCache<Material>(AssetType::Material, true);
}

Material* loadMaterial(const AssetID& id, fs::File& file, s32 flags) {
    return readOrNull(new Material(id, u32(flags)), &Material::load, file);
}

}  // namespace

std::shared_ptr<Material> MaterialCache::get(const std::string& name, const std::string& ns,
                                             bool useDefault, s32 flags) {
    return get(AssetID(name, ns), useDefault, flags);
}

std::shared_ptr<Material> MaterialCache::get(const AssetID& id, bool useDefault, s32 flags) {
    return cache().get(id, useDefault, flags, loadMaterial);
}

std::shared_ptr<Material> MaterialCache::getDefault() {
    // No fallback is asked for, since this is itself the fallback.
    return get("default", "default", false, 0);
}

std::shared_ptr<Material> MaterialCache::find(const AssetID& id) {
    return cache().find(id);
}

std::shared_ptr<Material> MaterialCache::load(const AssetID& id, fs::File& file, s32 flags) {
    return cache().load(id, file, flags, loadMaterial);
}

void MaterialCache::onRelease(Material* material) {
    cache().onRelease(material);
}

}  // namespace kx::engine::renderer
