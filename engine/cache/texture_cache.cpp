/*
 * Serves three kinds of picture from three separate caches: textures by asset id, volume textures
 * by asset id, and textures by file path. The calls by id forward to their cache with a matching
 * loader. getFromFile does its own work instead: it looks for a live texture, checks that the file
 * exists, and only then reads it and hands it to the path cache.
 */
#include "engine/cache/texture_cache.h"

#include "core/fs/fs.h"
#include "core/str/string_utils.h"
#include "engine/cache/asset_cache.h"
#include "engine/renderer/texture.h"

namespace kx::engine::renderer {

namespace {

IdCache<Texture>& cache() {
    return processCache<Texture>(AssetType::Texture, true);
}

// Its own map: keys are made from paths, not asset names.
IdCache<Texture>& pathCache() {
    // Allocated once on first use and never deleted, so the cache is still there for handles let
    // go while the program shuts down.
    static IdCache<Texture>* c = new IdCache<Texture>(AssetType::Texture, false);
    return *c;
}

IdCache<Texture3D>& volumeCache() {
    return processCache<Texture3D>(AssetType::Texture, false);
}

Texture* loadTexture(const AssetID& id, fs::File& file, s32) {
    return readOrNull(new Texture(id), &Texture::loadFromMemory, file);
}

Texture3D* loadVolume(const AssetID& id, fs::File& file, s32) {
    return readOrNull(new Texture3D(id), &Texture3D::load, file);
}

constexpr s32 kDataFileSystem = 0;

}  // namespace

std::shared_ptr<Texture> TextureCache::get(const std::string& name, const std::string& ns,
                                           bool useDefault, s32 unused) {
    return get(AssetID(name, ns), useDefault, unused);
}

std::shared_ptr<Texture> TextureCache::get(const AssetID& id, bool useDefault, s32 unused) {
    return cache().get(id, useDefault, unused, loadTexture);
}

std::shared_ptr<Texture> TextureCache::getDefault() {
    return get("default", "default", false, 0);
}

std::shared_ptr<Texture> TextureCache::find(const AssetID& id) {
    return cache().find(id);
}

std::shared_ptr<Texture> TextureCache::load(const AssetID& id, fs::File& file) {
    return cache().load(id, file, 0, loadTexture);
}

void TextureCache::onRelease(Texture* texture) {
    cache().onRelease(texture);
}

std::shared_ptr<Texture> TextureCache::getFromFile(const std::string& path) {
    // The key is lower-cased, but the file is opened below with the path as given; the fixed
    // namespace only fills the second half of the id.
    const AssetID key(str::toLower(path), "dummy");
    // Comes before the file check, so a texture still in use is returned even if its file has
    // since gone.
    if (auto live = pathCache().find(key)) {
        return live;
    }
    // The renderer's placeholder texture stands for a missing image; this
    // system has none, so the result is empty.
    if (!fs::fileExists(path, kDataFileSystem)) {
        return nullptr;
    }
    return pathCache().adopt(key, readOrNull(new Texture(key), &Texture::loadFromFile, path),
                             false);
}

u64 TextureCache::getFileTextureMemory() {
    u64 total = 0;
    // The cast comes first so that the product is formed in 64 bits. A live texture of 256 x 128
    // adds 131072 + 100 = 131172.
    pathCache().forEachLive(
        [&total](const Texture& t) { total += u64(t.getWidth()) * t.getHeight() * 4 + 100; });
    return total;
}

std::shared_ptr<Texture3D> Texture3DCache::get(const std::string& name, const std::string& ns,
                                               bool useDefault, s32 unused) {
    return get(AssetID(name, ns), useDefault, unused);
}

std::shared_ptr<Texture3D> Texture3DCache::get(const AssetID& id, bool useDefault, s32 unused) {
    return volumeCache().get(id, useDefault, unused, loadVolume);
}

std::shared_ptr<Texture3D> Texture3DCache::getDefault() {
    return get("default", "default", false, 0);
}

std::shared_ptr<Texture3D> Texture3DCache::find(const AssetID& id) {
    return volumeCache().find(id);
}

std::shared_ptr<Texture3D> Texture3DCache::load(const AssetID& id, fs::File& file) {
    return volumeCache().load(id, file, 0, loadVolume);
}

void Texture3DCache::onRelease(Texture3D* texture) {
    volumeCache().onRelease(texture);
}

}  // namespace kx::engine::renderer
