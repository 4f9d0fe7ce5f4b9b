// Texture groups kept loaded while they are needed: the menus' and each
// world's images, listed in "resourcecache.xml".
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/texture.h"
#include "game/common/types.h"

namespace pollimo::res {

class ResourceCache {
public:
    static constexpr s32 groupCount = 7;

    // Once; reads the list from base + "resourcecache.xml".
    static void createInstance();
    static void destroyInstance();
    static ResourceCache* getInstance();

    // Loads every texture of the group, once, and keeps it alive.
    void preloadGroup(s32 group);
    void releaseGroup(s32 group);

    const std::vector<std::string>& getFiles(s32 group) const;
    bool isLoaded(s32 group) const;

private:
    ResourceCache();

    struct Group {
        std::vector<std::string> files;
        std::vector<std::shared_ptr<kx::engine::renderer::Texture>> keepAlive;
    };
    std::array<Group, groupCount> groups_;
};

}  // namespace pollimo::res
