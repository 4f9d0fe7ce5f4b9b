// World 3: green slime waves bend and tint the picture, except in a soft
// clear patch (the mask image) around the hero.
#pragma once

#include <memory>

#include "game/effects/world_effect.h"

namespace kx::engine::particles {
class WorldObject;
}
namespace kx::engine::renderer {
class Texture;
}

namespace pollimo::effects {

class SewerEffect : public WorldEffect {
public:
    // The hero is followed, not owned; its position is the centre of its
    // 64-pixel block, as particle effects see it.
    explicit SewerEffect(const kx::engine::particles::WorldObject* hero);
    void setParameters() override;
    void updateParameters() override;

    const kx::engine::particles::WorldObject* hero;
    std::shared_ptr<kx::engine::renderer::Texture> maskImage;
    float textureAnimation2[3] = {-0.05f, 0.03f, 0.02f};
};

}  // namespace pollimo::effects
