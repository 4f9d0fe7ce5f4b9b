/*
 * Drives a monster as a state machine over the level's attribute grid. Each update() first checks
 * for leaving the level, contact with the hero or bullet, being walled in and a dead hero, and
 * then runs the current state's handler. The handlers probe the cells around the two-by-two-cell
 * body and either step the animation or call setState, which can run a nested update before it
 * returns. Frozen monsters fall or rise until they settle and occupy cells, which are released
 * when they move again or are removed. A true result from update() means the monster is to be
 * removed.
 */
#include "game/sprites/monster_sprite.h"

#include "core/math/random.h"
#include "game/cfg/game_config.h"
#include "game/common/world_names.h"
#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/grid_step.h"
#include "game/sprites/held_sheets.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace {

// Indexed by state, so the order must match the State values.
constexpr const char* stateNames[MonsterSprite::StateCount] = {
    "monster_appear",         "monster_pemodead",      "monster_levelcomplete",
    "monster_freeze",         "monster_freezehit",     "monster_fallleft",
    "monster_fallright",      "monster_walkleft",      "monster_walkright",
    "monster_leftturnright",  "monster_rightturnleft", "monster_frontturnleft",
    "monster_frontturnright", "monster_leftturnfront", "monster_rightturnfront",
    "monster_lavahit",        "monster_suckleft",      "monster_suckright",
    "monster_suckedinleft",   "monster_suckedinright", "monster_stuck",
};

bool onGrid(s32 v) {
    return v % tileSize == 0;
}

struct Box {
    s32 left, top, right, bottom;
};
bool touches(const Box& a, const Box& b) {
    // Strict comparisons: boxes that share just an edge do not touch, so a right side of 55 misses
    // a left side of 55.
    return a.left < b.right && a.top < b.bottom && a.right > b.left && a.bottom > b.top;
}

constexpr s32 maxUpdateDepth = 32;
constexpr s32 fallSpeed = 6;
constexpr s32 riseSpeed = 3;
constexpr s32 slideSpeed = 4;

}  // namespace

const char* MonsterSprite::animationFor(s32 state) {
    return state >= 0 && state < StateCount ? stateNames[state] : "";
}

MonsterSprite::MonsterSprite(game::LevelServices* level, s32 world) : level_(level), world_(world) {
    loadAnimations();
}

// The level may already be gone when its containers are cleared, so the cells
// are released only by the updates that remove a monster.
MonsterSprite::~MonsterSprite() = default;

void MonsterSprite::loadAnimations() {
    // Any world outside 2 to 4 falls back to the animations of world 1.
    const s32 name = world_ >= 2 && world_ <= 4 ? world_ : 1;
    SpriteAnimationSet* set = nullptr;
    // Without a cache the set stays null, and holdSheetTextures then does nothing.
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(
            paths::getAnimDataPath() + "sprites/enemies/enemy_" + getWorldName(name) + ".anim");
    }
    setAnimationSet(set);
    holdSheetTextures(*this);
}

void MonsterSprite::registerParticleEffects() {
    // 0 stands for no effect, and the code that switches these effects tests for it first.
    frozenEffect_ = splashEffect_ = 0;
    if (!level_) {
        return;
    }
    // The frost and the splash are the forest's own.
    if (world_ != 1) {
        return;
    }
    const std::string folder = paths::getBasePath() + "fx/particles/effects/forestfalls/";
    frozenEffect_ = level_->createEffect(folder + "monster_frozen.xml", this);
    splashEffect_ = level_->createEffect(folder + "monster_splash.xml", this);
}

void MonsterSprite::setState(s32 state) {
    if (state < 0 || state >= StateCount) {
        return;
    }
    // This may already run an update that moves on to another state, so the tests below that
    // concern the new state must be read with that in mind; they compare the argument, not state_.
    playAnimation(state, stateNames[state], 0, false);
    if (state == Frozen && level_) {
        level_->countAchievement(game::AchievementEvent::MonsterFrozen);
        if (frozenEffect_ != 0) {
            level_->setEffectState(frozenEffect_, 0);
        }
    }
    // Skips a random number of steps so that monsters created together need not animate in unison.
    // The frame count check keeps an empty animation from being used as the random range.
    if (state == Appear && world_ != 2 && frameCount_ > 0) {
        for (u32 n = kx::math::Random::getStatic().getNext(u32(frameCount_)); n > 0; --n) {
            stepForward(false, false);
        }
    }
}

