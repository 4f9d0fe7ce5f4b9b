// The draw record handed down a render.
#pragma once

#include "core/code/types.h"

namespace kx::engine::scene {

class FogSet;

struct RenderContext {
    FogSet* fogSet = nullptr;
    float time = 0.0f;  // handed to animated texture matrices
    s32 mode = 0;       // 0 normal; 1 and 2 draw this one node only
};

}  // namespace kx::engine::scene
