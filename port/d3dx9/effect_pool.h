// A pool that effects are created in. Effects here share no parameters, so the
// pool only has to exist.
#pragma once

#include <memory>

namespace kx::d3d9 {
class Device;
}

namespace kx::d3dx9 {

class EffectPool {};

inline std::shared_ptr<EffectPool> createEffectPool() {
    return std::make_shared<EffectPool>();
}

}  // namespace kx::d3dx9