s32 MonsterSprite::facing() const {
    return state_ == WalkLeft ? Left : state_ == WalkRight ? Right : None;
}

void MonsterSprite::snapToColumn() {
    const s32 r = x_ % tileSize;
    x_ -= r;
    if (r >= tileSize / 2) {
        x_ += tileSize;
    }
}

// ---- grid tests ------------------------------------------------------------------------------

u8 MonsterSprite::cell(s32 column, s32 row) const {
    // Columns and rows before the level's start, and any cell when there is no level, read as 0,
    // which the tests below treat as empty.
    return column < 0 || row < 0 || !level_
               ? 0
               : game::getCellAttribute(level_->getAttributeGrid(), column, row);
}

s32 MonsterSprite::groundBelow() const {
    // Between columns the body counts as supported, so a walker reaches the next column before it
    // can drop.
    if (!onGrid(x_)) {
        return Supported;
    }
    // The two cells directly under the 64-pixel body, one for each half.
    const s32 c = x_ / tileSize, r = (y_ + 64) / tileSize;
    const u8 a = cell(c, r), b = cell(c + 1, r);
    if (a == 0 && b == 0) {
        return NoGround;
    }
    // One trap half is enough if the other is a trap or empty: 8 with 8, 8 with 0 and 0 with 8 are
    // traps, while 8 with 1 still supports.
    if (((a & 8) && ((b & 8) || b == 0)) || (a == 0 && (b & 8))) {
        return Trap;
    }
    // Both halves must be over lava; 3 beside a solid cell supports the monster.
    if (a == 3 && b == 3 && world_ == 2) {
        return Lava;
    }
    return Supported;
}

bool MonsterSprite::ceilingBlocked() const {
    if (!onGrid(y_)) {
        return false;
    }
    const s32 c = x_ / tileSize, r = (y_ - tileSize) / tileSize;
    // Nothing blocks above the top row, so a rising monster floats out and leftTheLevel() then has
    // it removed.
    if (y_ - tileSize < 0) {
        return false;
    }
    const auto blocks = [](u8 v) { return v == 1 || (v & 4); };
    return blocks(cell(c, r)) || blocks(cell(c + 1, r));
}

bool MonsterSprite::wallAhead(bool left) const {
    if (!onGrid(x_)) {
        return false;
    }
    // The column just outside the body: one tile to the left, or right after its 64 pixels.
    const s32 px = left ? x_ - tileSize : x_ + 64;
    // The level's left edge is no wall, so a monster can walk out there.
    if (px < 0) {
        return false;
    }
    const s32 c = px / tileSize;
    // The mask ignores bit 8, so 9 blocks like 1, while 3 does not.
    const auto blocks = [](u8 v) { return (v & 3) == 1 || (v & 4); };
    // The lower row counts in every world, the upper one everywhere but in world 3, where a wall
    // beside the top half is no obstacle.
    return blocks(cell(c, (y_ + tileSize) / tileSize)) ||
           (world_ != 3 && blocks(cell(c, y_ / tileSize)));
}

bool MonsterSprite::isStuck() const {
    // Frozen monsters are exempt, and the test waits until the body lies exactly on the grid, as
    // the cells beside it are otherwise not well defined.
    if (state_ == Frozen || state_ == FreezeHit || !onGrid(x_) || !onGrid(y_) || !level_ ||
        !level_->getAttributeGrid()) {
        return false;
    }
    const s32 col = x_ / tileSize, row = y_ / tileSize;
    // Floor and side rules differ: 2 carries the monster but closes no side, a plain 8 closes a
    // side but is no floor in world 2, and 3 does both in world 4 only.
    const auto supports = [this](u8 v) {
        return v == 1 || ((v & 2) && v != 3) || (v & 4) || (world_ != 2 && (v & 8)) ||
               (world_ == 4 && (v & 3) == 3);
    };
    const auto blocks = [this](u8 v) {
        return v == 1 || (v & 4) || (v & 8) || (world_ == 4 && (v & 3) == 3);
    };
    const bool floor = supports(cell(col, row + 2)) || supports(cell(col + 1, row + 2));
    if (!floor) {
        return false;
    }
    if (world_ == 3) {
        return blocks(cell(col - 1, row + 1)) && blocks(cell(col + 2, row + 1));
    }
    // One blocked row closes a side, but both sides must be closed. In world 3, above, it has to
    // be the lower row.
    return (blocks(cell(col - 1, row)) || blocks(cell(col - 1, row + 1))) &&
           (blocks(cell(col + 2, row)) || blocks(cell(col + 2, row + 1)));
}

