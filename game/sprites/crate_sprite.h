// A two-by-two crate made by the crate creator: built, falling until it rests,
// then solid in the attribute grid. The level keeps one template crate that is
// built and cloned into each finished crate.
#pragma once

#include <memory>

#include "core/math/rect.h"
#include "game/common/types.h"
#include "game/sprites/cell_stash.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class CrateSprite : public Sprite {
public:
    enum State : s32 { Solid = 0, Building = 1, Falling = 2, Landing = 3, Inactive = 4 };
    static constexpr s32 settleLimit = 90;

    explicit CrateSprite(game::LevelServices* level);

    void loadAnimations() override;
    bool update() override;
    // An inactive crate (the creator's, waiting to be placed) is not drawn.
    void render(int alpha) override;
    void setState(s32 state);

    // A crate for the same level with everything of this one; the cells this
    // crate holds pass to the copy, which from then on gives them back.
    virtual std::unique_ptr<CrateSprite> clone();
    virtual kx::math::Rect<Point2> imageRect();
    virtual kx::math::Rect<Point2> tileRect();
    virtual kx::math::Rect<Point2> collisionRect();

    void releaseCells();
    bool isSupported() const;
    s32 getSettleTicks() const { return settleTicks_; }
    const CellStash& getCells() const { return cells_; }

private:
    game::LevelServices* level_;
    s32 settleTicks_ = 0;
    CellStash cells_;
};

}  // namespace pollimo::sprites
