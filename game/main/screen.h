// The screen as the game reads it, and the visual-quality setting that
// switches post-processing and the half-rate mode.
#pragma once

#include "game/common/types.h"

namespace pollimo::main {

enum VisualQuality : s32 { Automatic = 0, Low = 1, Medium = 2, High = 3 };

s32 getScreenWidth();
s32 getScreenHeight();

s32 getVisualQuality();
void setVisualQuality(s32 quality);
bool hasPixelShaders();
void setPixelShaders(bool supported);
// Applies the stored value; automatic and an unsupported high become the
// value they resolve to.
void applyVisualQuality();
// Whether the post-processing chain is active.
bool isPostProcessingActive();

}  // namespace pollimo::main