// ---- occupying the grid ----------------------------------------------------------------------

void MonsterSprite::settle() {
    // Occupies the cells once on coming to rest; later frames stop here until movement changes
    // direction_.
    if (direction_ == Settled) {
        return;
    }
    direction_ = Settled;
    // Aligned first, so that the divisions below give the cells the body really covers.
    snapToTile();
    cells_.occupy(*level_, x_ / tileSize, y_ / tileSize, 2, 2);
}

void MonsterSprite::release() {
    cells_.release(*level_);
}

// Falls (rises in the bubble world) a few pixels a frame, holding at every row
// so that it settles exactly on one.
void MonsterSprite::gravity() {
    const bool rise = world_ == 4;
    const s32 dir = rise ? Up : Down;
    // Brings an odd y_ back to an even one. Rising by 3 makes an even y_ odd, so it goes by 3 and
    // 1 in turn, as in 100, 97, 96.
    if (y_ % 2 != 0) {
        y_ += rise ? -1 : 1;
        direction_ = dir;
        release();
    }
    // Traps and lava count as ground here, so a frozen monster rests on them. Callers make sure x_
    // is on a column, since groundBelow() would otherwise report support.
    const bool resting = onGrid(y_) && (rise ? ceilingBlocked() : groundBelow() != NoGround);
    if (resting) {
        settle();
        return;
    }
    y_ = clampToNextBoundary(y_, y_ + (rise ? -riseSpeed : fallSpeed));
    direction_ = dir;
    release();
}

void MonsterSprite::slideToColumn() {
    // Any direction other than Right slides left. The clamp ends the slide exactly on a column,
    // where the callers switch to gravity().
    x_ = clampToNextBoundary(x_, x_ + (direction_ == Right ? slideSpeed : -slideSpeed));
}

bool MonsterSprite::leftTheLevel() const {
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    if (!grid) {
        return false;
    }
    // At the top and left the whole 64-pixel body must be outside; at the bottom and right it is
    // enough that its top-left corner reaches the edge.
    return y_ >= grid->getHeight() * tileSize || y_ + 64 <= 0 || x_ + 64 <= 0 ||
           x_ >= grid->getWidth() * tileSize;
}

// ---- contact ---------------------------------------------------------------------------------

bool MonsterSprite::contactCheck() {
    // In these states a monster neither catches the hero nor reacts to the bullet.
    if (state_ == PemoDead || state_ == LevelComplete || state_ == Frozen || state_ == FreezeHit) {
        return false;
    }
    PemoSprite* hero = level_->getHero();
    // A hero who has died or finished ends the whole check, bullet included; with no hero at all
    // the bullet is still tested.
    if (hero && (hero->getState() == PemoSprite::DeadAir ||
                 hero->getState() == PemoSprite::LevelComplete)) {
        return false;
    }
    // Smaller than the 64-pixel body, so a graze at the edge is no hit. In world 3 the box starts
    // 38 pixels down and leaves the upper part harmless.
    const Box own{x_ + 6, y_ + (world_ == 3 ? 38 : 6), x_ + 55, y_ + 55};
    if (hero) {
        const Box heroBox{hero->getX() + 8, hero->getY() + 8, hero->getX() + 52, hero->getY() + 52};
        if (touches(own, heroBox)) {
            level_->playSound("hit-monster");
            level_->killHeroInAir();
            setState(PemoDead);
            return true;
        }
        const s32 n = cfg::getInteger("pemo.achievements.close_encounter");
        // Reached only when the hero was not caught: the box grown by n on each side detects a
        // near miss, except while the hero is sucking.
        const Box wide{own.left - n, own.top - n, own.right + n, own.bottom + n};
        if (touches(wide, heroBox) && hero->getState() != PemoSprite::SuckLeft &&
            hero->getState() != PemoSprite::SuckRight) {
            level_->countAchievement(game::AchievementEvent::CloseEncounter);
        }
    }
    BulletSprite* bullet = level_->getBullet();
    if (bullet && bullet->getState() == BulletSprite::Flying) {
        const Box shot{bullet->getX(), bullet->getY(), bullet->getX() + 64, bullet->getY() + 64};
        if (touches(shot, own)) {
            bullet->hit(true);
            // In world 3 the bullet takes in only a monster already in a suck state; others keep
            // theirs. Elsewhere walkers and fallers first turn to the front, and the rest go
            // straight to FreezeHit.
            if (world_ == 3) {
                if (state_ == SuckLeft) {
                    setState(SuckedInLeft);
                } else if (state_ == SuckRight) {
                    setState(SuckedInRight);
                }
            } else if (state_ == FallLeft || state_ == WalkLeft) {
                setState(LeftTurnFront);
            } else if (state_ == FallRight || state_ == WalkRight) {
                setState(RightTurnFront);
            } else {
                setState(FreezeHit);
            }
            // The frame goes on in the new state: only a caught hero ends it.
            return false;
        }
    }
    return false;
}

