/*
 * Reads groups of texture names from an XML list when the instance is created, and loads a group's
 * textures on request. The shared pointers in keepAlive hold the textures; releasing a group drops
 * only these references, so a texture still held elsewhere lives on.
 */
#include "game/res/resource_cache.h"

#include "core/code/error_status.h"
#include "core/str/convert.h"
#include "core/xml/xml_document.h"
#include "game/paths/paths.h"
#include "game/res/resources.h"

namespace pollimo::res {

namespace {
ResourceCache* instance = nullptr;
}

void ResourceCache::createInstance() {
    if (!instance) {
        instance = new ResourceCache();
    }
}

void ResourceCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

ResourceCache* ResourceCache::getInstance() { return instance; }

ResourceCache::ResourceCache() {
    kx::xml::XmlDocument document(paths::getBasePath() + "resourcecache.xml", 0);
    const kx::xml::XmlNode* root = document.getRoot();
    if (!root) {
        return;
    }
    for (const kx::xml::XmlNode* group = root->getChild(); group; group = group->getSibling()) {
        kx::code::ErrorStatus status("resource group");
        const s32 id = kx::str::parseS32(group->getAttribute("id"), &status);
        // The id indexes groups_, so a group whose id does not parse or lies outside 0..6 is left
        // out.
        if (status.hasError() || id < 0 || id >= groupCount) {
            continue;
        }
        const kx::xml::XmlNode* textures = group->findChild("textures");
        for (const kx::xml::XmlNode* t = textures ? textures->getChild() : nullptr; t; t = t->getSibling()) {
            groups_[id].files.push_back(t->getAttribute("file"));
        }
    }
}

void ResourceCache::preloadGroup(s32 group) {
    // A non-empty keepAlive marks the group as loaded; a second call does nothing until
    // releaseGroup.
    if (group < 0 || group >= groupCount || !groups_[group].keepAlive.empty()) {
        return;
    }
    for (const std::string& file : groups_[group].files) {
        // A missing file still adds its empty pointer, so isLoaded does not prove that each
        // texture exists.
        groups_[group].keepAlive.push_back(loadTexture(file));
    }
}

void ResourceCache::releaseGroup(s32 group) {
    if (group >= 0 && group < groupCount) {
        groups_[group].keepAlive.clear();
    }
}

const std::vector<std::string>& ResourceCache::getFiles(s32 group) const {
    static const std::vector<std::string> none;
    return group >= 0 && group < groupCount ? groups_[group].files : none;
}

bool ResourceCache::isLoaded(s32 group) const {
    return group >= 0 && group < groupCount && !groups_[group].keepAlive.empty();
}

}  // namespace pollimo::res
