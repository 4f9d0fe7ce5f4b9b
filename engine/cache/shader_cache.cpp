/*
 * Serves shaders by asset id, with every static call going to the IdCache that cache() returns.
 * get and load also pass loadShader, which constructs a Shader from the id alone and has it read
 * by Shader::load; find and onRelease need no loader. Lookups by name are turned into an AssetID
 * and take the same path.
 */
#include "engine/cache/shader_cache.h"

#include "engine/cache/asset_cache.h"
#include "engine/shaders/shader.h"

namespace kx::engine::renderer {

namespace {

IdCache<Shader>& cache() {
    return processCache<Shader>(AssetType::Effect, false);
}

Shader* loadShader(const AssetID& id, fs::File& file, s32) {
    return readOrNull(new Shader(id), &Shader::load, file);
}

}  // namespace

std::shared_ptr<Shader> ShaderCache::get(const std::string& name, const std::string& ns,
                                         bool useDefault, s32 unused) {
    return get(AssetID(name, ns), useDefault, unused);
}

std::shared_ptr<Shader> ShaderCache::get(const AssetID& id, bool useDefault, s32 unused) {
    return cache().get(id, useDefault, unused, loadShader);
}

std::shared_ptr<Shader> ShaderCache::getDefault() {
    return get("default", "default", false, 0);
}

std::shared_ptr<Shader> ShaderCache::find(const AssetID& id) {
    return cache().find(id);
}

std::shared_ptr<Shader> ShaderCache::load(const AssetID& id, fs::File& file) {
    return cache().load(id, file, 0, loadShader);
}

void ShaderCache::onRelease(Shader* shader) {
    cache().onRelease(shader);
}

}  // namespace kx::engine::renderer