// ---- the frame -------------------------------------------------------------------------------

// State changes run the new state's update at once (playAnimation); the depth
// bound keeps a chain of instant changes, as missing animations would make,
// from recursing without end.
bool MonsterSprite::update() {
    if (!level_ || updateDepth_ >= maxUpdateDepth) {
        return false;
    }
    ++updateDepth_;
    const bool remove = updateState();
    --updateDepth_;
    return remove;
}

bool MonsterSprite::updateState() {
    // Off the level nothing can hold it any more.
    if (leftTheLevel()) {
        release();
        return true;
    }
    if (contactCheck()) {
        return false;
    }
    PemoSprite* hero = level_->getHero();
    // The hero stands exactly on the frozen monster, one 64-pixel body higher. The flag makes the
    // reset go out once, when this stops being true.
    if (hero && hero->getX() == x_ && hero->getY() == y_ - 64 && state_ == Frozen) {
        onFrozenMonster_ = true;
        level_->countAchievement(game::AchievementEvent::ColdFeet);
    } else if (onFrozenMonster_) {
        level_->countAchievement(game::AchievementEvent::ColdFeetReset);
        onFrozenMonster_ = false;
    }
    // Dying in lava and the reaction to the hero's death must play on, so the stuck test may not
    // replace them.
    if (state_ != LavaHit && state_ != PemoDead) {
        const bool stuck = isStuck();
        if (stuck && state_ != StuckState) {
            setState(StuckState);
            return false;
        }
        // Once free, it turns to an open side, left first. With both sides still walled it falls
        // if the ground is gone, to a random side, or else stays stuck and tries again on the next
        // update.
        if (!stuck && state_ == StuckState) {
            if (!wallAhead(true)) {
                setState(FrontTurnLeft);
            } else if (!wallAhead(false)) {
                setState(FrontTurnRight);
            } else if (groundBelow() != Supported) {
                setState(kx::math::Random::getStatic().getNext(100) > 49 ? FallLeft : FallRight);
            }
            return false;
        }
    }
    // The hero's death reaches the other monsters here. Falling ones are left out until they have
    // landed and changed state, and frozen ones stay frozen.
    if (hero && hero->getState() == PemoSprite::DeadAir && state_ != PemoDead && state_ != Frozen &&
        state_ != FallLeft && state_ != FallRight) {
        setState(PemoDead);
        return false;
    }
    bool remove = false;
    switch (state_) {
        case Frozen:
            // The column comes first, because ground tests mean nothing between columns.
            if (!onGrid(x_)) {
                slideToColumn();
            } else {
                gravity();
            }
            stepForward(false, false);
            break;
        case FreezeHit:
            if (!isAnimationFinished()) {
                if (onGrid(x_)) {
                    gravity();
                } else {
                    slideToColumn();
                }
                stepForward(false, false);
            } else {
                snapToTile();
                setState(Frozen);
            }
            break;
        case FallLeft: handleFall(true); break;
        case FallRight: handleFall(false); break;
        case WalkLeft: handleWalk(true); break;
        case WalkRight: handleWalk(false); break;
        case LeftTurnRight:
        case RightTurnLeft:
            if (isAnimationFinished()) {
                snapToTile();
                setState(state_ == LeftTurnRight ? WalkRight : WalkLeft);
            } else {
                stepForward(false, false);
            }
            break;
        case FrontTurnLeft: handleFrontTurn(true); break;
        case FrontTurnRight: handleFrontTurn(false); break;
        case LeftTurnFront: handleTurnFront(true); break;
        case RightTurnFront: handleTurnFront(false); break;
        case LavaHit:
            if (isAnimationFinished()) {
                snapToTile();
                remove = true;
            } else {
                // Asked before stepping, so the sound goes with the start of the animation.
                if (isAtAnimationStart()) {
                    level_->playSound("ghost-in-lava");
                }
                stepForward(false, false);
            }
            break;
        case SuckLeft: handleSuck(true); break;
        case SuckRight: handleSuck(false); break;
        case SuckedInLeft: remove = handleSuckedIn(true); break;
        case SuckedInRight: remove = handleSuckedIn(false); break;
        // Appear, PemoDead, LevelComplete and StuckState just animate; what ends them lies outside
        // this switch.
        default: stepForward(false, false); break;
    }
    // The one place where a finished handler gives back occupied cells, as the destructor does not
    // do it.
    if (remove) {
        release();
        return true;
    }
    if (world_ == 1 && state_ != Appear) {
        waterCheck();
    }
    return false;
}

