// A brick one cell wide and two high that the brick switch moves from one side
// of the hero to the other. At rest it is solid in the attribute grid.
#pragma once

#include "core/math/rect.h"
#include "game/common/types.h"
#include "game/sprites/cell_stash.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class SwitchBrick : public Sprite {
public:
    enum State : s32 { Solid = 0, Landing = 1, MovingRight = 2, MovingLeft = 3, Falling = 4 };

    explicit SwitchBrick(game::LevelServices* level);

    void loadAnimations() override;
    bool update() override;
    // A move state asked for right after a granted move keeps that move: its
    // animation is the one that goes the way the brick was granted.
    void playAnimation(int state, const std::string& name, int startFrame, bool fromEnd) override;
    void setState(s32 state);

    virtual kx::math::Rect<Point2> imageRect();
    virtual kx::math::Rect<Point2> tileRect();
    virtual kx::math::Rect<Point2> collisionRect();

    void occupyCells();
    void restoreCells();
    // The brick beside the hero at (hx, hy) moves across it when the cells on
    // the far side are free: its old cells get their bytes back and it starts
    // the move whose animation goes that way (tryMoveRight: from the hero's
    // left to its right, "switchbrick_leftright").
    bool tryMoveRight(s32 hx, s32 hy);
    bool tryMoveLeft(s32 hx, s32 hy);
    bool isSupported() const;
    const CellStash& getCells() const { return cells_; }

private:
    bool tryMove(bool toLeft, s32 hx, s32 hy);
    bool isOverlapped() const;

    game::LevelServices* level_;
    CellStash cells_;
    bool moveJustGranted_ = false;
};

}  // namespace pollimo::sprites
