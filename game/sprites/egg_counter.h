// The level screen's count of eggs still to collect: an icon that fades in,
// idles and fades out, with a number badge beside it, placed by config against
// a screen edge.
#pragma once

#include "core/math/vector.h"
#include "game/hud/number_badge.h"
#include "game/sprites/sprite.h"

namespace pollimo::sprites {

// What the counter shows; the level play answers it.
class EggCountSource {
public:
    virtual ~EggCountSource() = default;
    virtual s32 getEggsLeft() const = 0;
};

enum EggCounterState : s32 { EggFadingIn = 0, EggIdle = 1, EggFadingOut = 2, EggHidden = 3 };

class EggCounter : public Sprite {
public:
    explicit EggCounter(EggCountSource* game);

    // Never asks to be removed.
    bool update() override;
    void render(int alpha) override;
    void draw(int x, int y, int alpha) override;
    void loadAnimations() override;

    // At level start.
    void reset();
    // A fade-in asked for while idle is ignored.
    void setState(s32 n);
    // Again after a change of screen size.
    void layout();

    s32 getCounterState() const { return counterState_; }
    s32 getScreenX() const { return screenX_; }
    s32 getScreenY() const { return screenY_; }
    hud::NumberBadge& getBadge() { return badge_; }

private:
    void followCount();

    kx::math::Point2 badgeOffset_;
    s32 counterState_ = EggHidden;
    EggCountSource* game_;
    hud::NumberBadge badge_;
    s32 screenX_ = 0, screenY_ = 0;
};

}  // namespace pollimo::sprites
