// The mouse as an input device: buttons and wheel to action bits, the pointer position,
// and the pointer that hides after a while without mouse activity.
#pragma once

#include "game/input/input_interface.h"

namespace pollimo::input {

// Frames without mouse activity after which the pointer hides (2.5 s at 60 frames).
inline constexpr s32 pointerHideFrames = 150;

// One process-wide countdown: updates shown from this frame's activity.
void updatePointerVisibility(bool anyBit, bool moved, bool& shown);
// Back to the start state (tests).
void resetPointerVisibility();

class MouseInput : public InputInterface {
public:
    MouseInput(bool swapMouseButtons, bool invertScroll)
        : swapMouseButtons(swapMouseButtons), invertScroll(invertScroll) {}

    bool isAvailable() override;
    ActionBits poll(PointerState& pointer) override;
    void setEnabled(bool enabled) override { pointerShown = enabled; }

    bool pointerShown = false;
    bool swapMouseButtons;
    bool invertScroll;
};

}  // namespace pollimo::input
