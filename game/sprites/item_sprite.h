// One button of the item bar: its item, whether this level grants it, the uses
// left, its slot, and how it is highlighted (selected, pointed at, pressed).
// The level play moves buttons in and out and runs the item handlers, which
// use and refuse items through the operations below.
#pragma once

#include <memory>
#include <string>

#include "core/math/rect.h"
#include "game/hud/number_badge.h"
#include "game/sprites/frame_image.h"
#include "game/sprites/item_type.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class ItemSprite : public Sprite {
public:
    enum Status : s32 { Usable = 0, Unavailable = 1, Locked = 2 };
    enum State : s32 {
        Hidden = 0,
        MovingIn = 1,
        MovingOut = 2,
        Idle = 3,
        Active = 4,
        NotUsable = 5
    };
    enum Selection : s32 { Selected = 0, Hovered = 1, SelectedPressed = 2, NoSelection = 3 };
    static constexpr s32 unlimited = 255;

    // level may be null: the refusal cue then stays silent.
    static std::unique_ptr<ItemSprite> create(ItemType type, s32 uses, s32 slot, s32 status,
                                              game::LevelServices* level);
    ItemSprite(ItemType type, s32 uses, s32 slot, s32 status, game::LevelServices* level);
    ~ItemSprite() override;

    void loadAnimations() override;
    bool update() override;
    void draw(int x, int y, int alpha) override;
    bool containsPoint(int px, int py) override;
    using Sprite::containsPoint;
    Point2 getPosition() override;
    using Sprite::getPosition;
    virtual kx::math::Rect<Point2> screenRect();

    void moveIn();
    void moveOut();
    void showNotUsable();
    void useOne();
    void takeOne();
    // A refill: the uses and the badge take the new count.
    void setUsesLeft(s32 uses);

    void setSelected(bool on);
    void setHovered(bool on);
    void setPressed(bool on);

    void setBarPosition(s32 x, s32 y) { barX_ = x, barY_ = y; }
    ItemType getType() const { return type_; }
    s32 getStatus() const { return status_; }
    s32 getUsesLeft() const { return usesLeft_; }
    s32 getSlot() const { return slot_; }
    s32 getSelectionIndex() const { return selectionIndex_; }
    // The number the uses badge shows, and where it sits relative to the button.
    s32 getBadgeNumber() const { return badge_->getNumber(); }
    const hud::NumberBadge& getBadge() const { return *badge_; }
    Point2 getCounterOffset() const { return {counterOffsetX_, counterOffsetY_}; }
    const FrameImage& getSelectionImage() const { return selectionImage_; }

    // The animation a state plays with this button's status and slot.
    std::string animationFor(s32 state) const;

private:
    void setState(s32 state);
    bool isMoving() const { return state_ == MovingIn || state_ == MovingOut; }
    void countUse();
    void updateSelection();

    s32 barX_ = 0;
    s32 barY_ = 0;
    std::unique_ptr<hud::NumberBadge> badge_;
    s32 slot_;
    s32 status_;
    ItemType type_;
    s32 usesLeft_;
    s32 counterOffsetX_ = 0;
    s32 counterOffsetY_ = 0;
    bool selected_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    s32 selectionIndex_ = NoSelection;
    FrameImage selectionImage_;
    game::LevelServices* level_;
};

}  // namespace pollimo::sprites
