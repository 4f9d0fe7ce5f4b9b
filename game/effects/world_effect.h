// The full-screen look of a world: drifting noise through a volume texture,
// a distortion and, per world, a masked area. The level enables it, writes
// the camera offset each frame, runs the mask pass before the level is drawn
// and applies the effect between its layers.
#pragma once

#include <memory>
#include <string>

#include "engine/asset_id.h"
#include "engine/shaders/screen_effect.h"
#include "game/common/types.h"
#include "port/d3dx9/effect.h"

namespace kx::engine::renderer {
class Shader;
class Texture3D;
}  // namespace kx::engine::renderer
namespace kx::engine::renderer::pp {
class Filter;
}
namespace pollimo::gamelayers {
class GameLayerList;
}

namespace pollimo::effects {

class WorldEffect : public kx::engine::renderer::pp::Effect {
public:
    WorldEffect() = default;
    virtual ~WorldEffect();
    WorldEffect(const WorldEffect&) = delete;
    WorldEffect& operator=(const WorldEffect&) = delete;

    // The technique of "postprocess" in "fx.shaders"; without the shader the
    // effect keeps no filter and draws nothing.
    void loadShader(const std::string& technique);
    // No fallback: a missing volume leaves the texture unset.
    void setNoiseTexture(const kx::engine::AssetID& id);

    virtual void setParameters();
    virtual void updateParameters();
    virtual void fetchParameterHandles();
    // Draws the level's mask into the effect's own target (some worlds only).
    virtual void renderMask(const gamelayers::GameLayerList& layers);

    // The view's top-left corner in level pixels: keeps the noise on the level.
    void setCameraOffset(float x, float y);

    float distortion = 0.0f;
    float noiseScale[2] = {1.0f, 1.0f};
    float textureAnimation[3] = {0.0f, 0.0f, 0.0f};
    float cameraOffset[2] = {0.0f, 0.0f};
    std::shared_ptr<kx::engine::renderer::Texture3D> noiseTexture;

protected:
    using Handle = kx::d3dx9::Effect::Handle;

    // The values that make a world's look, and its noise volume's name.
    struct Look {
        const char* technique;
        float distortion;
        float noiseScale[2];
        float textureAnimation[3];
        const char* noiseVolume;
    };
    // Stores the values, loads the shader and the noise volume.
    void setLook(const Look& look);

    // The filter's effect, or null without a shader.
    kx::d3dx9::Effect* shaderEffect() const;

    Handle noiseHandle_ = 0, noiseScaleHandle_ = 0, textureAnimationHandle_ = 0,
           distortionHandle_ = 0, cameraOffsetHandle_ = 0;

private:
    void setConstants() final { setParameters(); }
    void setFrameParameters() final { updateParameters(); }
    void getParameterHandles() final { fetchParameterHandles(); }
};

// The shared shader of the game's effects; empty when it is missing.
std::shared_ptr<kx::engine::renderer::Shader> loadPostprocessShader();
// The filter of a technique of that shader, or none without the shader.
std::shared_ptr<kx::engine::renderer::pp::Filter> createPostprocessFilter(
    const std::string& technique);
// The compiled effect behind a filter, or null without a shader or a device.
kx::d3dx9::Effect* effectOf(const kx::engine::renderer::pp::Filter* filter);

}  // namespace pollimo::effects
