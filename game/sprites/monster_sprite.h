// The level's enemy: walks along floors, turns at walls, falls off edges, and
// kills the hero on contact. The freeze ray makes it a solid 2 by 2 block the
// hero can stand on; the sucker swallows it; ghost traps and lava end it.
#pragma once

#include "game/common/types.h"
#include "game/sprites/cell_stash.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class MonsterSprite : public Sprite {
public:
    enum State : s32 {
        Appear = 0,
        PemoDead = 1,
        LevelComplete = 2,
        Frozen = 3,
        FreezeHit = 4,
        FallLeft = 5,
        FallRight = 6,
        WalkLeft = 7,
        WalkRight = 8,
        LeftTurnRight = 9,
        RightTurnLeft = 10,
        FrontTurnLeft = 11,
        FrontTurnRight = 12,
        LeftTurnFront = 13,
        RightTurnFront = 14,
        LavaHit = 15,
        SuckLeft = 16,
        SuckRight = 17,
        SuckedInLeft = 18,
        SuckedInRight = 19,
        StuckState = 20,
        StateCount = 21,
    };
    // Movement directions; Settled once its cells are occupied.
    enum Direction : s32 { None = 0, Right = 1, Left = 2, Up = 4, Down = 8, Settled = -1 };
    enum Ground : s32 { NoGround = 0, Supported = 1, Lava = 3, Trap = 8 };

    MonsterSprite(game::LevelServices* level, s32 world);
    ~MonsterSprite() override;

    bool update() override;
    void loadAnimations() override;
    void registerParticleEffects() override;
    void setState(s32 state);
    // 2 facing left (walking left), 1 facing right, 0 otherwise.
    s32 facing() const;
    void snapToColumn();

    s32 getDirection() const { return direction_; }
    void setDirection(s32 direction) { direction_ = direction; }
    const CellStash& getCells() const { return cells_; }
    bool isOnFrozenMonster() const { return onFrozenMonster_; }

    s32 groundBelow() const;
    bool ceilingBlocked() const;
    bool wallAhead(bool left) const;
    bool isStuck() const;

    static const char* animationFor(s32 state);

private:
    bool updateState();
    u8 cell(s32 column, s32 row) const;
    void settle();
    void release();
    void gravity();
    // True when the contact ends this update.
    bool contactCheck();
    void triggerGhostTrap();
    bool leftTheLevel() const;
    void stepWalking();
    void handleFall(bool left);
    // A ghost trap, a gap or lava below: the fall or the burn begins and the result is true.
    bool leavesTheGround(bool left);
    void handleWalk(bool left);
    void handleFrontTurn(bool left);
    void handleTurnFront(bool left);
    bool handleSuckedIn(bool left);
    void handleSuck(bool left);
    void slideToColumn();
    void waterCheck();

    game::LevelServices* level_;
    s32 world_;
    s32 frozenEffect_ = 0;
    s32 splashEffect_ = 0;
    CellStash cells_;
    bool inWater_ = false;
    bool onFrozenMonster_ = false;
    s32 direction_ = None;
    s32 updateDepth_ = 0;
};

}  // namespace pollimo::sprites
