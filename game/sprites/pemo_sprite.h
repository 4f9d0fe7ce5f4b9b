// The hero: one state machine over 62 states, each with its animation. The
// animations carry every movement; the hero decides on cell boundaries, from
// the attribute grid around it and the input, which animation runs next. It
// reaches the level only through the level services.
#pragma once

#include <string>

#include "game/common/types.h"
#include "game/input/action_bits.h"
#include "game/sprites/sprite.h"

namespace pollimo::game {
class LevelServices;
}

namespace pollimo::sprites {

class PemoSprite : public Sprite {
public:
    enum State : s32 {
        Idle = 0,
        Appear = 1,
        StandLeft = 2,
        StandRight = 3,
        StandBack = 4,
        StandFront = 5,
        WalkLeft = 6,
        WalkRight = 7,
        FallLeft = 8,
        FallRight = 9,
        FallFront = 10,
        FrontTurnLeft = 11,
        BackTurnLeft = 12,
        RightTurnLeft = 13,
        FrontTurnRight = 14,
        BackTurnRight = 15,
        LeftTurnRight = 16,
        FrontTurnBack = 17,
        RightTurnBack = 18,
        LeftTurnBack = 19,
        BackTurnFront = 20,
        RightTurnFront = 21,
        LeftTurnFront = 22,
        ClimbUp = 23,
        ClimbDown = 24,
        JumpDownLeft = 25,
        JumpDownRight = 26,
        JumpUpLeft = 27,
        JumpUpRight = 28,
        JumpGapLeft = 29,
        JumpGapRight = 30,
        LandRight = 31,
        LandLeft = 32,
        LandFront = 33,
        DeadAir = 34,
        LevelComplete = 35,
        RecoilLeft = 36,
        RecoilRight = 37,
        CreateCrateLeft = 38,
        CreateCrateRight = 39,
        SwitchBrickLeftRight = 40,
        SwitchBrickRightLeft = 41,
        TeleportEnable = 42,
        TeleportLookFront = 43,
        TeleportLookLeft = 44,
        TeleportLookRight = 45,
        TeleportLookUp = 46,
        TeleportLookDown = 47,
        TeleportBeamOut = 48,
        TeleportBeamIn = 49,
        GhostTrap = 50,
        SuckLeft = 51,
        SuckRight = 52,
        BubbleEnable = 53,
        BubbleDisable = 54,
        BubbleIdle = 55,
        BubbleLeft = 56,
        BubbleRight = 57,
        BubbleUp = 58,
        BubbleDown = 59,
        Stuck = 60,
        Dizzy = 61,
        StateCount = 62,
    };
    // Sides the hero turns back to, and the sides of a turn.
    enum Side : s32 { NoSide = 0, RightSide = 1, LeftSide = 2 };

    explicit PemoSprite(game::LevelServices* level);
    ~PemoSprite() override;

    void loadAnimations() override;
    void registerParticleEffects() override;
    void unregisterParticleEffects();
    bool update() override;

    // Plays the state's animation (0..61; other values do nothing).
    void setState(s32 state);
    void setCostume(s32 costume);
    void reset();
    void setPendingState(s32 state) { pending_ = state; }
    void requestStateAtTile(s32 state) { requested_ = state; }
    void stopLoopSounds();
    void resumeLoopSounds();
    bool isStuck() const;
    bool canPlaceGhostTrap() const;
    bool canTeleportTo(s32 direction) const;
    bool isTeleportTargetFree() const;

    bool isTeleporting() const { return state_ >= TeleportEnable && state_ <= TeleportBeamIn; }
    bool isInBubble() const { return state_ >= BubbleEnable && state_ <= BubbleDown; }
    bool isMoving() const {
        return (state_ >= WalkLeft && state_ <= LandFront) ||
               (state_ >= BubbleLeft && state_ <= BubbleDown);
    }
    bool isStanding() const {
        return state_ == Idle || (state_ >= StandLeft && state_ <= StandFront);
    }
    bool isControllable() const {
        return state_ != Appear && state_ != DeadAir &&
               !(state_ >= BubbleIdle && state_ <= BubbleDown);
    }

