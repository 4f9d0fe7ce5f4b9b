/*
 * Keeps pointers to lights by slot, the slot number being the index each light is enabled with,
 * and marks the used slots in one of two bit masks.
 */
#include "engine/renderer/light_table.h"

#include "engine/scene/light.h"

namespace kx::engine::renderer {

// A light put into slot 2 sets bit 2, the value 4, in the mask of its kind.
bool LightTable::addLight(scene::Light* light, bool secondKind) {
    for (u32 i = 0; i < kSlots; ++i) {
        if (slots_[i] == nullptr) {
            slots_[i] = light;
            light->enable(s32(i));
            (secondKind ? secondMask_ : firstMask_) |= 1u << i;
            return true;
        }
    }
    return false;
}

// Pass the same kind as on adding, or the bit stays set in the other mask.
bool LightTable::removeLight(scene::Light* light, bool secondKind) {
    for (u32 i = 0; i < kSlots; ++i) {
        // Empty slots hold null, so a null light would otherwise match one.
        if (slots_[i] == light && light != nullptr) {
            light->enable(-1);
            slots_[i] = nullptr;
            (secondKind ? secondMask_ : firstMask_) &= ~(1u << i);
            return true;
        }
    }
    return false;
}

void LightTable::reapply() {
    for (u32 i = 0; i < kSlots; ++i) {
        if (slots_[i] != nullptr) {
            slots_[i]->enable(s32(i));
        }
    }
}

}  // namespace kx::engine::renderer