void MonsterSprite::waterCheck() {
    // Looks one tile below the body's top, in both of its columns; water in either makes the
    // monster wet.
    const auto water = [this](s32 px) {
        const u8 tile = level_->getWaterTile(px, y_ + tileSize);
        return tile == 248 || tile == 249;
    };
    const bool wet = water(x_) || water(x_ + tileSize);
    // inWater_ limits the effect to the changes: state 0 on entering, 1 on leaving, and nothing
    // while it stays in or out.
    if (wet && !inWater_) {
        if (splashEffect_ != 0) {
            level_->setEffectState(splashEffect_, 0);
        }
        inWater_ = true;
    } else if (!wet && inWater_) {
        if (splashEffect_ != 0) {
            level_->setEffectState(splashEffect_, 1);
        }
        inWater_ = false;
    }
}

void MonsterSprite::triggerGhostTrap() {
    // Both columns under the body are triggered. These calls take y before x, unlike getWaterTile.
    level_->triggerGhostTrap(y_ + 64, x_);
    level_->triggerGhostTrap(y_ + 64, x_ + tileSize);
    level_->playSound("ghost-in-trap");
    // Counted only if the next cells, 32 pixels further down, are no traps, so falling through a
    // stack of them counts once, at the lowest.
    if (!(level_->getAttribute(y_ + 96, x_) & 8) &&
        !(level_->getAttribute(y_ + 96, x_ + tileSize) & 8)) {
        level_->countAchievement(game::AchievementEvent::GhostTrapped);
    }
    kx::math::Vector3 at = getWorldPosition();
    at.y -= 16;
    level_->spawnEffectAt("trigger_trap", at);
}

void MonsterSprite::stepWalking() {
    // The wall and ground tests answer only on columns, so a step that jumped over one could carry
    // the monster through a wall or across a gap.
    stepStoppingAtCells(*this);
}

void MonsterSprite::handleFall(bool left) {
    const s32 g = groundBelow();
    // Lava is handled before the row alignment test, so the monster burns even between two rows.
    if (g == Lava) {
        setState(LavaHit);
    } else if (g == NoGround || !onGrid(y_)) {
        stepWalking();
    } else if (g == Trap) {
        triggerGhostTrap();
        stepWalking();
    } else if (left) {
        // On landing it turns to the side it was falling towards, or the other way if a wall is
        // there.
        setState(wallAhead(true) ? FrontTurnRight : FrontTurnLeft);
    } else {
        setState(wallAhead(false) ? FrontTurnLeft : FrontTurnRight);
    }
}

