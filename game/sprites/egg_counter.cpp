/*
 * Shows the number of eggs left as an animated icon with a badge. reset loads the images, starts
 * the idle state and computes the place on the screen; after that each update fetches the count
 * again and steps the animation, going from fade-in to idle and from fade-out to hidden when it
 * ends. The animation's movement in x_ and y_ is kept apart from the place in screenX_ and
 * screenY_, and draw adds the two.
 */
#include "game/sprites/egg_counter.h"

#include "engine/font/glyph_set.h"
#include "game/cfg/game_config.h"
#include "game/main/screen.h"
#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace glyph = kx::engine::glyph;

namespace {

const char* const stateAnimations[] = {"eggcounter_fadein", "eggcounter_idle",
                                       "eggcounter_fadeout"};

}  // namespace

// The badge offset is read once here, whereas layout reads the position offset afresh at each
// call.
EggCounter::EggCounter(EggCountSource* game)
    : badgeOffset_(cfg::getPoint("pemo.hud.eggcounter.badge_offset")), game_(game), badge_(0) {}

void EggCounter::loadAnimations() {
    setAnimationSet(SpriteAnimationCache::get(paths::getAnimDataPath() + "misc/eggcounter.anim"));
}

void EggCounter::followCount() {
    if (game_) {
        badge_.setNumber(game_->getEggsLeft());
    }
}

void EggCounter::reset() {
    loadAnimations();
    x_ = y_ = 0;
    visible_ = true;
    setImageOverride(nullptr);
    followCount();
    setState(EggIdle);
    if (image_.hasQuad()) {
        image_.setAlpha(255);
    }
    // Comes last, because the alignment needs the cell size of the image that setState has just
    // applied.
    layout();
}

void EggCounter::setState(s32 n) {
    x_ = y_ = 0;
    visible_ = true;
    currentFrame_ = 0;
    tick_ = 0;
    frameDuration_ = 0;
    if (n == EggFadingIn && counterState_ == EggIdle) {
        return;
    }
    counterState_ = n;
    if (n == EggFadingIn) {
        // Starts back by the fade-in's movement so that it ends at rest.
        moveToAnimationStart(stateAnimations[EggFadingIn]);
    }
    // EggHidden has no animation; the table ends with the fade-out.
    if (n >= EggFadingIn && n <= EggFadingOut) {
        setAnimation(stateAnimations[n], false);
        applyCurrentFrame();
    }
}

void EggCounter::layout() {
    const s32 W = main::getScreenWidth(), H = main::getScreenHeight();
    const s32 w = image_.getCellWidth(), h = image_.getCellHeight();
    const s32 ah =
        glyph::getAlignmentFromName(cfg::getString("pemo.hud.eggcounter.alignment.horizontal"));
    const s32 av =
        glyph::getAlignmentFromName(cfg::getString("pemo.hud.eggcounter.alignment.vertical"));
    // Neither left nor right means centred: with W 800 and w 64, left gives 0, right 736 and
    // centre 368.
    screenX_ = ah == glyph::Left ? 0 : ah == glyph::Right ? W - w : (W - w) / 2;
    screenY_ = av == glyph::Top ? 0 : av == glyph::Bottom ? H - h : (H - h) / 2;
    const kx::math::Point2 offset = cfg::getPoint("pemo.hud.eggcounter.position_offset");
    screenX_ += offset.x;
    screenY_ += offset.y;
}

bool EggCounter::update() {
    followCount();
    switch (counterState_) {
        case EggFadingIn:
            // Checked before stepping, so the change to idle comes in the update after the
            // animation's end.
            if (isAnimationFinished()) {
                setState(EggIdle);
            } else {
                stepForward(false, false);
            }
            break;
        case EggIdle:
            if (!isAnimationFinished()) {
                stepForward(false, false);
            }
            break;
        case EggFadingOut:
            if (isAnimationFinished()) {
                setState(EggHidden);
            } else {
                stepForward(false, false);
            }
            break;
        default:
            x_ = y_ = 0;
            visible_ = true;
            break;
    }
    return false;
}

void EggCounter::render(int alpha) {
    draw(0, 0, alpha);
}

void EggCounter::draw(int x, int y, int alpha) {
    if (counterState_ == EggHidden) {
        return;
    }
    // x and y are subtracted like a view position: an x of 10 shifts icon and badge 10 pixels to
    // the left.
    const s32 X = x_ + screenX_ - x, Y = y_ + screenY_ - y;
    Sprite::draw(X, Y, alpha);
    // The badge takes the lower of the two alphas: a frame alpha of 100 under 255 gives 100, and a
    // negative one leaves the alpha passed in.
    const s32 a = frameAlpha_ >= 0 && frameAlpha_ < alpha ? frameAlpha_ : alpha;
    badge_.render(a, {X + badgeOffset_.x, Y + badgeOffset_.y});
}

}  // namespace pollimo::sprites
