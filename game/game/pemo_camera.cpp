/*
 * Eases both scroll axes toward their targets, each on its own.
 */
#include "game/game/pemo_camera.h"

namespace pollimo::game {

namespace {

void ease(float& actual, float target, float speed) {
    if (actual < target) {
        // At speed 0.5 a distance of 10 shrinks to 5; without the snap it would keep halving.
        const float d = target - actual;
        actual = d <= 1.0f ? target : actual + d * speed;
    } else if (actual > target) {
        const float d = actual - target;
        actual = d <= 1.0f ? target : actual - d * speed;
    }
}

}  // namespace

void PemoCamera::update() {
    ease(x_, targetX_, speed_);
    ease(y_, targetY_, speed_);
}

}  // namespace pollimo::game
