// The single shot of the level's gun item: the freeze ray, or in the sewer
// world the sucker. It flies by its animation until a wall or a monster ends it.
#pragma once

#include "game/common/types.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class BulletSprite : public Sprite {
public:
    enum State : s32 { Inactive = 0, Flying = 1 };
    enum Direction : s32 { Right = 1, Left = 2 };

    explicit BulletSprite(game::LevelServices* level);

    void loadAnimations() override;
    bool update() override;
    void render(int alpha) override;
    void draw(int x, int y, int alpha) override;

    void reset();
    // Only directions 1 and 2 fire.
    void fire(s32 direction, s32 x, s32 y);
    bool isActive() const { return state_ != Inactive; }
    void hit(bool hitMonster);
    s32 getDirection() const { return direction_; }

private:
    bool isSucker() const;
    std::string prefix() const { return isSucker() ? "sucker_" : "freezeray_"; }

    game::LevelServices* level_;
    s32 direction_ = 0;
};

}  // namespace pollimo::sprites
