// The hero's movement on the grid: standing, walking, turning, jumping,
// falling and climbing, decided on cell boundaries.
#include "game/game/level_services.h"
#include "game/sprites/pemo_sprite.h"

namespace pollimo::sprites {

namespace {

namespace act = input::action;

constexpr u8 typeMask = 3;
constexpr u8 solid = 1;
constexpr u8 ladder = 2;
constexpr u8 hazard = 3;

// A hazard is not floor, so the hero drops into it and handleFall finds it at his feet.
bool isFloor(u8 type) {
    return type == solid || type == ladder;
}

// How each turn ends: the side it faces and the state that follows.
enum class Facing { Left, Right, Front, Back };
struct TurnEnd {
    Facing facing;
    s32 next;
};
// handleTurn indexes this table with state_ - FrontTurnLeft, so the rows must keep the order of
// the turn states, without gaps. State 16 gives 16 - 11 = 5, the row that walks on to the right.
constexpr TurnEnd turnEnds[] = {
    {Facing::Left, PemoSprite::StandLeft},    // 11 front to left
    {Facing::Left, PemoSprite::StandLeft},    // 12 back to left
    {Facing::Left, PemoSprite::WalkLeft},     // 13 right to left walks on
    {Facing::Right, PemoSprite::StandRight},  // 14 front to right
    {Facing::Right, PemoSprite::StandRight},  // 15 back to right
    {Facing::Right, PemoSprite::WalkRight},   // 16 left to right walks on
    {Facing::Back, PemoSprite::StandBack},    // 17
    {Facing::Back, PemoSprite::StandBack},    // 18
    {Facing::Back, PemoSprite::StandBack},    // 19
    {Facing::Front, PemoSprite::StandFront},  // 20
    {Facing::Front, PemoSprite::StandFront},  // 21
    {Facing::Front, PemoSprite::StandFront},  // 22
};

constexpr s32 achievementDizzy = 2;
constexpr s32 achievementBbqChicken = 13;
constexpr s32 rumbleLand = 1;

}  // namespace

// ---- probes ----------------------------------------------------------------------------------

// Each probe first marks as solid the cells above the level it would read, then
// reads what lies inside; cells it does not read keep their last value.
bool PemoSprite::probeAbove(u8 mask) {
    // Returning false means nothing was written, and the entries still describe an earlier place.
    // Callers must check the result before they read neighbours_.
    if (y_ % tileSize != 0) {
        return false;
    }
    for (s32 c = 1; c <= 2; ++c) {
        neighbours_[c] = y_ > 0 ? cellAt(x_ + (c - 1) * tileSize, y_ - tileSize, mask) : 1;
    }
    return true;
}

// Fills the column ahead, the row above and the two floor cells ahead. With 32-unit tiles, x_ 96
// and y_ 64, left reads x 64 into entries 4, 8 and 12 and the cell at (96, 128) into 13; right
// reads x 160 into 7, 11 and 15 and (128, 128) into 14.
bool PemoSprite::probeSide(bool left, u8 mask) {
    if (x_ % tileSize != 0) {
        return false;
    }
    // Row 0 above the hero and the side column, then the two cells under the
    // leading half and diagonally ahead.
    const s32 first = left ? 0 : 1;
    for (s32 c = first; c < first + 3; ++c) {
        neighbours_[c] = y_ > 0 ? cellAt(x_ + (c - 1) * tileSize, y_ - tileSize, mask) : 1;
    }
    const s32 side = left ? 0 : 3;
    const s32 inner = left ? 1 : 2;
    const s32 px = x_ + (side - 1) * tileSize;
    neighbours_[4 + side] = cellAt(px, y_, mask);
    neighbours_[8 + side] = cellAt(px, y_ + tileSize, mask);
    neighbours_[12 + side] = cellAt(px, y_ + 2 * tileSize, mask);
    neighbours_[12 + inner] = cellAt(x_ + (inner - 1) * tileSize, y_ + 2 * tileSize, mask);
    return true;
}

bool PemoSprite::probeRow(bool up, u8 mask) {
    if (y_ % tileSize != 0) {
        return false;
    }
    // Up does not mean the row above the hero but his own lower row, at his feet: entries 9 and
    // 10. Otherwise the row beneath him is read into 13 and 14.
    const s32 row = up ? 2 : 3;
    for (s32 c = 1; c <= 2; ++c) {
        neighbours_[row * 4 + c] = cellAt(x_ + (c - 1) * tileSize, y_ + (row - 1) * tileSize, mask);
    }
    return true;
}

// Mirrors the columns so that one rule serves both sides: column 0 is the one ahead, 1 the hero's
// leading half, 2 his trailing half. ahead(2, 0) is entry 8 going left and 2 * 4 + 3 = 11 going
// right. It is valid only after probeSide for the same side.
u8 PemoSprite::ahead(s32 row, s32 column, bool left) const {
    return neighbours_[row * 4 + (left ? column : 3 - column)];
}

// ---- standing --------------------------------------------------------------------------------

void PemoSprite::handleStandSide(bool left) {
    // With no eggs left, or with a pending state other than a crate, he turns to the front first,
    // because handleStandFront is where the level's end and such states are taken up.
    if (!level_->isCutsceneLevel() && (level_->getEggsLeft() <= 0 || pending_ != -1) &&
        pending_ != CreateCrateLeft && pending_ != CreateCrateRight) {
        turnFront(left);
        return;
    }
    // A crate is made from where the hero stands, so its pending state is
    // taken at once: the level play grants it without the ready flag, and no
    // other rule would ever take it from here.
    if ((pendingReady_ && pending_ != -1) || isCratePending()) {
        takePending();
        return;
    }
    returnSide_ = left ? LeftSide : RightSide;
    const input::ActionBits held = heldDirections();
    const input::ActionBits toward = left ? act::left : act::right;
    const input::ActionBits away = left ? act::right : act::left;
    if (held & away) {
        // Remembers that the turn began between two cells; handleWalk then snaps him to the grid
        // when he enters the next column.
        if (x_ % tileSize != 0) {
            misaligned_ = true;
        }
        setState(left ? LeftTurnRight : RightTurnLeft);
        return;
    }
    if (held & toward) {
        if (probeSide(left, typeMask)) {
            // A step up needs a solid cell at foot height ahead, a free cell at head height, and
            // room above that cell and above both halves of the hero. Any solid cell among those
            // three rules the jump out.
            if (ahead(0, 0, left) != solid && ahead(1, 0, left) != solid &&
                ahead(0, 1, left) != solid && ahead(0, 2, left) != solid &&
                ahead(1, 0, left) != hazard && ahead(2, 0, left) == solid) {
                playSide(JumpUpLeft, JumpUpRight, left);
                return;
            }
            // Blocked by a wall, by a step he cannot jump, or by a hazard at foot level, he keeps
            // standing. Off a cell boundary the probe fails and he walks, which brings him to the
            // next boundary.
            if (ahead(1, 0, left) == solid || ahead(2, 0, left) == solid ||
                ahead(2, 0, left) == hazard) {
                stepForward(false, false);
                return;
            }
        }
        walkAnimRunning_ = running_;
        playSide(WalkLeft, WalkRight, left);
        return;
    }
    if (held & act::up) {
        // The order of the tests matters: each probe must succeed before its entries are read.
        // Both halves need a ladder, and the way up must be clear above both.
        if (probeRow(true, typeMask) && neighbours_[9] == ladder && neighbours_[10] == ladder &&
            probeAbove(typeMask) && neighbours_[1] != solid && neighbours_[2] != solid) {
            // The wish to climb is stored because the turn comes first; handleStandBack takes it
            // when the turn ends, even if the key has been released by then.
            pending_ = ClimbUp;
            setState(left ? LeftTurnBack : RightTurnBack);
            return;
        }
    } else if (held & act::down) {
        if (probeRow(false, typeMask) && neighbours_[13] == ladder && neighbours_[14] == ladder) {
            pending_ = ClimbDown;
            setState(left ? LeftTurnBack : RightTurnBack);
            return;
        }
    } else {
        running_ = false;
        // Reached only with no direction held. Both cells below must be of type 0, so one solid or
        // ladder cell under either half keeps him up.
        if (probeRow(false, typeMask) && neighbours_[13] == 0 && neighbours_[14] == 0) {
            playSide(FallLeft, FallRight, left);
            return;
        }
    }
    stepForward(false, false);
}

void PemoSprite::handleStandFront() {
    if (!levelRunning()) {
        setState(LevelComplete);
        return;
    }
    // The pending state is taken here without asking for pendingReady_: standing to the front is
    // the pose it was waiting for.
    if (pending_ != -1) {
        takePending();
        return;
    }
    const input::ActionBits held = heldDirections();
    if (held & act::left) {
        setState(FrontTurnLeft);
    } else if (held & act::right) {
        setState(FrontTurnRight);
    } else if (held & (act::up | act::down)) {
        const bool up = (held & act::up) != 0;
        // a is the left one of the two entries: 9 at his feet for climbing up, 13 below them for
        // climbing down.
        const s32 a = up ? 9 : 13;
        if (probeRow(up, typeMask) && neighbours_[a] == ladder && neighbours_[a + 1] == ladder) {
            setState(FrontTurnBack);
        } else {
            stepForward(false, false);
        }
    } else {
        running_ = false;
        if (probeRow(false, typeMask) && !isFloor(neighbours_[13]) && !isFloor(neighbours_[14])) {
            level_->playSound("fly");
            setState(FallFront);
        } else if (returnSide_ == RightSide) {
            setState(FrontTurnRight);
        } else if (returnSide_ == LeftSide) {
            setState(FrontTurnLeft);
        } else {
            stepForward(false, false);
        }
    }
}

void PemoSprite::handleStandBack() {
    // A stored climb must be taken before the next test, which would send each pending state,
    // climbs included, back to the front.
    if (pending_ == ClimbUp || pending_ == ClimbDown) {
        takePending();
        return;
    }
    if (pending_ != -1 || !levelRunning()) {
        setState(BackTurnFront);
        return;
    }
    const input::ActionBits held = heldDirections();
    // Climbing is tried before turning, so up together with left climbs where a ladder allows it
    // and turns left where none does.
    if ((held & act::up) && probeRow(true, typeMask) && neighbours_[9] == ladder &&
        neighbours_[10] == ladder && probeAbove(typeMask) && neighbours_[1] != solid &&
        neighbours_[2] != solid) {
        setState(ClimbUp);
    } else if ((held & act::down) && probeRow(false, typeMask) && neighbours_[13] == ladder &&
               neighbours_[14] == ladder) {
        setState(ClimbDown);
    } else if (held & act::left) {
        setState(BackTurnLeft);
    } else if (held & act::right) {
        setState(BackTurnRight);
    } else if (returnSide_ != NoSide) {
        running_ = false;
        setState(returnSide_ == RightSide ? BackTurnRight : BackTurnLeft);
    } else {
        running_ = false;
        stepForward(false, false);
    }
}

// ---- turning ---------------------------------------------------------------------------------

void PemoSprite::handleTurn() {
    if (!advance()) {
        return;
    }
    const TurnEnd& end = turnEnds[state_ - FrontTurnLeft];
    if (end.facing == Facing::Left || end.facing == Facing::Right) {
        // When this turn makes the hero dizzy, countTurn has already set another state, and going
        // on would overwrite it with the normal end of the turn.
        if (countTurn(end.facing == Facing::Left ? LeftSide : RightSide)) {
            return;
        }
    }
    if (end.next == WalkLeft || end.next == WalkRight) {
        walkAnimRunning_ = running_;
    }
    setState(end.next);
}

bool PemoSprite::countTurn(s32 side) {
    // A deadline of 0 means that no counting window is open. With the clock at 5000 and a timeout
    // of 2000 the window gets deadline 7000; a negative timeout counts as 0.
    if (dizzyDeadline_ == 0) {
        dizzyDeadline_ = level_->getMilliSeconds() + u64(dizzyTimeout_ > 0 ? dizzyTimeout_ : 0);
        // A zero timeout still opens a window that the next update closes.
        if (dizzyDeadline_ == 0) {
            dizzyDeadline_ = 1;
        }
        dizzyTurns_ = 0;
        dizzyLastSide_ = 0;
        dizzyStartX_ = x_;
    }
    // Only a change of side counts, so turning from front to the same side again adds nothing.
    // With dizzySwitches_ at 4, three counted turns return false and the fourth triggers.
    if (side == dizzyLastSide_) {
        return false;
    }
    ++dizzyTurns_;
    dizzyLastSide_ = side;
    if (dizzyTurns_ < dizzySwitches_) {
        return false;
    }
    dizzyDeadline_ = 0;
    dizzyTurns_ = dizzyLastSide_ = dizzyStartX_ = 0;
    // Dizzy is left pending while he turns to the front, where handleStandFront takes it. The
    // counters are cleared first, so the next turn opens a new window.
    pending_ = Dizzy;
    level_->unlockAchievement(achievementDizzy);
    setState(side == LeftSide ? LeftTurnFront : RightTurnFront);
    return true;
}

// ---- walking ---------------------------------------------------------------------------------

void PemoSprite::footstep() {
    // One step sounds every 16 frames. A frame can last several ticks, so without the tick_ test
    // the sound would repeat for as long as the frame is shown.
    if (inWaterfall_ || currentFrame_ % 16 != 0 || tick_ != 0) {
        return;
    }
    const auto grass = [](s32 g) { return g == 4 || g == 5 || g == 6 || g == 31; };
    const s32 world = level_->getWorld();
    if (world == 1 && grass(groundLeft_) && grass(groundRight_)) {
        level_->playSound("footsteps-grass");
    } else if (world == 3) {
        level_->playSound("footsteps-sewer");
    } else {
        level_->playSound("footsteps");
    }
}

void PemoSprite::updateRunEffect() {
    if (!running_ || inWaterfall_) {
        return;
    }
    const s32 world = level_->getWorld();
    const auto grass = [](s32 g) { return g == 4 || g == 5 || g == 6 || g == 31; };
    const auto slime = [](s32 g) { return (g >= 4 && g <= 11) || g == 36 || g == 37; };
    const bool surface = world == 2 || world == 4 ||
                         (world == 1 && (grass(groundLeft_) || grass(groundRight_))) ||
                         (world == 3 && (slime(groundLeft_) || slime(groundRight_)));
    // In worlds 2 and 4 the surface always qualifies, so the ground test is what keeps the effect
    // off when neither half has ground under it.
    const bool on = surface && (groundLeft_ >= 0 || groundRight_ >= 0);
    // The effect state is sent only when it changes: 0 turns it on, 1 turns it off.
    if (on != runEffectOn_) {
        level_->setEffectStateByName("pemo_run", on ? 0 : 1);
        runEffectOn_ = on;
    }
}

// A gap jump lands two cells ahead; it is taken only when the far column is
// open there, else the hero walks on over the gap as a running one does.
bool PemoSprite::gapLandingFree(bool left) const {
    // This is the far one of the two columns he would land in. With 32-unit tiles, a hero at x_ 96
    // jumping right ends at 160 and covers 160 and 192; here px is 96 + 96 = 192. walkStep has
    // already tested the nearer column.
    const s32 px = left ? x_ - 2 * tileSize : x_ + 3 * tileSize;
    const u8 head = cellAt(px, y_, typeMask), foot = cellAt(px, y_ + tileSize, typeMask);
    return head != solid && foot != solid && foot != hazard;
}

// One walking step; false when it started another state.
bool PemoSprite::walkStep(bool left) {
    // Decisions are made only on a cell boundary; between boundaries the step just moves on.
    if (x_ % tileSize == 0 && probeSide(left, typeMask)) {
        if (ahead(1, 0, left) == solid || ahead(2, 0, left) == solid ||
            ahead(2, 0, left) == hazard) {
            playSide(StandLeft, StandRight, left);
            return false;
        }
        // No floor under his leading half but floor one cell further is a gap one cell wide: he
        // jumps it, unless he is running or the landing is closed, and then crosses it by walking
        // on. With neither cell a floor, he jumps down.
        if (!isFloor(ahead(3, 1, left))) {
            if (isFloor(ahead(3, 0, left))) {
                if (!running_ && gapLandingFree(left)) {
                    playSide(JumpGapLeft, JumpGapRight, left);
                    return false;
                }
            } else {
                playSide(JumpDownLeft, JumpDownRight, left);
                return false;
            }
        }
    }
    footstep();
    stepOnGrid();
    return true;
}

void PemoSprite::handleWalk(bool left) {
    if (!levelRunning()) {
        turnFront(left);
        return;
    }
    // A crate granted while walking is made at the next cell boundary ahead,
    // where the level play placed it.
    const s32 crateAhead = left ? CreateCrateLeft : CreateCrateRight;
    if ((pendingReady_ && pending_ != -1) || (pending_ == crateAhead && x_ % tileSize == 0)) {
        takePending();
        return;
    }
    returnSide_ = left ? LeftSide : RightSide;
    updateRunEffect();
    // Kept from before the move, so that the test near the end can tell whether this update
    // brought him into another column.
    const s32 column = x_ / tileSize;
    const input::ActionBits walking = left ? act::left : act::right;
    const input::ActionBits opposite = left ? act::right : act::left;
    input::ActionBits dirs = heldDirections();
    // The automatic walk acts like a held key, but only while the player holds no direction at
    // all.
    if (dirs == 0 && autoWalk_) {
        dirs = walking;
    }
    const input::ActionBits vertical = dirs & (act::up | act::down);
    const input::ActionBits horizontal = dirs & (act::left | act::right);
    // For diagonal input, the opposite side wins at once. Otherwise he turns to a ladder if he
    // stands squarely on one, and if there is none he falls through to plain walking.
    if (vertical && horizontal) {
        if (horizontal == opposite) {
            setState(left ? LeftTurnRight : RightTurnLeft);
            return;
        }
        const bool up = (vertical & act::up) != 0;
        const s32 a = up ? 9 : 13;
        if (x_ % tileSize == 0 && probeRow(up, typeMask) && neighbours_[a] == ladder &&
            neighbours_[a + 1] == ladder) {
            setState(left ? LeftTurnBack : RightTurnBack);
            return;
        }
    }
    if (horizontal & walking) {
        if (walkAnimRunning_ != running_) {
            // Changing between the walking and running cycles keeps the current frame so the legs
            // do not jump. If the new cycle has too few frames for it, the count starts again at
            // 0.
            const s32 frame = currentFrame_;
            setAnimation(animationFor(state_, running_), false);
            setFrame(frame);
            currentFrame_ = frame < frameCount_ ? frame : 0;
            walkAnimRunning_ = running_;
        }
        // Running means two full steps in one update instead of one longer step, so each cell
        // boundary is still checked. When a step starts another state, the second one must not
        // run.
        for (s32 n = running_ ? 2 : 1; n > 0; --n) {
            if (!walkStep(left)) {
                return;
            }
        }
    } else if (horizontal == opposite) {
        setState(left ? LeftTurnRight : RightTurnLeft);
        return;
    } else {
        if (dirs == 0) {
            running_ = false;
        }
        // After the key is released he keeps walking until he reaches a boundary, so the standing
        // state normally begins aligned to the grid.
        if (x_ % tileSize == 0) {
            playSide(StandLeft, StandRight, left);
            return;
        }
        footstep();
        stepOnGrid();
    }
    if (x_ / tileSize != column && misaligned_) {
        snapToTile();
        misaligned_ = false;
    }
    // A requested state interrupts the walk only after this update's movement. It is cleared
    // before setState so that it is used once.
    if (requested_ != -1) {
        snapToTile();
        const s32 next = requested_;
        requested_ = -1;
        pendingReady_ = false;
        setState(next);
    }
}

// ---- falling, landing, jumping -------------------------------------------------------------

void PemoSprite::dieByHazard() {
    const s32 world = level_->getWorld();
    if (world == 2) {
        level_->setEffectStateByName("pemo_death_by_lava", 0);
        level_->playSound("pemo-in-lava");
    } else if (world == 4) {
        level_->playSound("hit-spikes");
    }
    stopLoopSounds();
    level_->killHeroInAir();
}

void PemoSprite::handleFall() {
    // The side is stored because each landing from here goes through LandFront; handleStandFront
    // later turns him back to it.
    if (state_ == FallLeft) {
        returnSide_ = LeftSide;
    } else if (state_ == FallRight) {
        returnSide_ = RightSide;
    }
    // The hazard at his feet is tested before the floor below, so a hazard lying on solid ground
    // still kills. Between rows both probes fail and the fall goes on.
    if (probeRow(true, typeMask) && (neighbours_[9] == hazard || neighbours_[10] == hazard)) {
        if (level_->getWorld() == 2) {
            level_->unlockAchievement(achievementBbqChicken);
        }
        dieByHazard();
        return;
    }
    if (probeRow(false, typeMask) && (isFloor(neighbours_[13]) || isFloor(neighbours_[14]))) {
        level_->stopSound("fly");
        setState(LandFront);
        return;
    }
    if (state_ != FallFront) {
        // Falls to a side play the sound here. States that go straight to FallFront play it
        // themselves before they change state.
        if (isAtAnimationStart()) {
            level_->playSound("fly");
        }
        // The sideways animation runs once and then becomes the front fall. That update ends
        // without a step, and the next one goes on falling.
        if (isAnimationFinished()) {
            setState(FallFront);
            return;
        }
    }
    stepOnGrid();
}

void PemoSprite::landEffects(bool dust) {
    if (inWaterfall_) {
        return;
    }
    const s32 world = level_->getWorld();
    const auto slime = [](s32 g) { return (g >= 4 && g <= 11) || g == 36 || g == 37; };
    const auto grass = [](s32 g) { return g == 4 || g == 5 || g == 6 || g == 31; };
    // In world 3 dust needs slime under both halves. In each world it also needs ground under at
    // least one half and a level that has the effect.
    if (dust && (world != 3 || (slime(groundLeft_) && slime(groundRight_))) &&
        (groundLeft_ >= 0 || groundRight_ >= 0) && level_->hasEffect("pemo_land")) {
        level_->spawnEffectAt("pemo_land", getWorldPosition());
    }
    if (world == 3) {
        level_->playSound("hit-ground-sewer");
    } else if (world == 1 && (grass(groundLeft_) || grass(groundRight_))) {
        level_->playSound("hit-ground-grass");
    } else {
        level_->playSound("hit-ground");
    }
    level_->startRumble(rumbleLand);
}

void PemoSprite::handleLanding() {
    if (isAtAnimationStart()) {
        landEffects(true);
    }
    if (advance()) {
        setState(state_ == LandRight ? StandRight : state_ == LandLeft ? StandLeft : StandFront);
    }
}

void PemoSprite::handleJump() {
    // Relies on the jump states being numbered in pairs with the left one odd, so new jump states
    // must keep that pattern.
    const bool left = state_ % 2 == 1;  // 25, 27 and 29 go left
    if (isAtAnimationStart()) {
        level_->playSound("jump");
    }
    if (!advance()) {
        return;
    }
    if (state_ == JumpUpLeft || state_ == JumpUpRight) {
        landEffects(false);
        playSide(StandLeft, StandRight, left);
    } else if (state_ == JumpGapLeft || state_ == JumpGapRight) {
        // landEffects returns early in a waterfall, so this separate call is what makes a gap jump
        // rumble there too.
        level_->startRumble(rumbleLand);
        landEffects(true);
        playSide(StandLeft, StandRight, left);
    } else if (probeRow(true, typeMask) &&
               (neighbours_[9] == hazard || neighbours_[10] == hazard)) {
        if (level_->getWorld() == 2) {
            level_->unlockAchievement(achievementBbqChicken);
        }
        dieByHazard();
    } else if (probeRow(false, typeMask) &&
               (isFloor(neighbours_[13]) || isFloor(neighbours_[14]))) {
        playSide(LandLeft, LandRight, left);
    } else {
        playSide(FallLeft, FallRight, left);
    }
}

// ---- climbing --------------------------------------------------------------------------------

void PemoSprite::handleClimb(bool up) {
    if (!levelRunning()) {
        setState(BackTurnFront);
        return;
    }
    input::ActionBits dirs = actionDirections();
    if (dirs == 0 && autoWalk_) {
        dirs = up ? act::up : act::down;
    }
    const input::ActionBits along = up ? act::up : act::down;
    const input::ActionBits against = up ? act::down : act::up;
    const auto standBack = [this] {
        level_->playSound("climb");
        setState(StandBack);
    };
    // Each change of direction waits for finished(); until then he keeps moving, so he does not
    // leave the climb partway through a cell. This branch needs left or right alone, without up or
    // down.
    if (dirs == act::right || dirs == act::left) {
        if (finished()) {
            level_->playSound("climb");
            setState(dirs == act::right ? BackTurnRight : BackTurnLeft);
        } else {
            stepOnGrid();
        }
        return;
    }
    if ((dirs & against) && !(dirs & along) &&
        (dirs == against || dirs == (against | act::left) || dirs == (against | act::right))) {
        // Reversing by hand ends the automatic walk, which would otherwise drive him on in the new
        // direction after the key is released.
        autoWalk_ = false;
        if (finished()) {
            setState(up ? ClimbDown : ClimbUp);
        } else {
            stepOnGrid();
        }
        return;
    }
    if (!(dirs & along)) {
        running_ = false;
        if (finished()) {
            standBack();
        } else {
            stepOnGrid();
        }
        return;
    }
    for (s32 n = running_ ? 2 : 1; n > 0; --n) {
        // The ladder is examined anew at each finished cell, and the cycle restarts at frame 0. As
        // this happens inside the loop, a running climber's second step is checked as well.
        if (finished()) {
            currentFrame_ = 0;
            tick_ = 0;
            if (up) {
                probeAbove(typeMask);
                probeRow(true, typeMask);
                // Going up ends below a ceiling, or when either cell at his feet is empty, which
                // means he has climbed off the top of the ladder.
                if (neighbours_[1] == solid || neighbours_[2] == solid || neighbours_[9] == 0 ||
                    neighbours_[10] == 0) {
                    standBack();
                    return;
                }
            } else if (probeRow(false, typeMask)) {
                // Going down ends on solid ground under either half. If both cells below are
                // empty, the ladder has run out and he falls, to the right unless the last side
                // was left.
                if (neighbours_[13] == solid || neighbours_[14] == solid) {
                    standBack();
                    return;
                }
                if (neighbours_[13] == 0 && neighbours_[14] == 0) {
                    setState(returnSide_ == LeftSide ? FallLeft : FallRight);
                    return;
                }
            }
        }
        // Sounds every 8 frames, on the first tick only. Since a finished cell resets both
        // counters, each new cell begins with the sound.
        if (currentFrame_ % 8 == 0 && tick_ == 0) {
            level_->playSound("climb");
        }
        stepOnGrid();
    }
}

}  // namespace pollimo::sprites
