// The renderer's record of up to eight device lights, applied again after resets.
#pragma once

#include <array>

#include "core/code/types.h"

namespace kx::engine::scene {
class Light;
}

namespace kx::engine::renderer {

class LightTable {
public:
    static constexpr u32 kSlots = 8;

    // The first empty slot; false when all are taken.
    bool addLight(scene::Light* light, bool secondKind);
    // False when the light is not in the table.
    bool removeLight(scene::Light* light, bool secondKind);
    void reapply();

    scene::Light* slot(u32 i) const { return i < kSlots ? slots_[i] : nullptr; }
    u32 mask(bool secondKind) const { return secondKind ? secondMask_ : firstMask_; }

private:
    std::array<scene::Light*, kSlots> slots_{};
    u32 firstMask_ = 0;
    u32 secondMask_ = 0;
};

}  // namespace kx::engine::renderer
