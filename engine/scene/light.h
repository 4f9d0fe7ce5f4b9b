// A hardware light: the device's light record and the slot it was last enabled at.
#pragma once

#include "core/code/types.h"
#include "core/math/color.h"
#include "core/math/vector.h"
#include "port/d3d9/types.h"

namespace kx::engine::scene {

class Light {
public:
    Light();
    // -1 switches the light off at its slot; another index sets and enables it there.
    void enable(s32 index);
    void setDiffuse(const math::ColorRGB& color);
    void setAttenuation(float a0, float a1, float a2);
    void setPosition(const math::Vector3& position);
    const d3d9::Light& record() const { return light_; }
    s32 deviceIndex() const { return deviceIndex_; }

private:
    d3d9::Light light_;
    s32 deviceIndex_ = -1;
};

}  // namespace kx::engine::scene
