/*
 * Adds a clear patch around the hero to the "SlimySewer" look. setParameters sends what depends on
 * the mask image and the screen, while updateParameters sends the hero's place, which moves. Both
 * call the WorldEffect version first and stop when there is no compiled effect.
 */
#include "game/effects/sewer_effect.h"

#include "engine/cache/texture_cache.h"
#include "engine/particles/world_object.h"
#include "engine/renderer/renderer.h"
#include "engine/renderer/texture.h"
#include "game/paths/paths.h"

namespace pollimo::effects {

using kx::engine::renderer::Renderer;

namespace {

// The screen size, or 1 x 1 without a renderer so that nothing divides by 0.
void screenSize(float& w, float& h) {
    const Renderer* r = Renderer::getInstance();
    w = r != nullptr && r->getScreenWidth() > 0 ? float(r->getScreenWidth()) : 1.0f;
    h = r != nullptr && r->getScreenHeight() > 0 ? float(r->getScreenHeight()) : 1.0f;
}

}  // namespace

SewerEffect::SewerEffect(const kx::engine::particles::WorldObject* hero) : hero(hero) {
    setLook({"SlimySewer", 0.0f, {1.0f, 1.0f}, {0.03f, 0.06f, 0.01f}, "NoiseVolume"});
    maskImage = kx::engine::renderer::TextureCache::getFromFile(paths::getBasePath() +
                                                                "fx/shaders/pemo_mask.png");
}

void SewerEffect::setParameters() {
    WorldEffect::setParameters();
    kx::d3dx9::Effect* fx = shaderEffect();
    if (fx == nullptr) {
        return;
    }
    float w, h;
    screenSize(w, h);
    // Without the image the mask reads as none: slime everywhere.
    const bool sized = maskImage && maskImage->getWidth() > 0 && maskImage->getHeight() > 0;
    // Half the ratio of screen to image: a screen 1024 wide with an image 256 wide gives 1024 /
    // 256 * 0.5 = 2. The size test also keeps an empty image from dividing by 0.
    const float maskScale[2] = {sized ? w / float(maskImage->getWidth()) * 0.5f : 0.0f,
                                sized ? h / float(maskImage->getHeight()) * 0.5f : 0.0f};
    fx->setFloatArray("maskScale", maskScale, 2);
    fx->setTexture("Mask", maskImage ? maskImage->texture : nullptr);
    fx->setFloatArray("textureAnimation2", textureAnimation2, 3);
}

void SewerEffect::updateParameters() {
    WorldEffect::updateParameters();
    kx::d3dx9::Effect* fx = shaderEffect();
    if (fx == nullptr) {
        return;
    }
    float w, h;
    screenSize(w, h);
    // Stays at 0, 0 when there is no hero to follow.
    float position[2] = {0.0f, 0.0f};
    if (hero != nullptr) {
        const kx::math::Vector3 centre = hero->getPosition();
        position[0] = centre.x / w;
        // Positions become fractions of the screen size, with y negated: a hero at (640, -360) on
        // 1280 x 720 gives 0.5, 0.5. The camera offset is not taken off here, as the base sends it
        // separately, so the values can pass 1.
        position[1] = -centre.y / h;
    }
    fx->setFloatArray("pemoPosition", position, 2);
}

}  // namespace pollimo::effects
