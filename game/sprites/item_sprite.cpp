/*
 * Runs one item button as a small state machine over its animations. The bar calls moveIn,
 * moveOut, showNotUsable and useOne to pick a state, and update() steps its animation and returns
 * finished states to Idle. Status and slot choose the animation names, while the highlight is
 * worked out separately from the selected, hovered and pressed flags. The button's place is the
 * bar position plus x_ and y_, the offset that the operations reset before they start an
 * animation.
 */
#include "game/sprites/item_sprite.h"

#include "game/cfg/game_config.h"
#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace {

const char* statusPrefix(s32 status) {
    switch (status) {
        case ItemSprite::Unavailable: return "item_unavailable_";
        case ItemSprite::Locked: return "item_locked_";
        default: return "item_";
    }
}

constexpr s32 marginSide = 10;
constexpr s32 marginAbove = 5;
constexpr s32 marginBelow = 4;

}  // namespace

std::unique_ptr<ItemSprite> ItemSprite::create(ItemType type, s32 uses, s32 slot, s32 status,
                                               game::LevelServices* level) {
    return std::make_unique<ItemSprite>(type, uses, slot, status, level);
}

ItemSprite::ItemSprite(ItemType type, s32 uses, s32 slot, s32 status, game::LevelServices* level)
    : badge_(std::make_unique<hud::NumberBadge>(uses)),
      slot_(slot),
      status_(status),
      type_(type),
      usesLeft_(uses),
      level_(level) {
    selectionImage_.load(cfg::getString("pemo.menu.images.item_selection_state.filename"),
                         cfg::getInteger("pemo.menu.images.item_selection_state.width"),
                         cfg::getInteger("pemo.menu.images.item_selection_state.height"));
    visible_ = true;
    override_ = nullptr;
    loadAnimations();
    // loadAnimations must come first, as it supplies the set this state plays from; the cell size
    // read below is that of the image in use afterwards.
    setState(Hidden);
    const FrameImage& image = getImageInUse();
    // Half a cell is added, so the configured offset counts from the middle of the button: 10 with
    // a cell 60 wide gives 40.
    counterOffsetX_ =
        cfg::getInteger("pemo.menu.items.counter_offset.x") + image.getCellWidth() / 2;
    counterOffsetY_ =
        cfg::getInteger("pemo.menu.items.counter_offset.y") + image.getCellHeight() / 2;
}

ItemSprite::~ItemSprite() = default;

void ItemSprite::loadAnimations() {
    setAnimationSet(SpriteAnimationCache::get(paths::getAnimDataPath() + "misc/items/" +
                                              getItemName(type_, false) + ".anim"));
}

std::string ItemSprite::animationFor(s32 state) const {
    // Both moves share one name, built from status and slot: a Locked button in slot 2 uses
    // "item_locked_movein2". Active and NotUsable have no status prefix because only Usable
    // buttons enter them.
    switch (state) {
        case Hidden: return "item_hidden";
        case MovingIn:
        case MovingOut:
            return std::string(statusPrefix(status_)) + "movein" + std::to_string(slot_);
        case Idle: return std::string(statusPrefix(status_)) + "idle";
        case Active: return "item_active";
        case NotUsable: return "item_notusable";
        default: return "";
    }
}

void ItemSprite::setState(s32 state) {
    const std::string name = animationFor(state);
    // Moving out runs the move-in backwards from its end, even when the move-in is
    // what is playing now.
    if (state == MovingOut && name == animationName_) {
        animationName_.clear();
    }
    playAnimation(state, name, 0, state == MovingOut);
}

bool ItemSprite::update() {
    switch (state_) {
        case Hidden: break;
        case MovingIn:
        case Active:
            stepForward(false, false);
            if (isAnimationFinished()) {
                setState(Idle);
            }
            break;
        case MovingOut:
            // Held once frame 0 has run its full duration.
            if (currentFrame_ > 0 || tick_ < frameDuration_ || frameDuration_ == 0) {
                stepBackward(false, false);
            }
            break;
        case Idle: stepForward(false, false); break;
        case NotUsable:
            // Tested before the step below moves the animation off its start, so the cue belongs
            // to the beginning of the refusal.
            if (isAtAnimationStart() && level_) {
                level_->playCueAlways("cannot-use-item");
            }
            stepForward(false, false);
            if (isAnimationFinished()) {
                setState(Idle);
            }
            break;
        default: setState(Hidden); break;
    }
    return false;
}

