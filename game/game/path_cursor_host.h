// What the path cursor needs of the level play: the attribute grid, the hero,
// the pointer and a few questions about the level's state.
#pragma once

#include "core/math/vector.h"
#include "game/common/types.h"
#include "game/game/attribute_view.h"
#include "game/game/path_hero.h"

namespace pollimo::input {
class PemoCursor;
}

namespace pollimo::game {

class PathCursorHost {
public:
    virtual ~PathCursorHost() = default;

    virtual AttributeView getAttributes() const = 0;
    virtual PathHero& getHero() = 0;

    // Screen pixels.
    virtual kx::math::Point2 getPointer() const = 0;
    // The pointer is in the window (it has a position of its own).
    virtual bool isPointerShown() const = 0;
    // The drawn pointer the cursor dresses; null for none.
    virtual input::PemoCursor* getPointerCursor() = 0;
    virtual kx::math::Point2 getScreenSize() const = 0;
    // Level pixels under a screen position, through the camera and the zoom.
    virtual kx::math::Point2 screenToLevel(kx::math::Point2 screen) const = 0;

    // The level is in its playing state.
    virtual bool isPlaying() const = 0;
    // The level play's own path holds a direction at the hero's cell.
    virtual bool isHeroCellOnPath() const = 0;
    // One of the four direction actions is held.
    virtual bool isMoveActionDown() const = 0;
    // The pointer is over the item bar or a HUD button.
    virtual bool isPointerOverHud() const = 0;
    // Uses left of the selected bubble item; 255 for unlimited.
    virtual s32 getBubbleUsesLeft() const = 0;
};

}  // namespace pollimo::game
