// The texture of an emitter's settings: by file path, or by asset name (a
// ".png" name is turned into a namespace and a name).
#pragma once

#include <memory>
#include <string>

namespace kx::engine::renderer {
class Texture;
}

namespace kx::engine::particles {

// The asset id parts of a ".png" texture name: the folders of "textures/" +
// name as the namespace (separators replaced by "."), the file name without
// its extension as the name. False when the compacted path is empty.
bool particleTextureAsset(const std::string& textureName, std::string& name, std::string& ns);

std::shared_ptr<renderer::Texture> findParticleTexture(const std::string& textureName,
                                                       bool useTextureFiles);

}  // namespace kx::engine::particles
