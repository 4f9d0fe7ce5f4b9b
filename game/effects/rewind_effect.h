// Winding time back: the picture tears, fades and fills with static, the more
// the faster it rewinds.
#pragma once

#include <memory>

#include "engine/shaders/screen_effect.h"

namespace kx::engine::renderer {
class Texture;
}

namespace pollimo::effects {

class RewindEffect : public kx::engine::renderer::pp::Effect {
public:
    RewindEffect();
    ~RewindEffect();
    RewindEffect(const RewindEffect&) = delete;
    RewindEffect& operator=(const RewindEffect&) = delete;

    void setConstants() override;
    void setFrameParameters() override;

    // 0 leaves the picture as it is; 1 and above is the full effect.
    float speed = 0.0f;
    std::shared_ptr<kx::engine::renderer::Texture> noiseImage;
};

}  // namespace pollimo::effects
