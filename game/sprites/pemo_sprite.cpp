/*
 * Drives the hero's state machine: it chooses the animation for a state, loads the set for costume
 * and world, and runs the frame's checks before the state's handler. Control enters through
 * update; a handler that calls setState starts the next state's update at once, nested inside the
 * running one. States to come wait in pending_, or in requested_ until x is on a tile boundary,
 * which then moves them to pending_. Particle effects exist from the first update at the latest
 * and are destroyed with the sprite, so the level has to outlive the hero. Without a level, update
 * does nothing.
 */
#include "game/sprites/pemo_sprite.h"

#include <cstdlib>

#include "core/math/random.h"
#include "game/cfg/game_config.h"
#include "game/common/world_names.h"
#include "game/game/level_services.h"
#include "game/paths/paths.h"
#include "game/sprites/grid_step.h"
#include "game/sprites/sprite_animation_cache.h"

namespace pollimo::sprites {

namespace {

// Animation names after "pemo_"; the second is the running one where there is one.
struct StateAnimation {
    // Must not be null, because animationFor appends it to a std::string.
    const char* name;
    // Null where running changes nothing; setState also reads it to decide whether
    // walkAnimRunning_ is stored.
    const char* runName;
};

// Indexed by PemoSprite::State, so the rows keep the order of the enum: row 6 is WalkLeft. A row
// in the wrong place gives the states after it the wrong animation, and a missing one leaves a
// null name at the end.
constexpr StateAnimation stateAnimations[PemoSprite::StateCount] = {
    {"idle01", nullptr},
    {"appear", nullptr},
    {"standleft", nullptr},
    {"standright", nullptr},
    {"standback", nullptr},
    {"standfront", nullptr},
    {"walkleft", "runleft"},
    {"walkright", "runright"},
    {"fallleft", nullptr},
    {"fallright", nullptr},
    {"fallfront", nullptr},
    {"frontturnleft", nullptr},
    {"backturnleft", nullptr},
    {"rightturnleft", nullptr},
    {"frontturnright", nullptr},
    {"backturnright", nullptr},
    {"leftturnright", nullptr},
    {"frontturnback", nullptr},
    {"rightturnback", nullptr},
    {"leftturnback", nullptr},
    {"backturnfront", nullptr},
    {"rightturnfront", nullptr},
    {"leftturnfront", nullptr},
    {"climbup", nullptr},
    {"climbdown", nullptr},
    {"jumpdownleft", "jumpdownleft_run"},
    {"jumpdownright", "jumpdownright_run"},
    {"jumpupleft", "jumpupleft_run"},
    {"jumpupright", "jumpupright_run"},
    {"jumpgapleft", nullptr},
    {"jumpgapright", nullptr},
    {"landright", nullptr},
    {"landleft", nullptr},
    {"landfront", nullptr},
    {"deadair", nullptr},
    {"levelcomplete", nullptr},
    {"recoilleft", nullptr},
    {"recoilright", nullptr},
    {"createcrateleft", nullptr},
    {"createcrateright", nullptr},
    {"switchbrickleftright", nullptr},
    {"switchbrickrightleft", nullptr},
    {"teleportenable", nullptr},
    {"teleportlookfront", nullptr},
    {"teleportlookleft", nullptr},
    {"teleportlookright", nullptr},
    {"teleportlookup", nullptr},
    {"teleportlookdown", nullptr},
    {"teleportbeamout", nullptr},
    {"teleportbeamin", nullptr},
    {"ghosttrap", nullptr},
    {"suckleft", nullptr},
    {"suckright", nullptr},
    {"bubbleenable", nullptr},
    {"bubbledisable", nullptr},
    {"bubbleidle", nullptr},
    {"bubbleleft", nullptr},
    {"bubbleright", nullptr},
    {"bubbleup", nullptr},
    {"bubbledown", nullptr},
    {"stuck", nullptr},
    {"dizzy", nullptr},
};

// The idle pick: the first bound above the random number names the animation.
struct IdlePick {
    // Exclusive: a number equal to the bound goes on to the next pick.
    s32 below;
    const char* name;
};
// The bounds must rise, since setState takes the first match. The distance to the previous bound
// is the weight: idle05 has 850 - 800 = 50, while idle01 is listed twice and has 200 + 50. A
// number of 870 passes 850 and stops at 900, which is idle06.
constexpr IdlePick idlePicks[] = {
    {200, "idle01"},  {400, "idle02"},  {600, "idle03"},  {800, "idle04"},
    {850, "idle05"},  {900, "idle06"},  {950, "idle07"},  {1000, "idle01"},
    {1100, "idle09"}, {1150, "idle10"}, {1175, "idle11"}, {1200, "idle12"},
};

// Particle effect files of the hero, by world.
const std::vector<const char*>& effectFiles(s32 world) {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<const char*> files[] = {
        {"run.xml", "waterfall.xml"},
        {"death_by_lava.xml", "land.xml", "run.xml"},
        {"floor_collapse.xml", "land.xml", "run.xml", "watersplash.xml"},
        {"bubbledisable.xml", "land.xml", "run.xml"},
    };
    // Worlds 2 to 4 use rows 1 to 3; world 1 and any number outside that range fall back to row 0.
    return files[world >= 2 && world <= 4 ? world - 1 : 0];
}

// Each looping cue that stopLoopSounds has to silence, whichever state started it.
const char* const loopCues[] = {"water", "fly", "telewarp-activate", "telewarp-choose",
                                "snail-sucker"};
// Effect names, not file names, and for all worlds together; unregisterParticleEffects asks for
// each of them whatever the current world is.
const char* const ownEffects[] = {"pemo_run", "pemo_waterfall", "pemo_watersplash",
                                  "floor_collapse", "pemo_death_by_lava"};

// Counted in updates, not in milliseconds.
constexpr s32 idleLimit = 600;
constexpr s32 maxUpdateDepth = 32;
constexpr s32 achievementCuteOverload = 11;
constexpr s32 achievementStackmate = 17;
constexpr s32 rumbleDeath = 0;
constexpr s32 rumbleLevelComplete = 2;
constexpr s32 rumbleWaterfall = 9;

}  // namespace

// An unknown state gives an empty name. WalkLeft gives "pemo_walkleft", or "pemo_runleft" when
// running; ClimbUp has no running variant and gives "pemo_climbup" either way.
std::string PemoSprite::animationFor(s32 state, bool running) {
    if (state < 0 || state >= StateCount) {
        return {};
    }
    const StateAnimation& entry = stateAnimations[state];
    return std::string("pemo_") + (running && entry.runName ? entry.runName : entry.name);
}

// The switches of the dizzy rule are read from the configuration once, here. The animations are
// loaded for costume 0; effects are left to registerParticleEffects.
PemoSprite::PemoSprite(game::LevelServices* level) : level_(level) {
    dizzyTimeout_ = cfg::getInteger("pemo.pemo.dizzy.timeout");
    dizzySwitches_ = cfg::getInteger("pemo.pemo.dizzy.switches");
    dizzySafeArea_ = cfg::getInteger("pemo.pemo.dizzy.safe_area");
    loadAnimations();
}

// The effects were created with a pointer to this sprite, so they go before it does.
PemoSprite::~PemoSprite() {
    unregisterParticleEffects();
}

// Builds the file name from costume and world. Costume 1 has its own set in world 3 only and looks
// basic elsewhere; costume 2 counts in every world. World 4 adds the goggles, so costume 2 there
// loads "pollimo_freeze_goggles.anim". Without a cache the sprite gets a null set.
void PemoSprite::loadAnimations() {
    const s32 world = level_ ? level_->getWorld() : 1;
    std::string variant = "basic";
    if (costume_ == 1 && world == 3) {
        variant = "sucker";
    } else if (costume_ == 2) {
        variant = "freeze";
    }
    const std::string goggles = world == 4 ? "_goggles" : "";
    SpriteAnimationSet* set = nullptr;
    if (SpriteAnimationCache::getInstance()) {
        set = SpriteAnimationCache::getInstance()->get(
            paths::getAnimDataPath() + "sprites/pollimo/pollimo_" + variant + goggles + ".anim");
    }
    setAnimationSet(set);
}

// Swaps the animation set without disturbing the state: the animation goes on from the same frame,
// cell and tick in the new costume.
void PemoSprite::setCostume(s32 costume) {
    if (costume == costume_) {
        return;
    }
    costume_ = costume;
    // Copied before loadAnimations replaces the set that these positions belong to.
    const std::string name = animationName_;
    const s32 frame = currentFrame_, cell = currentCell_, tick = tick_;
    loadAnimations();
    if (!name.empty()) {
        setAnimation(name, false);
        setFrame(frame);
        // Written last, so the position is the saved one whatever setAnimation and setFrame did to
        // it.
        currentFrame_ = frame;
        currentCell_ = cell;
        tick_ = tick;
    }
}

// Can be called repeatedly: the flag lets the effects be created once, until
// unregisterParticleEffects clears it.
void PemoSprite::registerParticleEffects() {
    if (effectsRegistered_ || !level_) {
        return;
    }
    const s32 world = level_->getWorld();
    for (const char* file : effectFiles(world)) {
        level_->createEffect(
            paths::getBasePath() + "fx/particles/pollimo/" + getWorldName(world) + "/" + file,
            this);
    }
    effectsRegistered_ = true;
}

void PemoSprite::unregisterParticleEffects() {
    if (level_ && effectsRegistered_) {
        for (const char* name : ownEffects) {
            level_->destroyEffectsByName(name);
        }
    }
    effectsRegistered_ = false;
}

// Starts a state's animation, and through playAnimation its first update, so the caller's fields
// must be in order before the call. A turn between left and right that starts off a tile boundary
// is remembered in misaligned_; the hero is snapped when a later call leaves a walking state, not
// during the turn itself.
void PemoSprite::setState(s32 state) {
    if (state == RightTurnLeft || state == LeftTurnRight) {
        if (x_ % tileSize != 0) {
            misaligned_ = true;
        }
    } else if (misaligned_ && (state_ == WalkLeft || state_ == WalkRight)) {
        snapToTile();
        misaligned_ = false;
    }
    // Tested after the alignment step, so -1 from an empty pending_ starts no animation.
    if (state < 0 || state >= StateCount) {
        return;
    }
    std::string name = animationFor(state, running_);
    if (stateAnimations[state].runName) {
        // Remembers which variant was started, since running_ can change while the animation
        // plays. States without a running variant leave the old value.
        walkAnimRunning_ = running_;
    }
    if (state == Idle) {
        // If no bound is above the number, the name from the state table, "pemo_idle01", stays.
        const s32 r = s32(kx::math::Random::getStatic().getNext(1200));
        for (const IdlePick& pick : idlePicks) {
            if (r < pick.below) {
                name = std::string("pemo_") + pick.name;
                break;
            }
        }
    }
    playAnimation(state, name, 0, false);
}

// Puts the hero back to the start of a level. The costume is reset before Appear plays, so that
// animation comes from the costume 0 set, and the snap comes first because it depends on the old
// state_.
void PemoSprite::reset() {
    running_ = false;
    pending_ = requested_ = -1;
    pendingReady_ = false;
    idleCounter_ = 0;
    runEffectOn_ = inWaterfall_ = bubbleEnd_ = suckerSoundOn_ = false;
    dizzyDeadline_ = 0;
    dizzyTurns_ = dizzyLastSide_ = dizzyStartX_ = 0;
    returnSide_ = NoSide;
    stuckUnlocked_ = stackUnlocked_ = false;
    setCostume(0);
    if (misaligned_ && (state_ == WalkLeft || state_ == WalkRight)) {
        snapToTile();
    }
    misaligned_ = false;
    playAnimation(Appear, "pemo_appear", 0, false);
}

void PemoSprite::stopLoopSounds() {
    if (!level_) {
        return;
    }
    for (const char* cue : loopCues) {
        level_->stopSound(cue);
    }
}

// Restarts only "fly" and "water". A side fall still at the start of its animation is left out,
// while FallFront counts from its first moment.
void PemoSprite::resumeLoopSounds() {
    if (!level_) {
        return;
    }
    if (((state_ == FallLeft || state_ == FallRight) && !isAtAnimationStart()) ||
        state_ == FallFront) {
        level_->playSound("fly");
    }
    if (inWaterfall_) {
        level_->playSound("water");
    }
}

// ---- shared helpers ------------------------------------------------------------------------

u8 PemoSprite::cellAt(s32 px, s32 py, u8 mask) const {
    if (!level_) {
        return 0;
    }
    // Cells beside and below the level are walls: the hero never leaves it.
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    if (grid &&
        (px < 0 || px >= grid->getWidth() * tileSize || py >= grid->getHeight() * tileSize)) {
        // Only bit 0 marks these walls, so a mask without it reads 0 out here: mask 1 gives 1,
        // mask 4 gives 0. Above the level (py below 0) there is no wall, and the level is asked
        // instead.
        return u8(1 & mask);
    }
    // The row pixel goes first here, the reverse of this method's own order.
    return u8(level_->getAttribute(py, px) & mask);
}

// A cutscene level counts as running even with no eggs left.
bool PemoSprite::levelRunning() const {
    return level_ && (level_->isCutsceneLevel() || level_->getEggsLeft() > 0);
}

input::ActionBits PemoSprite::heldDirections() const {
    input::ActionBits bits = 0;
    for (const input::ActionBits dir :
         {input::action::up, input::action::right, input::action::down, input::action::left}) {
        if (level_ && level_->isActionHeld(dir)) {
            bits |= dir;
        }
    }
    return bits;
}

input::ActionBits PemoSprite::actionDirections() const {
    return level_ ? level_->getActionBits() & input::action::directions : 0;
}

// Use is no action bit (item keys and bar clicks stand for it), so it is
// asked for by name: a held use wakes an idle hero like a key does.
bool PemoSprite::hasAnyInput() const {
    return level_ && (level_->getActionBits() != 0 || heldDirections() != 0 ||
                      level_->isActionHeld(input::action::use));
}

bool PemoSprite::finished() {
    if (!isAnimationFinished()) {
        return false;
    }
    // Relies on the enum order: 11 to 24 are the turns and climbs, which end where their animation
    // left the hero.
    if (state_ < FrontTurnLeft || state_ > ClimbDown) {
        snapToTile();
    }
    return true;
}

// Steps first and tests afterwards, so the update that plays the last step also reports the end
// and the caller can change state without losing a frame.
bool PemoSprite::advance() {
    if (!isAnimationFinished()) {
        stepForward(false, false);
    }
    return finished();
}

void PemoSprite::stepOnGrid() {
    stepStoppingAtCells(*this);
}

void PemoSprite::takePending() {
    const s32 next = pending_;
    // Cleared before setState, because the new state's update runs inside that call and would
    // otherwise find the same pending state again.
    pending_ = -1;
    pendingReady_ = false;
    setState(next);
}

// The conditions behind these unlocks hold for many frames in a row; the flag keeps the level from
// being asked each time, until reset clears it.
void PemoSprite::unlockOnce(s32 id, bool& done) {
    if (!done && level_) {
        level_->unlockAchievement(id);
        done = true;
    }
}

// ---- the frame -----------------------------------------------------------------------------

// Every state change runs the new state's update at once (playAnimation), so
// changes chain; with animations missing from the data a chain of instant
// changes could otherwise recurse without end.
bool PemoSprite::update() {
    if (!level_ || updateDepth_ >= maxUpdateDepth) {
        return false;
    }
    // Counted around the call, so an early return inside updateState still brings the depth back
    // to where it was.
    ++updateDepth_;
    updateState();
    --updateDepth_;
    return false;
}

// The order matters: pending states, the dizzy window and the ground are brought up to date before
// the handler reads them. After a setState in here the method returns, since the nested update has
// already done the frame's work for the new state.
void PemoSprite::updateState() {
    // 1. The sucker's loop cue ends with the sucking states.
    if (suckerSoundOn_ && state_ != SuckLeft && state_ != SuckRight) {
        level_->stopSound("snail-sucker");
        suckerSoundOn_ = false;
    }
    // 2. Idle counter.
    if (level_->getActionBits() != 0) {
        idleCounter_ = 0;
        // Input cancels an idle that was queued but not yet taken.
        if (pending_ == Idle) {
            pending_ = -1;
        }
    } else if (state_ != Idle && ++idleCounter_ > idleLimit - 1) {
        // Reached on the 600th update in a row without action bits: the counter goes from 599 to
        // 600, which is above 599. It does not count while the hero is already idle.
        idleCounter_ = 0;
        pending_ = Idle;
    }
    // 3. A state requested at a tile boundary.
    if (requested_ != -1 && x_ % tileSize == 0) {
        // Until x is on a boundary the request stays in requested_ and is tested again on the next
        // update; then it replaces whatever was pending.
        pending_ = requested_;
        pendingReady_ = true;
        requested_ = -1;
    }
    // 4. The dizzy window closes on distance or time.
    if (dizzyDeadline_ != 0 && (std::abs(x_ - dizzyStartX_) > dizzySafeArea_ ||
                                level_->getMilliSeconds() >= dizzyDeadline_)) {
        // Zero means that no window is open, so the turns counted in it are dropped as well.
        dizzyDeadline_ = 0;
        dizzyTurns_ = dizzyLastSide_ = dizzyStartX_ = 0;
    }
    // 5. Stuck.
    if (level_->getEggsLeft() > 0 && !level_->isCutsceneLevel() && state_ != DeadAir &&
        state_ != LevelComplete) {
        if (isStuck()) {
            if (state_ != Stuck) {
                // Runs on each update that finds the hero stuck but not yet in Stuck, for instance
                // while he is still walking.
                unlockOnce(achievementCuteOverload, stuckUnlocked_);
                static constexpr struct {
                    s32 from, turn;
                } stuckTurns[] = {{StandLeft, LeftTurnFront},
                                  {StandRight, RightTurnFront},
                                  {StandBack, BackTurnFront}};
                for (const auto& entry : stuckTurns) {
                    if (state_ == entry.from) {
                        // Stored before setState, as the turn's update starts within that call.
                        // The hero has to face front before Stuck can play.
                        pending_ = Stuck;
                        setState(entry.turn);
                        return;
                    }
                }
                if (state_ == StandFront) {
                    setState(Stuck);
                    return;
                }
            }
        } else if (state_ == Stuck) {
            // Freed again: Stuck has no exit of its own, so this is where it ends.
            setState(StandFront);
            return;
        }
        if (x_ % tileSize == 0 && y_ % tileSize == 0) {
            // The hero covers columns c and c + 1 and rows r and r + 1, so his neighbours stand in
            // c - 1 and c + 2. At column 5, row 3 the four cells are (4,3), (4,4), (7,3) and
            // (7,4).
            const s32 c = x_ / tileSize, r = y_ / tileSize;
            if (level_->isBlockingSpriteAt(c - 1, r) && level_->isBlockingSpriteAt(c - 1, r + 1) &&
                level_->isBlockingSpriteAt(c + 2, r) && level_->isBlockingSpriteAt(c + 2, r + 1)) {
                unlockOnce(achievementStackmate, stackUnlocked_);
            }
        }
    }
    // 6. Effects.
    if (!effectsRegistered_) {
        registerParticleEffects();
    }
    // 7. Ground and waterfall.
    if (state_ != DeadAir) {
        updateGround();
    }
    updateWaterfall();
    // 8. The state's handler.
    const s32 before = state_;
    // The handler may change state_, which is why the run effect below is judged by the state
    // saved in before and the ghosts by the state that results.
    switch (state_) {
        case Idle: handleIdle(); break;
        case Appear: handleAppear(); break;
        case StandLeft: handleStandSide(true); break;
        case StandRight: handleStandSide(false); break;
        case StandBack: handleStandBack(); break;
        case StandFront: handleStandFront(); break;
        case WalkLeft: handleWalk(true); break;
        case WalkRight: handleWalk(false); break;
        case FallLeft:
        case FallRight:
        case FallFront: handleFall(); break;
        case ClimbUp: handleClimb(true); break;
        case ClimbDown: handleClimb(false); break;
        case JumpDownLeft:
        case JumpDownRight:
        case JumpUpLeft:
        case JumpUpRight:
        case JumpGapLeft:
        case JumpGapRight: handleJump(); break;
        case LandRight:
        case LandLeft:
        case LandFront: handleLanding(); break;
        case DeadAir: handleDead(); break;
        case LevelComplete: handleLevelComplete(); break;
        case RecoilLeft: handleRecoil(true); break;
        case RecoilRight: handleRecoil(false); break;
        case CreateCrateLeft: handleCreateCrate(true); break;
        case CreateCrateRight: handleCreateCrate(false); break;
        case SwitchBrickLeftRight:
        case SwitchBrickRightLeft: handleSwitchBrick(); break;
        case TeleportEnable: handleTeleportEnable(); break;
        case TeleportLookFront:
        case TeleportLookLeft:
        case TeleportLookRight:
        case TeleportLookUp:
        case TeleportLookDown: handleTeleportChoose(); break;
        case TeleportBeamOut: handleTeleportBeamOut(); break;
        case TeleportBeamIn: handleTeleportBeamIn(); break;
        case GhostTrap: handleGhostTrap(); break;
        case SuckLeft: handleSuck(true); break;
        case SuckRight: handleSuck(false); break;
        case BubbleEnable: handleBubbleEnable(); break;
        case BubbleDisable: handleBubbleDisable(); break;
        case BubbleIdle: handleBubbleIdle(); break;
        case BubbleLeft:
        case BubbleRight:
        case BubbleUp:
        case BubbleDown: handleBubbleMove(); break;
        case Stuck: handleStuck(); break;
        case Dizzy: handleDizzy(); break;
        default:
            // The twelve turns, 11 to 22, share one handler. A value past the last state returns
            // to Idle.
            if (state_ >= FrontTurnLeft && state_ <= LeftTurnFront) {
                handleTurn();
            } else if (state_ >= StateCount) {
                setState(Idle);
            }
            break;
    }
    // 9. The run effect belongs to walking.
    if (before != WalkLeft && before != WalkRight && runEffectOn_) {
        level_->setEffectStateByName("pemo_run", 1);
        runEffectOn_ = false;
    }
    // 10. The teleport ghosts show only while teleporting or trapping.
    if (state_ < TeleportEnable || state_ > GhostTrap) {
        hideGhosts();
    }
}

// Stores the object tile under each of the hero's two columns, less one. A tile number of 5 is
// stored as 4, and an empty 0 as -1.
void PemoSprite::updateGround() {
    const levels::TileLayerData* layer = level_->getObjectLayer();
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    auto ground = [&](s32 px, s32 py) -> s32 {
        // Negative pixels need their own test: division rounds towards zero, so pixel -1 would
        // pass as column 0. Outside the grid, or without a layer, the result is 0.
        if (!layer || !grid || px < 0 || py < 0 || px / tileSize >= grid->getWidth() ||
            py / tileSize >= grid->getHeight()) {
            return 0;
        }
        return s32(level_->getObjectTile(px, py)) - 1;
    };
    groundLeft_ = ground(x_, y_ + 64);
    groundRight_ = ground(x_ + tileSize, y_ + 64);
}

// Works on changes only: inWaterfall_ lets the sounds, rumble and effect start once on entering
// and end once on leaving, though the tiles are read on each update.
void PemoSprite::updateWaterfall() {
    const auto leave = [this] {
        level_->stopSound("water");
        level_->stopRumble(rumbleWaterfall);
        inWaterfall_ = false;
    };
    // Only a hero in the water has its cue and rumble to stop.
    if (state_ == DeadAir || level_->getWorld() != 1) {
        if (inWaterfall_) {
            leave();
        }
        return;
    }
    const auto falls = [this](s32 px) {
        // Reads one pixel above the height at which updateGround looks, so this is the hero's
        // lowest row and not the floor. Either column in the water is enough.
        const u8 tile = level_->getWaterTile(px, y_ + 63);
        return tile == 248 || tile == 249;
    };
    if (falls(x_) || falls(x_ + tileSize)) {
        if (!inWaterfall_) {
            level_->setEffectStateByName("pemo_waterfall", 0);
            level_->playSound("water-in");
            level_->playSound("water");
            level_->startRumble(rumbleWaterfall);
            inWaterfall_ = true;
        }
    } else if (inWaterfall_) {
        level_->setEffectStateByName("pemo_waterfall", 1);
        leave();
    }
}

// ---- handlers of the sprite's own states -----------------------------------------------------

void PemoSprite::handleIdle() {
    // An animation that runs out takes the same way back as an input.
    if (!hasAnyInput() && !isAnimationFinished()) {
        stepForward(false, false);
        return;
    }
    // Any input turns the hero back to the side it faced before; a side key
    // still held turns it on from there.
    if (returnSide_ == RightSide) {
        setState(FrontTurnRight);
    } else if (returnSide_ == LeftSide) {
        setState(FrontTurnLeft);
    } else {
        setState(StandFront);
    }
}

void PemoSprite::handleAppear() {
    // The wait while appearing does not count towards the idle limit.
    idleCounter_ = 0;
    if (advance()) {
        // Before setState, which already runs the first update of the fall.
        level_->playSound("fly");
        setState(FallFront);
    }
}

void PemoSprite::handleDead() {
    // Tested before advance, because the first step leaves the start; this way jingle and rumble
    // come once.
    if (isAtAnimationStart()) {
        stopLoopSounds();
        level_->playJingle(1);
        level_->startRumble(rumbleDeath);
    }
    if (advance()) {
        // The state stays DeadAir, so this is reached on each later update until something else
        // changes the state.
        level_->showGameOver();
    }
}

void PemoSprite::handleLevelComplete() {
    if (isAtAnimationStart()) {
        level_->playSound("disappear");
    }
    // The tick test limits the rumble to the first tick of frame 10, however long that frame is
    // shown.
    if (currentFrame_ == 10 && tick_ == 0) {
        level_->startRumble(rumbleLevelComplete);
    }
    if (advance()) {
        level_->completeLevel(false);
    }
}

void PemoSprite::handleStuck() {
    // Holds the last frame; updateState ends the state once the hero is free.
    if (!isAnimationFinished()) {
        stepForward(false, false);
    }
}

void PemoSprite::handleDizzy() {
    idleCounter_ = 0;
    // A pending state cuts the animation short; otherwise it plays to its end and the hero stands
    // facing front.
    if (pending_ != -1) {
        takePending();
        return;
    }
    if (advance()) {
        setState(StandFront);
    }
}

}  // namespace pollimo::sprites
