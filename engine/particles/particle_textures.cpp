/*
 * Turns a texture name from the emitter settings into a texture cache lookup. With file lookup on,
 * the name goes to the cache as a path under "textures/". Otherwise a name ending in ".png" is
 * split into a dotted namespace and a bare name, while other names are looked up as they are, with
 * an empty namespace.
 */
#include "engine/particles/particle_textures.h"

#include "core/fs/fs.h"
#include "engine/cache/texture_cache.h"
#include "engine/renderer/texture.h"

namespace kx::engine::particles {
namespace {

bool endsWithPng(const std::string& s) {
    const size_t at = s.find(".png");
    return at != std::string::npos && at + 4 == s.size();
}

}  // namespace

bool particleTextureAsset(const std::string& textureName, std::string& name, std::string& ns) {
    const std::string path = fs::compactPath("textures/" + textureName, "\\/", 0);
    if (path.empty()) {
        return false;
    }
    const char sep = fs::getDirSeparator(0);
    const size_t last = path.rfind(sep);
    std::string folder = last == std::string::npos ? std::string() : path.substr(0, last);
    for (char& c : folder) {
        if (c == sep) {
            c = '.';
        }
    }
    const size_t from = last == std::string::npos ? 0 : last + 1;
    const size_t dot = path.rfind('.');
    // A dot before the file name belongs to a folder: in "textures/v1.2/smoke" the last dot is at
    // 11 and the name starts at 14, so the name stays "smoke".
    const size_t to = dot == std::string::npos || dot < from ? path.size() : dot;
    name = path.substr(from, to - from);
    ns = folder;
    return true;
}

std::shared_ptr<renderer::Texture> findParticleTexture(const std::string& textureName,
                                                       bool useTextureFiles) {
    if (useTextureFiles) {
        return renderer::TextureCache::getFromFile("textures/" + textureName);
    }
    if (endsWithPng(textureName)) {
        std::string name, ns;
        if (!particleTextureAsset(textureName, name, ns)) {
            return nullptr;
        }
        return renderer::TextureCache::get(name, ns, false, 0);
    }
    return renderer::TextureCache::get(textureName, std::string(), false, 0);
}

}  // namespace kx::engine::particles