void ItemSprite::moveIn() {
    // A repeated call leaves a running move alone instead of restarting it.
    if (state_ == MovingIn) {
        return;
    }
    x_ = y_ = 0;
    visible_ = true;
    // A move out plays the same animation backwards, so it is taken to its start before it runs
    // forwards.
    moveToAnimationStart(animationFor(MovingIn));
    setState(MovingIn);
}

void ItemSprite::moveOut() {
    if (state_ == MovingOut) {
        return;
    }
    x_ = y_ = 0;
    visible_ = true;
    setState(MovingOut);
}

void ItemSprite::showNotUsable() {
    if (status_ != Usable || isMoving()) {
        return;
    }
    x_ = y_ = 0;
    visible_ = true;
    setState(NotUsable);
}

void ItemSprite::useOne() {
    if (status_ != Usable) {
        return;
    }
    // A button still moving keeps its move animation, but the use is counted all the same.
    if (!isMoving()) {
        x_ = y_ = 0;
        visible_ = true;
        setState(Active);
    }
    countUse();
}

void ItemSprite::takeOne() {
    countUse();
}

void ItemSprite::countUse() {
    // 255 never counts down and 0 stays 0, so the count cannot go negative; 3 becomes 2 and the
    // badge follows.
    if (usesLeft_ == unlimited || usesLeft_ == 0) {
        return;
    }
    --usesLeft_;
    badge_->setNumber(usesLeft_);
}

void ItemSprite::setUsesLeft(s32 uses) {
    usesLeft_ = uses;
    badge_->setNumber(uses);
}

void ItemSprite::setSelected(bool on) {
    selected_ = on;
    if (!on) {
        // Otherwise a later selection would come up as SelectedPressed without a new press.
        pressed_ = false;
    }
    updateSelection();
}

void ItemSprite::setHovered(bool on) {
    hovered_ = on;
    updateSelection();
}

void ItemSprite::setPressed(bool on) {
    pressed_ = on;
    updateSelection();
}

void ItemSprite::updateSelection() {
    s32 index = NoSelection;
    // The order sets the priority: a pressed selection beats hovering, and hovering beats a plain
    // selection. Pressed without selected has no effect.
    if (selected_ && pressed_) {
        index = SelectedPressed;
    } else if (hovered_) {
        index = Hovered;
    } else if (selected_) {
        index = Selected;
    }
    // NoSelection is no frame of the image; draw() skips the highlight for it, so the old frame
    // can stay.
    if (index != selectionIndex_ && index != NoSelection) {
        selectionImage_.setFrame(index);
    }
    selectionIndex_ = index;
}

void ItemSprite::draw(int x, int y, int alpha) {
    if (state_ == Hidden || !visible_) {
        return;
    }
    const int bx = x + barX_;
    const int by = y + barY_;
    // A negative frameAlpha_ sets no limit; otherwise the lower value wins, so 120 against an
    // alpha of 200 gives 120. The highlight and badge take this value, while Sprite::draw gets the
    // plain alpha.
    const int capped = frameAlpha_ >= 0 && frameAlpha_ < alpha ? frameAlpha_ : alpha;
    const FrameImage& image = getImageInUse();
    if (status_ == Usable && selectionIndex_ != NoSelection) {
        // Drawn first, so it lies beneath the item, and centred on it: an 80-pixel highlight on a
        // 64-pixel cell starts 8 pixels further left.
        selectionImage_.draw(capped,
                             bx + (image.getCellWidth() - selectionImage_.getCellWidth()) / 2,
                             by + (image.getCellHeight() - selectionImage_.getCellHeight()) / 2);
    }
    Sprite::draw(bx, by, alpha);
    if (status_ == Usable && usesLeft_ != unlimited) {
        badge_->render(
            capped, {bx + frameOffsetX_ + counterOffsetX_, by + frameOffsetY_ + counterOffsetY_});
    }
}

bool ItemSprite::containsPoint(int px, int py) {
    const Point2 at = getPosition();
    const FrameImage& image = getImageInUse();
    // The touch area is larger than the image and includes its edges: a cell 50 wide at x 100
    // accepts 90 to 160.
    return px >= at.x - marginSide && px <= at.x + image.getCellWidth() + marginSide &&
           py >= at.y - marginAbove && py <= at.y + image.getCellHeight() + marginBelow;
}

Sprite::Point2 ItemSprite::getPosition() {
    return {barX_ + x_, barY_ + y_};
}

kx::math::Rect<Sprite::Point2> ItemSprite::screenRect() {
    const FrameImage& image = getImageInUse();
    return {getPosition(), image.getCellWidth(), image.getCellHeight()};
}

}  // namespace pollimo::sprites
