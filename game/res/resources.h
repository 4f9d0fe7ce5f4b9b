// Images that sprites and menus draw, by their file name below "textures/".
#pragma once

#include <memory>
#include <string>

#include "engine/renderer/texture.h"

namespace pollimo::res {

// The cached texture of "textures/" + name; empty when the file is missing.
std::shared_ptr<kx::engine::renderer::Texture> loadTexture(const std::string& name);

// Stateless; exists between the game's global start-up and shutdown.
class Resources {
public:
    static void createInstance();
    static void destroyInstance();
    static Resources* getInstance();
};

}  // namespace pollimo::res
