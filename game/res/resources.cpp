/*
 * Turns a file name below "textures/" into a path for the texture cache, and holds the single
 * Resources object between createInstance and destroyInstance.
 */
#include "game/res/resources.h"

#include "engine/cache/texture_cache.h"

namespace pollimo::res {

namespace {
Resources* instance = nullptr;
}

std::shared_ptr<kx::engine::renderer::Texture> loadTexture(const std::string& name) {
    return kx::engine::renderer::TextureCache::getFromFile("textures/" + name);
}

void Resources::createInstance() {
    if (!instance) {
        instance = new Resources();
    }
}

void Resources::destroyInstance() {
    delete instance;
    instance = nullptr;
}

Resources* Resources::getInstance() { return instance; }

}  // namespace pollimo::res
