/*
 * Runs the brick as a state machine over its animations. A granted move ends in Landing or
 * Falling, Falling turns to Landing on support, and Landing turns to Solid once nothing overlaps
 * the brick. Its cells are claimed in the attribute grid on turning Solid and given back when a
 * move starts or the brick leaves the level, so in between the grid does not show it.
 */
#include "game/sprites/switch_brick.h"

#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/block_overlap.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/grid_step.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace {

// Indexed by State, so the order must follow the enum: entry 2 is MovingRight, which plays left to
// right.
constexpr const char* stateNames[] = {"switchbrick_solid", "switchbrick_transparent",
                                      "switchbrick_leftright", "switchbrick_rightleft",
                                      "switchbrick_fall"};

}  // namespace

SwitchBrick::SwitchBrick(game::LevelServices* level) : level_(level) {
    loadAnimations();
}

void SwitchBrick::loadAnimations() {
    SpriteAnimationSet* set = nullptr;
    // Without a cache the brick gets a null set.
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(paths::getAnimDataPath() +
                                                       "misc/switchbrick.anim");
    }
    setAnimationSet(set);
}

void SwitchBrick::setState(s32 state) {
    // Guards the index into stateNames; a state outside the enum is ignored and the current
    // animation goes on.
    if (state >= Solid && state <= Falling) {
        playAnimation(state, stateNames[state], 0, false);
    }
}

kx::math::Rect<Sprite::Point2> SwitchBrick::imageRect() {
    return {{x_, y_}, getImageInUse().getCellWidth(), getImageInUse().getCellHeight()};
}
kx::math::Rect<Sprite::Point2> SwitchBrick::tileRect() {
    return {{x_ / tileSize, y_ / tileSize}, 1, 2};
}
kx::math::Rect<Sprite::Point2> SwitchBrick::collisionRect() {
    return {{x_, y_}, 32, 64};
}

void SwitchBrick::occupyCells() {
    if (level_) {
        cells_.occupy(*level_, x_ / tileSize, y_ / tileSize, 1, 2);
    }
}

void SwitchBrick::restoreCells() {
    if (level_) {
        cells_.release(*level_);
    }
}

bool SwitchBrick::tryMove(bool toLeft, s32 hx, s32 hy) {
    // The hero spans 64 units from hx. With hx at 128 a move to the right needs the brick at 128 -
    // tileSize and aims for 192; a move to the left is the mirror image.
    const s32 from = toLeft ? hx + 64 : hx - tileSize;
    const s32 to = toLeft ? hx - tileSize : hx + 64;
    if (!level_ || x_ != from || y_ != hy) {
        return false;
    }
    // Past the level's edge nothing could hold the brick again.
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    const auto isFree = [this, grid, to](s32 py) {
        // The signs are tested before dividing, because -1 / tileSize truncates to 0 and would
        // pass for the first cell.
        if (!grid || to < 0 || py < 0 || !grid->contains(to / tileSize, py / tileSize)) {
            return false;
        }
        const u8 v = level_->getAttribute(py, to);
        // The low two bits block as 1 or 3, the next two only as 4. So 2, 8 and 12 are free, while
        // 1, 3, 4 and 6 are not.
        return (v & 3) != 1 && (v & 3) != 3 && (v & 12) != 4;
    };
    if (!isFree(hy) || !isFree(hy + tileSize)) {
        return false;
    }
    // Reached only after both cells passed, so a refused move leaves grid and state untouched.
    restoreCells();
    setState(toLeft ? MovingLeft : MovingRight);
    // Has to follow setState, whose own playAnimation call clears the flag and would otherwise be
    // the one held back.
    moveJustGranted_ = true;
    return true;
}

void SwitchBrick::playAnimation(int state, const std::string& name, int startFrame, bool fromEnd) {
    const bool keep = moveJustGranted_ && (state == MovingLeft || state == MovingRight);
    // The flag serves one call: the next request, whatever its state, uses it up.
    moveJustGranted_ = false;
    if (!keep) {
        Sprite::playAnimation(state, name, startFrame, fromEnd);
    }
}

bool SwitchBrick::tryMoveRight(s32 hx, s32 hy) {
    return tryMove(false, hx, hy);
}
bool SwitchBrick::tryMoveLeft(s32 hx, s32 hy) {
    return tryMove(true, hx, hy);
}

bool SwitchBrick::isSupported() const {
    // Between two cell rows nothing counts as support, so a falling brick can land only with y_ on
    // a multiple of tileSize.
    if (!level_ || y_ % tileSize != 0) {
        return false;
    }
    const s32 cx = x_ / tileSize, cy = y_ / tileSize + 2;
    const u8 v = level_->getAttribute(cy * tileSize, cx * tileSize);
    // This is not the reverse of the test in tryMove: a 2 carries the brick although it does not
    // block a move, and a bare 3 blocks but does not carry.
    if ((v & 3) == 1 || (v & 3) == 2 || (v & 4) || (v & 8)) {
        return true;
    }
    const SwitchBrick* brick = level_->findSwitchBrickAt(cx, cy, this);
    // A landing brick has not claimed its cells yet, so the grid alone would miss it. One that
    // moves or falls carries nothing.
    if (brick && (brick->getState() == Solid || brick->getState() == Landing)) {
        return true;
    }
    const CrateSprite* crate = level_->findCrateAt(cx, cy, nullptr);
    return crate &&
           (crate->getState() == CrateSprite::Solid || crate->getState() == CrateSprite::Landing);
}

bool SwitchBrick::isOverlapped() const {
    return isBlockAreaOccupied(*level_, x_, y_, tileSize);
}

bool SwitchBrick::update() {
    moveJustGranted_ = false;
    if (!level_) {
        return false;
    }
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    if (grid && y_ >= grid->getHeight() * tileSize) {
        // Fallen out of the level: nothing could ever hold it again.
        restoreCells();
        // True asks the owning container to delete the brick, so its cells are given back first.
        return true;
    }
    switch (state_) {
        case Solid: stepForward(false, false); break;
        case Landing:
            if (isAtAnimationStart()) {
                level_->spawnEffectAt("brick_switch", getWorldPosition());
                level_->startRumble(8);
                level_->playSound(level_->getWorld() == 3 ? "brick-hit-ground-sewer"
                                                          : "brick-hit-ground");
            }
            stepForward(false, false);
            // While something is in the way the brick stays in Landing and tries again at the next
            // update.
            if (!isOverlapped()) {
                setState(Solid);
                occupyCells();
                level_->dropUnsupported();
            }
            break;
        case MovingRight:
        case MovingLeft:
            if (!isAnimationFinished()) {
                stepForward(false, false);
            } else {
                // Snapped first, since isSupported refuses a y_ off the cell rows.
                snapToTile();
                setState(isSupported() ? Landing : Falling);
            }
            break;
        case Falling:
            if (isSupported()) {
                setState(Landing);
            } else {
                stepStoppingAtCells(*this);
            }
            break;
        default: break;
    }
    return false;
}

}  // namespace pollimo::sprites
