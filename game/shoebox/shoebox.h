// Scenery of a level, a menu world or a sequence screen, read from XML:
// textured planes (scrolling, swaying, tinted) and particle effects in a
// background group drawn behind the level and a foreground group in front.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"

namespace kx::engine::particles {
class ParticleEffect;
}
namespace kx::engine::scene2d {
class WorldScene;
}
namespace kx::xml {
class XmlNode;
}

namespace pollimo::shoebox {

class Shoebox {
public:
    Shoebox();
    virtual ~Shoebox();
    Shoebox(const Shoebox&) = delete;
    Shoebox& operator=(const Shoebox&) = delete;

    // factor scales every position and size of the file; false when the file
    // cannot be read or is no scenery.
    bool load(const std::string& path, float width, float height, float factor = 1.0f);
    void renderBackground();
    void renderForeground();
    void update(float dt);
    void centerOn(float width, float height);
    void removeParticleEffects();

    kx::engine::scene2d::WorldScene& getBackground() { return *background; }
    kx::engine::scene2d::WorldScene& getForeground() { return *foreground; }
    const std::vector<kx::engine::particles::ParticleEffect*>& getParticleEffects() const {
        return effects;
    }

    std::unique_ptr<kx::engine::scene2d::WorldScene> background, foreground;
    std::vector<kx::engine::particles::ParticleEffect*> effects;
    kx::math::Vector3 origin{0, 0, 0};
    float factor = 1.0f;
    bool drawForeground = true, drawBackground = true;

private:
    void loadGroup(const kx::xml::XmlNode* group, kx::engine::scene2d::WorldScene& scene);
    void loadPlane(const kx::xml::XmlNode& plane, kx::engine::scene2d::WorldScene& scene);
    void loadParticle(const kx::xml::XmlNode& particle, kx::engine::scene2d::WorldScene& scene);
    void renderGroup(kx::engine::scene2d::WorldScene& scene);
};

}  // namespace pollimo::shoebox
