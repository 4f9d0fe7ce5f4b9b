/*
 * Runs a crate through building, falling, landing and solid, one state's work per update. Falling
 * ends when isSupported finds something under either of the crate's two columns; landing waits
 * until the overlap tests report the area free, and then the crate's cells go into the attribute
 * grid through the cell stash. update returns true only for a crate below the level's bottom edge,
 * after its cells are released.
 */
#include "game/sprites/crate_sprite.h"

#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/block_overlap.h"
#include "game/sprites/grid_step.h"
#include "game/sprites/sprite_animation_cache.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::sprites {

namespace {

// Indexed by State, so the order must match the enum.
constexpr const char* stateNames[] = {"crate_solid", "crate_build", "crate_fall",
                                      "crate_transparent", "crate_inactive"};

}  // namespace

CrateSprite::CrateSprite(game::LevelServices* level) : level_(level) {
    loadAnimations();
}

void CrateSprite::loadAnimations() {
    SpriteAnimationSet* set = nullptr;
    if (SpriteAnimationCache::getInstance()) {
        set =
            SpriteAnimationCache::getInstance()->get(paths::getAnimDataPath() + "misc/crate.anim");
    }
    setAnimationSet(set);
}

void CrateSprite::setState(s32 state) {
    if (state >= Solid && state <= Inactive) {
        playAnimation(state, stateNames[state], 0, false);
    }
}

void CrateSprite::render(int alpha) {
    if (getState() != Inactive) {
        Sprite::render(alpha);
    }
}

// The constructor sets the level and the assignment copies the Sprite part. settleTicks_ goes
// along so that a crate past its wait does not start waiting again in the copy.
std::unique_ptr<CrateSprite> CrateSprite::clone() {
    auto copy = std::make_unique<CrateSprite>(level_);
    static_cast<Sprite&>(*copy) = static_cast<const Sprite&>(*this);
    copy->settleTicks_ = settleTicks_;
    copy->cells_ = cells_;
    // Emptied without a release: the grid stays solid, and just one crate is left to write the
    // saved bytes back.
    cells_ = CellStash();
    return copy;
}

kx::math::Rect<Sprite::Point2> CrateSprite::imageRect() {
    return {{x_, y_}, getImageInUse().getCellWidth(), getImageInUse().getCellHeight()};
}
kx::math::Rect<Sprite::Point2> CrateSprite::tileRect() {
    return {{x_ / tileSize, y_ / tileSize}, 2, 2};
}
kx::math::Rect<Sprite::Point2> CrateSprite::collisionRect() {
    return {{x_, y_}, 64, 64};
}

void CrateSprite::releaseCells() {
    if (level_) {
        cells_.release(*level_);
    }
}

bool CrateSprite::isSupported() const {
    // Support counts only with the crate exactly on a cell boundary.
    if (!level_ || y_ % tileSize != 0) {
        return false;
    }
    // The row just under the crate: from row 5, at two cells high, that is row 7.
    const s32 cy = y_ / tileSize + 2;
    for (const s32 cx : {x_ / tileSize, x_ / tileSize + 1}) {
        const u8 v = level_->getAttribute(cy * tileSize, cx * tileSize);
        // Low bits of 1 or 2, bit 4 or bit 8 carry the crate; 0 and a plain 3 do not.
        if ((v & 3) == 1 || (v & 3) == 2 || (v & 4) || (v & 8)) {
            return true;
        }
        const SwitchBrick* brick = level_->findSwitchBrickAt(cx, cy, nullptr);
        if (brick && (brick->getState() == SwitchBrick::Solid ||
                      brick->getState() == SwitchBrick::Landing)) {
            return true;
        }
        const CrateSprite* crate = level_->findCrateAt(cx, cy, this);
        // A crate still building or falling gives no support; one that is landing already does.
        if (crate && (crate->getState() == Solid || crate->getState() == Landing)) {
            return true;
        }
    }
    return false;
}

bool CrateSprite::update() {
    if (!level_) {
        return false;
    }
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    // An inactive crate is exempt, so the template is not removed while it waits to be placed.
    if (grid && state_ != Inactive && y_ >= grid->getHeight() * tileSize) {
        // Fallen out of the level.
        releaseCells();
        return true;
    }
    bool waiting = false;
    switch (state_) {
        case Solid: stepForward(false, false); break;
        case Building:
            if (isAtAnimationStart()) {
                level_->playSound("crate-create");
            }
            stepForward(false, false);
            if (isAnimationFinished()) {
                setState(Falling);
            }
            break;
        case Falling:
            // Tested before the step, so a crate built on firm ground lands without moving.
            if (isSupported()) {
                setState(Landing);
                level_->playSound(level_->getWorld() == 3 ? "crate-fall-sewer" : "crate-fall");
            } else {
                stepStoppingAtCells(*this);
            }
            break;
        case Landing:
            stepForward(false, false);
            // Updates 1 to 90 in an occupied area count the ticks up; from the 91st on waiting is
            // false and only the hero holds the crate open.
            waiting = settleTicks_ < settleLimit;
            if (waiting) {
                ++settleTicks_;
            }
            // A monster holds the crate back for a while only; then the crate
            // closes round it. It never closes round the hero: past the wait it
            // leaves the crate creator (a crate of the level now) and stays
            // open until he has stepped out.
            if (waiting ? !isBlockAreaOccupied(*level_, x_, y_, 64)
                        : !isHeroInBlockArea(*level_, x_, y_, 64)) {
                settleTicks_ = 0;
                setState(Solid);
                // The cells are taken before onCrateFinished, so a clone made there receives them.
                cells_.occupy(*level_, x_ / tileSize, y_ / tileSize, 2, 2);
                level_->onCrateFinished(this);
                level_->dropUnsupported();
            } else if (!waiting) {
                // Can be called again in later updates, as this branch leaves the state at
                // Landing.
                level_->onCrateFinished(this);
            }
            break;
        default: break;
    }
    return false;
}

}  // namespace pollimo::sprites
