/*
 * Keeps one light record and hands it whole to the device, either when the light is enabled at a
 * slot or when it moves while it has a slot.
 */
#include "engine/scene/light.h"

#include <cmath>
#include <limits>

#include "engine/renderer/renderer.h"
#include "port/d3d9/device.h"

namespace kx::engine::scene {

Light::Light() {
    light_.type = d3d9::LightType::Point;
    light_.diffuse = {1, 1, 1, 0};
    // The square root of the largest float, about 1.8e19, is the longest light range Direct3D 9
    // accepts.
    static const float range = std::sqrt(std::numeric_limits<float>::max());
    light_.range = range;
    light_.attenuation0 = 1;
}

void Light::enable(s32 index) {
    d3d9::Device* d = renderer::Renderer::device();
    if (d == nullptr) {
        return;
    }
    if (index == -1) {
        // deviceIndex_ is kept after switching off, so a later setPosition still writes the record
        // to that slot.
        if (deviceIndex_ >= 0) {
            d->lightEnable(u32(deviceIndex_), false);
        }
        return;
    }
    deviceIndex_ = index;
    d->setLight(u32(index), light_);
    d->lightEnable(u32(index), true);
}

// Changes the record alone; the device gets the colour at the next enable or setPosition. A
// component of 51 becomes 0.2.
void Light::setDiffuse(const math::ColorRGB& color) {
    light_.diffuse.r = float(color.r) / 255.0f;
    light_.diffuse.g = float(color.g) / 255.0f;
    light_.diffuse.b = float(color.b) / 255.0f;
}

void Light::setAttenuation(float a0, float a1, float a2) {
    light_.attenuation0 = a0;
    light_.attenuation1 = a1;
    light_.attenuation2 = a2;
}

void Light::setPosition(const math::Vector3& position) {
    light_.position = {position.x, position.y, position.z};
    d3d9::Device* d = renderer::Renderer::device();
    if (d != nullptr && deviceIndex_ >= 0) {
        d->setLight(u32(deviceIndex_), light_);
    }
}

}  // namespace kx::engine::scene
