/*
 * Polls mouse 0 into action bits whose meaning depends on the game state, and runs the countdown
 * that shows and hides the pointer. poll() detects movement against the position left in the
 * PointerState, then hands bits and movement to updatePointerVisibility().
 */
#include "game/input/mouse_input.h"

#include "game/input/input_context.h"
#include "platform/input/mouse.h"

namespace pollimo::input {

namespace {

// Counts idle frames down to hiding while the pointer is shown, and moving frames down to showing
// while it is hidden.
s32 hideCountdown = pointerHideFrames;

struct ButtonMeaning {
    ActionBits left;
    ActionBits right;
    bool swappable;
};

ButtonMeaning buttonMeaning(s32 gameState) {
    if (gameState == gameStatePlaying) {
        return {action::select | action::confirm, action::drag, true};
    }
    if (gameState == gameStateNine) {
        return {action::select, action::drag, true};
    }
    // Not swappable: the right button stays menuBack here whatever the swap setting.
    return {action::select, action::menuBack, false};
}

}  // namespace

void updatePointerVisibility(bool anyBit, bool moved, bool& shown) {
    if (shown) {
        if (anyBit || moved) {
            hideCountdown = pointerHideFrames;
        } else if (--hideCountdown <= 0) {
            shown = false;
            hideCountdown = 1;
        }
        return;
    }
    if (anyBit) {
        shown = true;
        hideCountdown = pointerHideFrames;
    } else if (moved) {
        if (--hideCountdown <= 0) {
            shown = true;
            hideCountdown = pointerHideFrames;
        }
    } else {
        // A still frame arms the count, so the next movement shows the pointer at once; from the
        // start value it would take 150 moving frames.
        hideCountdown = 1;
    }
}

void resetPointerVisibility() {
    hideCountdown = pointerHideFrames;
}

bool MouseInput::isAvailable() {
    return kx::input::isMouseConnected(0);
}

ActionBits MouseInput::poll(PointerState& pointer) {
    const kx::input::MouseState& mouse = kx::input::getMouseState(0);
    // Has to come before the new position is stored, or no movement would ever be seen.
    const bool moved = mouse.pointer.x != pointer.x || mouse.pointer.y != pointer.y;
    pointer.x = mouse.pointer.x;
    pointer.y = mouse.pointer.y;
    pointer.invertScroll = invertScroll;

    ActionBits bits = 0;
    const ButtonMeaning meaning = buttonMeaning(inputContext().gameState);
    const bool swap = meaning.swappable && swapMouseButtons;
    // Left wins while both buttons are held.
    if (mouse.left.down) {
        bits |= swap ? meaning.right : meaning.left;
    } else if (mouse.right.down) {
        bits |= swap ? meaning.left : meaning.right;
    }
    if (mouse.middle.down) {
        bits |= action::use;
    }
    if (mouse.wheel > 0) {
        bits |= action::previous;
    } else if (mouse.wheel < 0) {
        bits |= action::next;
    }
    updatePointerVisibility(bits != 0, moved, pointerShown);
    // A drag keeps the pointer shown even when it is not inside or its countdown has run out.
    pointer.shown = (mouse.pointer.inside && pointerShown) || (bits & action::drag) != 0;
    return bits;
}

}  // namespace pollimo::input
