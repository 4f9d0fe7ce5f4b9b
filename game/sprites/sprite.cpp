/*
 * Plays named animations on a sprite and draws the sheet cell they lead to. setAnimation finds the
 * animation in the shared set and loads its sheet; the step methods then advance tick_ and
 * currentFrame_, a tick_ of 0 meaning that the current frame is still to be entered. Entering a
 * frame moves the sprite and stores its cell, offsets and duration, so draw needs no frame list.
 * animation_ points into the set and must be dropped when the set changes.
 */
#include "game/sprites/sprite.h"

#include <algorithm>
#include <limits>

#include "engine/renderer/texture.h"
#include "game/paths/paths.h"
#include "game/sprites/sprite_animation_set.h"
#include "game/sprites/sprite_tracker.h"

namespace pollimo::sprites {

namespace {

constexpr u32 pointFilter = 1;
constexpr u32 linearFilter = 2;

// count must be at least 1, as std::clamp is undefined with an upper bound below the lower.
s32 frameIndex(s32 current, s32 count) {
    return std::clamp(current, 0, count - 1);
}

// Toward zero, as the grid arithmetic of the level logic expects.
s32 cellOf(s32 pixel) {
    // Pixels -31 to 31 give cell 0, and -32 is the first to give -1.
    return pixel / tileSize;
}

// The remainder is taken toward zero, so a negative position always has one
// below half a cell and moves toward zero.
s32 snapped(s32 v) {
    // 47 leaves 15 and gives 32, 48 leaves 16 and gives 64, -40 leaves -8 and gives -32.
    const s32 rest = v % tileSize;
    return rest < tileSize / 2 ? v - rest : v - rest + tileSize;
}

// A frame of duration 0 never ends. One whose duration was lowered under its
// running tick (a costume swap restores the tick) ends at once rather than wait
// for the tick to come round.
bool frameEnds(s32 tick, s32 duration) {
    return duration > 0 && tick >= duration;
}

// The tick of a frame that never ends (duration 0), and the frame index after
// a loop start near the top of its range, stop short of overflowing.
void countUp(s32& n) {
    if (n < std::numeric_limits<s32>::max()) {
        ++n;
    }
}

}  // namespace

Sprite::Sprite() {
    SpriteTracker::addSprite(this);
}

Sprite::~Sprite() {
    SpriteTracker::removeSprite(this);
}

// The declared copy operations suppress the implicit moves, so a moved sprite is copied here too.
// Registration stays out of operator=, which also runs on sprites that are registered already.
Sprite::Sprite(const Sprite& other) : Renderable(other), WorldObject(other) {
    *this = other;
    SpriteTracker::addSprite(this);
}

Sprite& Sprite::operator=(const Sprite& other) {
    if (this == &other) {
        return *this;
    }
    animationName_ = other.animationName_;
    animation_ = other.animation_;
    loadedSheet_ = other.loadedSheet_;
    set_ = other.set_;
    image_ = other.image_;
    override_ = other.override_;
    x_ = other.x_;
    y_ = other.y_;
    frameOffsetX_ = other.frameOffsetX_;
    frameOffsetY_ = other.frameOffsetY_;
    state_ = other.state_;
    currentFrame_ = other.currentFrame_;
    frameCount_ = other.frameCount_;
    currentCell_ = other.currentCell_;
    tick_ = other.tick_;
    frameDuration_ = other.frameDuration_;
    frameAlpha_ = other.frameAlpha_;
    flip_ = other.flip_;
    handles_ = other.handles_;
    visible_ = other.visible_;
    return *this;
}

void Sprite::render(int alpha) {
    draw(x_, y_, alpha);
}

void Sprite::setSmoothing(bool on) {
    for (FrameImage* image : {&image_, override_}) {
        if (image && image->getSheet()) {
            image->getSheet()->setFilter(on ? linearFilter : pointFilter, pointFilter, 0);
        }
    }
}

void Sprite::setImageOverride(FrameImage* image) {
    override_ = image;
}

void Sprite::enterFrame(const AnimationFrame& frame, int moveSign, bool moveTimesFour,
                        bool durationTimesTwo) {
    frameDuration_ = durationTimesTwo ? frame.duration * 2 : frame.duration;
    // A dx of 2 moves the sprite by 8 with moveTimesFour, and by -8 when stepBackward passes a
    // moveSign of -1.
    const s32 scale = (moveTimesFour ? 4 : 1) * moveSign;
    x_ += frame.dx * scale;
    y_ += frame.dy * scale;
    frameOffsetX_ = frame.offsetX;
    frameOffsetY_ = frame.offsetY;
    currentCell_ = frame.cell;
}

// A frame of duration 0 holds the animation there.
void Sprite::stepForward(bool moveTimesFour, bool durationTimesTwo) {
    // The count check keeps an index clamped to frameCount_ inside the animation's own frame list.
    if (!animation_ || frameCount_ == 0 || animation_->frameCount() != frameCount_) {
        return;
    }
    // Movement is applied once per entry. With a duration of 3, the first step enters the frame
    // and leaves tick_ at 1; the third brings it to 3, which resets it and advances currentFrame_;
    // the fourth enters the next frame.
    if (tick_ == 0) {
        const AnimationFrame& frame =
            animation_->frames[size_t(frameIndex(currentFrame_, frameCount_))];
        enterFrame(frame, 1, moveTimesFour, durationTimesTwo);
        frameAlpha_ = frame.alpha;
    }
    countUp(tick_);
    if (frameEnds(tick_, frameDuration_)) {
        tick_ = 0;
        // Without a loop the index ends at frameCount_, which isAnimationFinished reports. A
        // further step would enter the last frame again, movement included.
        countUp(currentFrame_);
        // A loop start beyond the frames re-enters the last frame at each
        // step (the frame entered is clamped to the frame list).
        if (currentFrame_ >= frameCount_ && animation_->loop) {
            currentFrame_ = animation_->loopStart;
        }
    }
}

void Sprite::stepWithFrames(const AnimationFrame* frames, int count, bool loop, bool moveTimesFour,
                            bool durationTimesTwo) {
    if (!frames || count <= 0) {
        return;
    }
    if (tick_ == 0) {
        // Once a list without loop has run out, currentFrame_ equals count and tick_ is 0, so
        // later calls stop here and the sprite stays put.
        if (currentFrame_ < 0 || currentFrame_ >= count) {
            return;
        }
        enterFrame(frames[currentFrame_], 1, moveTimesFour, durationTimesTwo);
        frameAlpha_ = -1;
        flip_ = 0;
    }
    countUp(tick_);
    if (frameEnds(tick_, frameDuration_)) {
        tick_ = 0;
        ++currentFrame_;
        if (currentFrame_ >= count && loop) {
            currentFrame_ = 0;
        }
    }
}

void Sprite::stepBackward(bool moveTimesFour, bool durationTimesTwo) {
    if (!animation_ || frameCount_ == 0 || animation_->frameCount() != frameCount_) {
        return;
    }
    if (tick_ == 0) {
        const AnimationFrame& frame =
            animation_->frames[size_t(frameIndex(currentFrame_, frameCount_))];
        enterFrame(frame, -1, moveTimesFour, durationTimesTwo);
        frameAlpha_ = frame.alpha;
    }
    countUp(tick_);
    // At frame 0 the tick counts on instead of returning to 0, so the frame is not entered again
    // and its movement is undone only once.
    if (frameEnds(tick_, frameDuration_) && currentFrame_ > 0) {
        tick_ = 0;
        --currentFrame_;
        if (currentFrame_ == 0 && animation_->loop) {
            currentFrame_ = frameCount_ - 1;
        }
    }
}

void Sprite::setAnimationSet(SpriteAnimationSet* set) {
    set_ = set;
    // The old pointer leads into the previous set, which may be freed. The name must go with it:
    // setAnimation returns early on an equal name and would leave animation_ null. currentFrame_,
    // tick_ and state_ are kept.
    animation_ = nullptr;
    animationName_.clear();
    loadedSheet_.clear();
    frameAlpha_ = -1;
    flip_ = 0;
    frameCount_ = 0;
}

int Sprite::getAnimationLength(const std::string& name) const {
    const SpriteAnimation* animation = set_ ? set_->find(name) : nullptr;
    return animation ? animation->frameCount() : 0;
}

bool Sprite::isAtAnimationStart() const {
    return currentFrame_ == 0 && tick_ == 0;
}

void Sprite::playAnimation(int state, const std::string& name, int startFrame, bool fromEnd) {
    currentFrame_ = std::max(startFrame, 0);
    // The next step will enter the start frame. These resets come before setAnimation because it
    // returns early on an unchanged name, which still has to restart, and because fromEnd replaces
    // currentFrame_ there.
    tick_ = 0;
    frameDuration_ = 0;
    frameAlpha_ = -1;
    if (name.empty()) {
        flip_ = 0;
        image_.reset();
    } else {
        setAnimation(name, fromEnd);
    }
    state_ = state;
    update();
}

void Sprite::loadSheet() {
    const bool otherSheet = !animation_->sheet.empty() && animation_->sheet != loadedSheet_;
    // A different cell size forces a reload even of the same sheet, since the size is part of the
    // load.
    const bool otherSize = animation_->cellWidth != image_.getCellWidth() ||
                           animation_->cellHeight != image_.getCellHeight();
    if (!otherSheet && !otherSize) {
        return;
    }
    if (image_.load(paths::getSpritesPath() + animation_->sheet, animation_->cellWidth,
                    animation_->cellHeight)) {
        // Recorded only on success, so a later call after a failed load still sees another sheet
        // and tries again.
        loadedSheet_ = animation_->sheet;
        override_ = nullptr;
    }
}

void Sprite::setAnimation(const std::string& name, bool fromEnd) {
    if (name.empty() || !set_ || name == animationName_) {
        return;
    }
    animation_ = set_->find(name);
    if (!animation_) {
        // No frames to play: callers see the animation as run out.
        frameCount_ = 0;
        return;
    }
    loadSheet();
    frameCount_ = animation_->frameCount();
    animationName_ = name;
    flip_ =
        (animation_->flipX ? FrameImage::FlipX : 0) | (animation_->flipY ? FrameImage::FlipY : 0);
    if (fromEnd) {
        tick_ = 0;
        // With 8 frames this is 7. applyCurrentFrame shows that frame without moving; the first
        // stepBackward finds tick_ at 0, enters it and undoes its movement.
        currentFrame_ = frameCount_ - 1;
        applyCurrentFrame();
    }
}

bool Sprite::update() {
    return false;
}

void Sprite::draw(int x, int y, int alpha) {
    if (!visible_) {
        return;
    }
    // A frame alpha of 100 lowers 255 to 100 but leaves 60 alone; a negative one sets no cap.
    if (frameAlpha_ >= 0 && frameAlpha_ < alpha) {
        alpha = frameAlpha_;
    }
    if (alpha <= 0) {
        return;
    }
    FrameImage& image = getImageInUse();
    if (!override_ && !image.hasQuad()) {
        return;
    }
    if (currentCell_ >= 0) {
        image.setFrame(currentCell_);
    }
    if (flip_ != image.getFlip()) {
        image.setFlip(flip_);
    }
    image.draw(alpha, x + frameOffsetX_, y + frameOffsetY_);
}

void Sprite::loadAnimations() {
    setAnimationSet(nullptr);
}

void Sprite::registerParticleEffects() {}

bool Sprite::containsPoint(const Point2& p) {
    return containsPoint(p.x, p.y);
}

bool Sprite::containsPoint(int px, int py) {
    const FrameImage& image = getImageInUse();
    return px >= x_ && px <= x_ + image.getCellWidth() && py >= y_ &&
           py <= y_ + image.getCellHeight();
}

Sprite::Point2 Sprite::getPosition() {
    return {x_, y_};
}

Sprite::Point2 Sprite::getTilePosition() {
    return {cellOf(x_), cellOf(y_)};
}

kx::math::Vector3 Sprite::getWorldPosition() const {
    const FrameImage& image = getImageInUse();
    // A 64 by 64 cell at pixel (32, 64) gives (64, -96, 0).
    return {float(x_) + 0.5f * float(image.getCellWidth()),
            -float(y_) - 0.5f * float(image.getCellHeight()), 0.0f};
}

void Sprite::setFrame(int n) {
    if (!animation_ || n < 0 || n >= frameCount_) {
        return;
    }
    const AnimationFrame& frame = animation_->frames[size_t(n)];
    frameDuration_ = frame.duration;
    frameOffsetX_ = frame.offsetX;
    frameOffsetY_ = frame.offsetY;
    currentCell_ = frame.cell;
    tick_ = 0;
}

void Sprite::applyCurrentFrame() {
    if (!animation_ || currentFrame_ < 0 || currentFrame_ >= frameCount_) {
        return;
    }
    const AnimationFrame& frame = animation_->frames[size_t(currentFrame_)];
    frameDuration_ = frame.duration;
    frameOffsetX_ = frame.offsetX;
    frameOffsetY_ = frame.offsetY;
    currentCell_ = frame.cell;
    frameAlpha_ = frame.alpha;
}

void Sprite::snapToTile() {
    x_ = snapped(x_);
    y_ = snapped(y_);
}

void Sprite::moveToAnimationStart(const std::string& name) {
    const SpriteAnimation* animation = set_ ? set_->find(name) : nullptr;
    if (!animation) {
        return;
    }
    for (const AnimationFrame& frame : animation->frames) {
        // Frames moving by 4, 4 and 2 take a sprite from 100 back to 90, which matches a forward
        // play without moveTimesFour.
        x_ -= frame.dx;
        y_ -= frame.dy;
    }
}

// set_, image_ and loadedSheet_ are kept, so the next setAnimation can look up its animation and
// reuse a sheet that is already loaded.
void Sprite::resetAnimationState() {
    x_ = y_ = frameOffsetX_ = frameOffsetY_ = 0;
    currentFrame_ = frameCount_ = 0;
    animation_ = nullptr;
    animationName_.clear();
    state_ = -1;
    tick_ = 0;
    currentCell_ = -1;
    override_ = nullptr;
    frameAlpha_ = -1;
    flip_ = 0;
    visible_ = true;
}

}  // namespace pollimo::sprites