    void setRunning(bool on) { running_ = on; }
    bool isRunning() const { return running_; }
    void setAutoWalk(bool on) { autoWalk_ = on; }
    void requestBubbleEnd() { bubbleEnd_ = true; }
    bool isMisaligned() const { return misaligned_; }
    void clearMisaligned() { misaligned_ = false; }
    s32 getPendingState() const { return pending_; }
    s32 getRequestedState() const { return requested_; }
    s32 getReturnSide() const { return returnSide_; }
    s32 getCostume() const { return costume_; }
    s32 getIdleCounter() const { return idleCounter_; }
    void clearIdleCounter() { idleCounter_ = 0; }
    bool isDizzyWindowOpen() const { return dizzyDeadline_ != 0; }
    // The cells around the hero as the probes last stored them.
    u8 getNeighbour(s32 row, s32 column) const { return neighbours_[row * 4 + column]; }

    // The animation name of a state, given the running flag.
    static std::string animationFor(s32 state, bool running);

private:
    // Cell reads: by pixel, and the 4 by 4 neighbourhood probes (false and
    // nothing stored when the axis is off the grid).
    u8 cellAt(s32 px, s32 py, u8 mask) const;
    bool probeAbove(u8 mask);
    bool probeSide(bool left, u8 mask);
    bool probeRow(bool up, u8 mask);
    // The neighbourhood with columns mirrored for the right side.
    u8 ahead(s32 row, s32 column, bool left) const;

    void updateState();
    bool levelRunning() const;
    input::ActionBits heldDirections() const;
    input::ActionBits actionDirections() const;
    bool hasAnyInput() const;
    // Steps the animation unless it has run out; true once it has (snapping
    // outside the turns and climbs).
    bool advance();
    bool finished();
    // One animation step that never carries the hero past a cell boundary.
    void stepOnGrid();
    void takePending();
    bool isCratePending() const {
        return pending_ == CreateCrateLeft || pending_ == CreateCrateRight;
    }
    void playSide(s32 leftState, s32 rightState, bool left) {
        setState(left ? leftState : rightState);
    }
    void turnFront(bool facingLeft) { setState(facingLeft ? LeftTurnFront : RightTurnFront); }
    void dieByHazard();
    void landEffects(bool dust);
    void updateGround();
    void updateWaterfall();
    void updateRunEffect();
    void footstep();
    void unlockOnce(s32 id, bool& done);
    // A turn to a side has ended; true when it made the hero dizzy.
    bool countTurn(s32 side);

    void handleIdle();
    void handleAppear();
    void handleStandSide(bool left);
    void handleStandFront();
    void handleStandBack();
    void handleWalk(bool left);
    bool walkStep(bool left);
    bool gapLandingFree(bool left) const;
    void handleFall();
    void handleLanding();
    void handleJump();
    void handleTurn();
    void handleClimb(bool up);
    void handleDead();
    void handleLevelComplete();
    void handleStuck();
    void handleDizzy();
    // Item actions.
    void handleCreateCrate(bool left);
    void handleSwitchBrick();
    void handleRecoil(bool left);
    void handleTeleportEnable();
    void handleTeleportChoose();
    void handleTeleportBeamOut();
    void handleTeleportBeamIn();
    void handleGhostTrap();
    void handleSuck(bool left);
    void handleBubbleEnable();
    void handleBubbleIdle();
    void handleBubbleMove();
    void handleBubbleDisable();
    void hideGhosts();
    void showGhost(s32 n, s32 x, s32 y, bool free);
    bool teleportTargetOpen(s32 tx, s32 ty) const;
    s32 teleportChoice() const;

    game::LevelServices* level_;
    bool running_ = false;
    bool walkAnimRunning_ = false;
    bool autoWalk_ = false;
    u8 neighbours_[16] = {};
    s32 pending_ = -1;
    s32 requested_ = -1;
    bool pendingReady_ = false;
    s32 idleCounter_ = 0;
    s32 costume_ = 0;
    bool effectsRegistered_ = false;
    bool runEffectOn_ = false;
    bool bubbleEnd_ = false;
    bool suckerSoundOn_ = false;
    bool inWaterfall_ = false;
    s32 groundLeft_ = -1;
    s32 groundRight_ = -1;
    u64 dizzyDeadline_ = 0;
    s32 dizzyTurns_ = 0;
    s32 dizzyLastSide_ = 0;
    s32 dizzyStartX_ = 0;
    s32 returnSide_ = NoSide;
    s32 dizzyTimeout_ = 0;
    s32 dizzySwitches_ = 0;
    s32 dizzySafeArea_ = 0;
    bool misaligned_ = false;
    s32 updateDepth_ = 0;
    // The per-frame unlocks are stored once a level.
    bool stuckUnlocked_ = false;
    bool stackUnlocked_ = false;
};

}  // namespace pollimo::sprites