bool MonsterSprite::leavesTheGround(bool left) {
    // True means the state has changed and the caller must stop. An opened trap is left by
    // falling, just like missing ground.
    const s32 g = groundBelow();
    if (g == Trap) {
        triggerGhostTrap();
    }
    if (g == Trap || g == NoGround) {
        setState(left ? FallLeft : FallRight);
    } else if (g == Lava) {
        setState(LavaHit);
    } else {
        return false;
    }
    return true;
}

void MonsterSprite::handleWalk(bool left) {
    // Ground goes before walls: a monster with nothing under it falls even when a wall is ahead.
    if (leavesTheGround(left)) {
        return;
    }
    if (wallAhead(left)) {
        setState(left ? LeftTurnRight : RightTurnLeft);
    } else {
        stepWalking();
    }
}

void MonsterSprite::handleFrontTurn(bool left) {
    // Repeated during the turn, so ground that vanishes meanwhile still makes the monster fall.
    if (leavesTheGround(left)) {
        return;
    }
    if (isAnimationFinished()) {
        snapToTile();
        setState(left ? WalkLeft : WalkRight);
    } else {
        stepForward(false, false);
    }
}

// Hit by the ray while moving: onto the column behind it, then frozen.
void MonsterSprite::handleTurnFront(bool left) {
    if (!isAnimationFinished()) {
        if (!onGrid(x_)) {
            // Rounds down for a left mover and up for a right mover: with 32-pixel tiles, x_ 80
            // becomes 64 or 96.
            x_ -= x_ % tileSize;
            if (!left) {
                x_ += tileSize;
            }
        } else {
            gravity();
        }
        stepForward(false, false);
        return;
    }
    snapToTile();
    // slideToColumn() reads this direction if the frozen monster is off a column.
    direction_ = left ? Left : Right;
    setState(FreezeHit);
}

void MonsterSprite::handleSuck(bool left) {
    BulletSprite* bullet = level_->getBullet();
    if (groundBelow() == NoGround) {
        setState(left ? FallLeft : FallRight);
    } else if (wallAhead(left)) {
        // Suction does not pull a monster through a wall; it turns round instead.
        setState(left ? LeftTurnRight : RightTurnLeft);
    } else if (!bullet || bullet->getState() == BulletSprite::Inactive) {
        const s32 walk = left ? WalkLeft : WalkRight;
        // Resumes walking by hand, because setState would run a nested update through
        // playAnimation. The animation restarts at frame 0, and handleWalk makes this frame's
        // move.
        state_ = walk;
        setAnimation(stateNames[walk], false);
        currentFrame_ = 0;
        tick_ = 0;
        handleWalk(left);
    } else {
        stepWalking();
    }
}

bool MonsterSprite::handleSuckedIn(bool left) {
    if (isAtAnimationStart()) {
        level_->playSound("snailsuck");
    }
    // The monster lives on until the animation has ended; the effects below then happen once, as
    // true has it removed.
    if (!isAnimationFinished()) {
        stepForward(false, false);
        return false;
    }
    snapToTile();
    if (ItemSprite* sucker = level_->findItemButton(Sucker)) {
        // Both calls spend one use of the sucker; the right side also plays the button's Active
        // animation.
        if (left) {
            sucker->takeOne();
        } else {
            sucker->useOne();
        }
    }
    level_->countAchievement(game::AchievementEvent::SnailSucked);
    level_->stopSound("snail-sucker");
    PemoSprite* hero = level_->getHero();
    // A hero who died or finished meanwhile keeps that state.
    if (hero && hero->getState() != PemoSprite::DeadAir &&
        hero->getState() != PemoSprite::LevelComplete) {
        // A hero caught in mid-walk is put on the grid first, since the standing state would
        // otherwise begin between cells.
        if ((hero->getState() == PemoSprite::WalkLeft ||
             hero->getState() == PemoSprite::WalkRight) &&
            hero->isMisaligned()) {
            hero->snapToTile();
            hero->clearMisaligned();
        }
        // The hero ends up standing the opposite way to the monster's movement.
        hero->setState(left ? PemoSprite::StandRight : PemoSprite::StandLeft);
    }
    return true;
}

}  // namespace pollimo::sprites
