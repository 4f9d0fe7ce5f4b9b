/*
 * Reads a fog record and answers colour and range queries by sampling its curves at time 0,
 * whatever their later keys hold.
 */
#include "engine/animation/fog.h"

#include <algorithm>

#include "engine/animation/transform_controller.h"
#include "engine/cache/file_values.h"

namespace kx::engine::scene {

bool Fog::load(fs::File& file) {
    if (!readValue(file, kind) || !readValue(file, fogId)) {
        return false;
    }
    code::ErrorStatus status;
    for (auto* curve : {&red, &green, &blue, &nearCurve, &farCurve}) {
        *curve = std::make_shared<animation::HermiteFloatController>();
        (*curve)->load(file, &status);
    }
    return true;
}

math::ColorRGBA Fog::getColour() const {
    auto channel = [](const std::shared_ptr<animation::HermiteFloatController>& c) {
        // Clamped first: a float beyond the integers has no conversion.
        const float v = std::clamp(animation::curveValue(c, 0, 0), -2.0e9f, 2.0e9f);
        // Keeps the low byte of the whole part, so values wrap rather than saturate: 300 gives 44
        // and -1 gives 255.
        return u8(s64(v) & 0xFF);
    };
    return math::ColorRGBA(channel(red), channel(green), channel(blue), 255);
}

// 0 when the record was never loaded, as curveValue falls back for a null curve.
float Fog::getNear() const {
    return animation::curveValue(nearCurve, 0, 0);
}

float Fog::getFar() const {
    return animation::curveValue(farCurve, 0, 0);
}

}  // namespace kx::engine::scene
