// The soft blur behind the pause and game-over menus.
#pragma once

#include "engine/shaders/screen_effect.h"

namespace pollimo::effects {

class BlurEffect : public kx::engine::renderer::pp::Effect {
public:
    BlurEffect();
    ~BlurEffect();
    BlurEffect(const BlurEffect&) = delete;
    BlurEffect& operator=(const BlurEffect&) = delete;

    void setFrameParameters() override;

    // The blur reaches radius x 8 pixels.
    float radius = 3.0f;
};

}  // namespace pollimo::effects
