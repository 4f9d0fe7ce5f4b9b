// The level view's scroll position, easing toward where it is asked to be: each
// update covers a fixed fraction of the distance left, then snaps within a pixel.
#pragma once

namespace pollimo::game {

class PemoCamera {
public:
    void update();
    void setTarget(float x, float y) { targetX_ = x, targetY_ = y; }
    void setTargetX(float x) { targetX_ = x; }
    void setTargetY(float y) { targetY_ = y; }
    void moveTarget(float dx, float dy) { targetX_ += dx, targetY_ += dy; }
    void jumpTo(float x, float y) { x_ = targetX_ = x, y_ = targetY_ = y; }
    void setSpeed(float speed) { speed_ = speed; }

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getTargetX() const { return targetX_; }
    float getTargetY() const { return targetY_; }
    float getSpeed() const { return speed_; }

private:
    float x_ = 0, y_ = 0;
    float targetX_ = 0, targetY_ = 0;
    float speed_ = 0.5f;
};

}  // namespace pollimo::game
