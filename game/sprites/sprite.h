// The animated object every game sprite stands on: a pixel position on the
// level's 32-pixel grid, named animations from a shared set that move it frame
// by frame, and the sheet cell it draws. Particle effects can follow it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "engine/particles/world_object.h"
#include "game/common/types.h"
#include "game/sprites/frame_image.h"
#include "game/sprites/renderable.h"
#include "game/sprites/sprite_animation.h"

namespace pollimo::sprites {

class SpriteAnimationSet;

inline constexpr s32 tileSize = 32;

class Sprite : public Renderable, public kx::engine::particles::WorldObject {
public:
    using Point2 = kx::math::Point2;

    Sprite();
    ~Sprite() override;
    // Copies every field; the image gets a quad of its own, the set and the
    // override image are shared.
    Sprite(const Sprite& other);
    Sprite& operator=(const Sprite& other);

    void render(int alpha) override;
    void setSmoothing(bool on) override;
    virtual void setImageOverride(FrameImage* image);
    virtual void stepForward(bool moveTimesFour, bool durationTimesTwo);
    virtual void stepWithFrames(const AnimationFrame* frames, int count, bool loop,
                                bool moveTimesFour, bool durationTimesTwo);
    virtual void setAnimationSet(SpriteAnimationSet* set);
    virtual void stepBackward(bool moveTimesFour, bool durationTimesTwo);
    virtual int getAnimationLength(const std::string& name) const;
    virtual bool isAtAnimationStart() const;
    virtual void playAnimation(int state, const std::string& name, int startFrame, bool fromEnd);
    // Per-frame logic; true asks the owning container to delete the sprite.
    virtual bool update();
    virtual void draw(int x, int y, int alpha);
    // (Re)attaches the sprite's set from the animation cache.
    virtual void loadAnimations();
    virtual void registerParticleEffects();
    virtual bool containsPoint(const Point2& p);
    virtual bool containsPoint(int px, int py);
    // The pixel position (top-left of the image, y down).
    virtual Point2 getPosition();
    virtual Point2 getTilePosition();

    // The image centre in the particles' world space (y up). Reached by
    // effects through the second base, whose getPosition is this one.
    kx::math::Vector3 getWorldPosition() const;
    kx::math::Vector3 getPosition() const override { return getWorldPosition(); }

    void setAnimation(const std::string& name, bool fromEnd);
    // Makes frame n current without moving; ignored without an animation or for
    // n outside the frames.
    void setFrame(int n);
    void applyCurrentFrame();
    void snapToTile();
    // Moves back by the named animation's summed movement, so that playing it
    // through ends where the sprite stands now.
    void moveToAnimationStart(const std::string& name);
    void resetAnimationState();

    bool isVisible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }
    s32 getTick() const { return tick_; }
    void addHandle(std::shared_ptr<void> handle) { handles_.push_back(std::move(handle)); }
    void clearHandles() { handles_.clear(); }
    const std::vector<std::shared_ptr<void>>& getHandles() const { return handles_; }

    s32 getX() const { return x_; }
    s32 getY() const { return y_; }
    void setPosition(s32 x, s32 y) { x_ = x, y_ = y; }
    s32 getState() const { return state_; }
    s32 getCurrentFrame() const { return currentFrame_; }
    s32 getFrameCount() const { return frameCount_; }
    // True once a non-looping animation has run out (or there is none).
    bool isAnimationFinished() const { return currentFrame_ >= frameCount_; }
    s32 getFrameDuration() const { return frameDuration_; }
    s32 getFrameAlpha() const { return frameAlpha_; }
    s32 getFrameOffsetX() const { return frameOffsetX_; }
    s32 getFrameOffsetY() const { return frameOffsetY_; }
    s32 getCurrentCell() const { return currentCell_; }
    s32 getFlip() const { return flip_; }
    const std::string& getAnimationName() const { return animationName_; }
    const SpriteAnimation* getAnimation() const { return animation_; }
    SpriteAnimationSet* getAnimationSet() const { return set_; }
    FrameImage& getFrameImage() { return image_; }
    // The override when set, else the own image.
    FrameImage& getImageInUse() { return override_ ? *override_ : image_; }
    const FrameImage& getImageInUse() const { return override_ ? *override_ : image_; }

protected:
    // Takes the frame's duration, offsets, cell and alpha; optionally moves by it.
    void enterFrame(const AnimationFrame& frame, int moveSign, bool moveTimesFour,
                    bool durationTimesTwo);
    void loadSheet();

    std::string animationName_;
    const SpriteAnimation* animation_ = nullptr;
    std::string loadedSheet_;
    SpriteAnimationSet* set_ = nullptr;
    FrameImage image_;
    FrameImage* override_ = nullptr;
    s32 x_ = 0;
    s32 y_ = 0;
    s32 frameOffsetX_ = 0;
    s32 frameOffsetY_ = 0;
    s32 state_ = -1;
    s32 currentFrame_ = 0;
    s32 frameCount_ = 0;
    s32 currentCell_ = -1;
    s32 tick_ = 0;
    s32 frameDuration_ = 0;
    s32 frameAlpha_ = -1;
    s32 flip_ = 0;
    std::vector<std::shared_ptr<void>> handles_;
    bool visible_ = true;
};

}  // namespace pollimo::sprites
