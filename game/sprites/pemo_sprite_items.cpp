// The hero's item actions: crates, brick switching, recoil, the teleport and
// its target ghosts, the ghost trap, the sucker and the bubble suit; and the
// stuck test, which asks whether an item could still free the hero.
#include <algorithm>

#include "game/game/level_services.h"
#include "game/levels/tile_layer_data.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"

namespace pollimo::sprites {

namespace {

namespace act = input::action;

// Pixels from the hero to a target along one axis. teleportTargetOpen refuses positions off the
// cell grid, so this must stay a multiple of tileSize, or no direction would open for a hero
// standing on a cell boundary.
constexpr s32 teleportReach = 128;
// Slot 0 is the marker that follows the current choice. Slots 1 to 4 show the fixed targets and
// match the ghost field of the table below.
constexpr s32 ghostCount = 5;
constexpr s32 achievementChickenTonight = 18;
constexpr s32 rumbleTeleport = 5;

// A teleport direction and where its target lies.
struct TeleportDirection {
    s32 direction;  // 1 right, 2 left, 4 up, 8 down
    s32 dx, dy;
    s32 ghost;      // ghost showing this target
    s32 lookState;  // the hero's state looking at it
};
// One row ties together the code, offset, ghost slot and look state of a target, so that drawing,
// choosing and testing agree. For a hero at (320, 256) the first row puts ghost 1 at (320, 128)
// and the second puts ghost 2 at (448, 256); y grows downwards.
constexpr TeleportDirection teleportDirections[] = {
    {4, 0, -teleportReach, 1, PemoSprite::TeleportLookUp},
    {1, teleportReach, 0, 2, PemoSprite::TeleportLookRight},
    {8, 0, teleportReach, 3, PemoSprite::TeleportLookDown},
    {2, -teleportReach, 0, 4, PemoSprite::TeleportLookLeft},
};

// Matches whole codes only, so a combination such as 5 finds no row and gives null. canTeleportTo
// turns null into false, while teleportChoice uses the result unchecked because it asks just for
// the four codes in the table.
const TeleportDirection* findDirection(s32 direction) {
    for (const TeleportDirection& d : teleportDirections) {
        if (d.direction == direction) {
            return &d;
        }
    }
    return nullptr;
}

// A null button counts as having no uses, so callers can pass the result of findItemButton
// straight in.
bool hasUses(const ItemSprite* button) {
    return button && button->getUsesLeft() > 0;
}

// The unlimited marker must be left as it is: counting it down would turn it into an ordinary,
// finite number of uses. The test above zero keeps the count from going negative.
void takeUse(ItemSprite* button) {
    if (button && button->getUsesLeft() != ItemSprite::unlimited && button->getUsesLeft() > 0) {
        button->takeOne();
    }
}

}  // namespace

// ---- stuck -----------------------------------------------------------------------------------

bool PemoSprite::isStuck() const {
    // The cell arithmetic below is exact only on a cell boundary, so a hero between cells is never
    // reported as stuck.
    if (!level_ || isInBubble() || x_ % tileSize != 0 || y_ % tileSize != 0) {
        return false;
    }
    const s32 c = x_ / tileSize, r = y_ / tileSize;
    const auto solidAt = [this](s32 cx, s32 cy) {
        return cy >= 0 && (cellAt(cx * tileSize, cy * tileSize, 3) == 1);
    };
    const auto above = [&](s32 cx, s32 cy) { return r > 0 && solidAt(cx, cy); };
    // A side is closed by a solid cell at head height, or by a solid cell at foot height that he
    // cannot jump onto because a cell above him or above the step is solid. The right side uses c
    // + 2 and c + 1, since the hero covers columns c and c + 1.
    const bool leftBlocked =
        solidAt(c - 1, r) || (solidAt(c - 1, r + 1) && (above(c - 1, r - 1) || above(c, r - 1)));
    const bool rightBlocked = solidAt(c + 2, r) || (solidAt(c + 2, r + 1) &&
                                                    (above(c + 2, r - 1) || above(c + 1, r - 1)));
    // One solid cell under either half is enough to hold him. With none he may still fall
    // somewhere else, so he does not count as stuck yet.
    const bool standing = solidAt(c, r + 2) || solidAt(c + 1, r + 2);
    // getAttribute takes y before x, the reverse of cellAt.
    const auto ladderBit = [this](s32 cx, s32 cy) {
        return (level_->getAttribute(cy * tileSize, cx * tileSize) & 2) != 0;
    };
    const bool onLadder = ladderBit(c, r + 1) && ladderBit(c + 1, r + 1);
    if (!leftBlocked || !rightBlocked || !standing || onLadder) {
        return false;
    }
    // Walled in on both sides, he is still free if the teleport has a use and at least one open
    // target, or if the bubble has a use. No other item is asked here.
    ItemSprite* teleport = level_->findItemButton(Teleport);
    if (hasUses(teleport)) {
        for (const TeleportDirection& d : teleportDirections) {
            if (canTeleportTo(d.direction)) {
                return false;
            }
        }
    }
    return !hasUses(level_->findItemButton(Bubble));
}

// ---- placement tests -----------------------------------------------------------------------

bool PemoSprite::canPlaceGhostTrap() const {
    // Tests the four cells directly below the hero's block, the same ones handleGhostTrap arms
    // later. With 32-unit tiles and y_ at 96, r is (96 + 64) / 32 = 5, so rows 5 and 6 are tested
    // while the hero fills rows 3 and 4.
    if (!level_) {
        return false;
    }
    const levels::AttributeLayer* grid = level_->getAttributeGrid();
    const levels::TileLayerData* layer = const_cast<game::LevelServices*>(level_)->getObjectLayer();
    if (!grid || !layer) {
        return false;
    }
    const s32 c = x_ / tileSize, r = (y_ + 64) / tileSize;
    for (s32 dy = 0; dy < 2; ++dy) {
        for (s32 dx = 0; dx < 2; ++dx) {
            const s32 cx = c + dx, cy = r + dy;
            // Integer division rounds towards zero, so an x_ of -16 would pass as column 0; the
            // sign is therefore tested on x_ itself. The bounds test has to come before both layer
            // reads.
            if (x_ < 0 || !grid->contains(cx, cy)) {
                return false;
            }
            const u8 attr = grid->get(cx, cy);
            const u8 tile = layer->get(cx, cy);
            // The whole attribute byte is compared, not just its two type bits: 0 and 1 pass, and
            // a cell with a higher bit set is refused even if its type is solid.
            if (attr > 1 || const_cast<game::LevelServices*>(level_)->isBlockingSpriteAt(cx, cy) ||
                tile == 1 || (tile >= 25 && tile <= 32) || (tile >= 57 && tile <= 64)) {
                return false;
            }
        }
    }
    return true;
}

// A target is the hero's 2 by 2 block: it must lie wholly inside the level,
// and none of its cells may be solid.
bool PemoSprite::teleportTargetOpen(s32 tx, s32 ty) const {
    const levels::AttributeLayer* grid = level_ ? level_->getAttributeGrid() : nullptr;
    // The bounds are checked before getAttribute is called for a cell. On a grid 40 cells wide
    // with 32-unit tiles, the largest tx that passes is 1280 - 64 = 1216. A hero between cells
    // yields targets between cells, which fail here as well.
    if (!grid || tx < 0 || ty < 0 || tx % tileSize != 0 || ty % tileSize != 0 ||
        tx + 2 * tileSize > grid->getWidth() * tileSize ||
        ty + 2 * tileSize > grid->getHeight() * tileSize) {
        return false;
    }
    for (s32 dy = 0; dy < 2; ++dy) {
        for (s32 dx = 0; dx < 2; ++dx) {
            // Solid is the one type refused. Ladder and hazard cells count as open, so a teleport
            // may end in a hazard, and handleTeleportBeamIn has to test for that.
            if ((level_->getAttribute(ty + dy * tileSize, tx + dx * tileSize) & 3) == 1) {
                return false;
            }
        }
    }
    return true;
}

bool PemoSprite::canTeleportTo(s32 direction) const {
    const TeleportDirection* d = findDirection(direction);
    return d && teleportTargetOpen(x_ + d->dx, y_ + d->dy);
}

// Judges the place where the marker stands, not a direction, so it means something only after
// handleTeleportChoose has moved the marker to the chosen target.
bool PemoSprite::isTeleportTargetFree() const {
    Sprite* marker =
        level_ ? const_cast<game::LevelServices*>(level_)->getTeleportGhost(0) : nullptr;
    return marker && teleportTargetOpen(marker->getX(), marker->getY());
}

// ---- crates, bricks, recoil ------------------------------------------------------------------

void PemoSprite::handleCreateCrate(bool left) {
    // The crate is reported on the first frame, before the building animation has run, and just
    // once per run of the state. For a hero at x_ 320 it is placed at 256 or 384.
    if (isAtAnimationStart()) {
        level_->onCrateBuilt(left ? x_ - 64 : x_ + 64, y_);
    }
    if (advance()) {
        playSide(StandLeft, StandRight, left);
    }
}

void PemoSprite::handleSwitchBrick() {
    if (!advance()) {
        return;
    }
    if (state_ == SwitchBrickLeftRight) {
        // returnSide_ is set along with the state because handleStandFront and handleStandBack
        // turn the hero towards it once no key is held.
        returnSide_ = RightSide;
        setState(StandRight);
    } else {
        returnSide_ = LeftSide;
        setState(StandLeft);
    }
}

void PemoSprite::handleRecoil(bool left) {
    if (advance()) {
        // handleWalk swaps the animation whenever this flag differs from running_, so it must
        // describe the walk cycle that starts on the next line.
        walkAnimRunning_ = running_;
        playSide(WalkLeft, WalkRight, left);
    }
}

// ---- teleport --------------------------------------------------------------------------------

void PemoSprite::hideGhosts() {
    for (s32 n = 0; n < ghostCount; ++n) {
        if (Sprite* ghost = level_->getTeleportGhost(n)) {
            ghost->setVisible(false);
        }
    }
}

void PemoSprite::showGhost(s32 n, s32 x, s32 y, bool free) {
    Sprite* ghost = level_->getTeleportGhost(n);
    if (!ghost) {
        return;
    }
    ghost->setPosition(x, y);
    ghost->setVisible(true);
    ghost->playAnimation(0, free ? "pemo_teleportghost" : "pemo_teleportghost_nocando", 0, false);
    ghost->stepForward(false, false);
}

void PemoSprite::handleTeleportEnable() {
    // The targets are laid out once, from the position at which the teleport opens. They stay
    // right because the hero does not move until the beam out ends.
    if (isAtAnimationStart()) {
        level_->playSound("telewarp-activate");
        for (const TeleportDirection& d : teleportDirections) {
            showGhost(d.ghost, x_ + d.dx, y_ + d.dy, canTeleportTo(d.direction));
        }
    }
    if (advance()) {
        setState(TeleportLookFront);
    }
}

// Held keys win over the pointer, and the first match in the order left, right, up, down decides.
// With neither, the answer is TeleportLookFront, meaning no target.
s32 PemoSprite::teleportChoice() const {
    const input::ActionBits held = heldDirections();
    if (held & act::left) {
        return TeleportLookLeft;
    }
    if (held & act::right) {
        return TeleportLookRight;
    }
    if (held & act::up) {
        return TeleportLookUp;
    }
    if (held & act::down) {
        return TeleportLookDown;
    }
    s32 px = 0, py = 0;
    if (level_->getPointerPress(px, py)) {
        static constexpr s32 order[] = {2, 1, 4, 8};  // left, right, up, down
        for (const s32 direction : order) {
            const TeleportDirection* d = findDirection(direction);
            Sprite* ghost = const_cast<game::LevelServices*>(level_)->getTeleportGhost(d->ghost);
            // The touch area is the ghost's 64-unit block with a margin of 16 on each side, hence
            // 96. A ghost at x 448 takes px from 432 up to 527. Hidden ghosts cannot be picked.
            if (ghost && ghost->isVisible() && px >= ghost->getX() - 16 &&
                px < ghost->getX() - 16 + 96 && py >= ghost->getY() - 16 &&
                py < ghost->getY() - 16 + 96) {
                return d->lookState;
            }
        }
    }
    return TeleportLookFront;
}

void PemoSprite::handleTeleportChoose() {
    if (level_->isActionPressed(act::cancel) || level_->getSelectedItemType() != Teleport) {
        hideGhosts();
        setState(StandFront);
        return;
    }
    Sprite* marker = level_->getTeleportGhost(0);
    // In a look state the marker was placed by an earlier update, so the target confirmed here is
    // the one already on show. The new choice is read further down; letting go of the direction in
    // the same update as the press therefore still teleports.
    if (state_ != TeleportLookFront) {
        if (isTeleportTargetFree()) {
            if (marker) {
                marker->setAnimation("pemo_teleportghost", false);
                marker->stepForward(false, false);
            }
            if (level_->isActionPressed(act::use) || level_->isActionPressed(act::confirm)) {
                level_->stopSound("telewarp-activate");
                level_->stopSound("telewarp-choose");
                setState(TeleportBeamOut);
                return;
            }
        } else {
            // Only the animation changes. state_ keeps the look state, so the comparison with the
            // new choice below still works, and use and confirm have no effect on a closed target.
            setAnimation("pemo_teleportnocando", false);
            if (marker) {
                marker->setAnimation("pemo_teleportghost_nocando", false);
                marker->stepForward(false, false);
            }
        }
    } else if (level_->isActionPressed(act::use)) {
        // Pressing use with no target chosen closes the teleport. No use is taken, because that
        // happens only at the end of the beam in.
        level_->getActionBits() &= ~act::cancelPressed;
        hideGhosts();
        level_->stopSound("telewarp-activate");
        level_->stopSound("telewarp-choose");
        setState(StandFront);
        return;
    }
    stepForward(false, false);
    const s32 choice = teleportChoice();
    for (s32 n = 1; n < ghostCount; ++n) {
        if (Sprite* ghost = level_->getTeleportGhost(n)) {
            ghost->stepForward(false, false);
        }
    }
    // Leaving early on an unchanged choice keeps the choosing sound and the hero's look animation
    // from restarting on every update.
    if (choice == state_) {
        return;
    }
    if (choice == TeleportLookFront) {
        level_->stopSound("telewarp-choose");
        if (marker) {
            marker->setVisible(false);
        }
        setState(TeleportLookFront);
        return;
    }
    // The marker goes to the chosen target even if it is closed, and starts with the open
    // animation. The next update tests the place and switches the animation if needed.
    for (const TeleportDirection& d : teleportDirections) {
        if (d.lookState == choice && marker) {
            marker->setPosition(x_ + d.dx, y_ + d.dy);
            marker->setVisible(true);
            marker->playAnimation(0, "pemo_teleportghost", 0, false);
        }
    }
    level_->stopSound("telewarp-choose");
    level_->playSound("telewarp-choose");
    setState(choice);
}

void PemoSprite::handleTeleportBeamOut() {
    if (isAtAnimationStart()) {
        level_->stopSound("telewarp");
        level_->playSound("telewarp");
        level_->startRumble(rumbleTeleport);
    }
    if (!advance()) {
        return;
    }
    // The marker's position is the destination, so it is read before hideGhosts and before the
    // state changes. Without a marker the hero beams back in where he stood.
    if (Sprite* marker = level_->getTeleportGhost(0)) {
        setPosition(marker->getX(), marker->getY());
    }
    setVisible(true);
    hideGhosts();
    setState(TeleportBeamIn);
}

void PemoSprite::handleTeleportBeamIn() {
    if (!advance()) {
        return;
    }
    // The use is paid on arrival and before the hazard test, so a teleport that ends in death
    // costs one too.
    takeUse(level_->findItemButton(Teleport));
    hideGhosts();
    // Entries 9 and 10 are the two cells at the hero's feet. On a hazard dieByHazard takes over,
    // and the return keeps the fall below from replacing what it started.
    if (probeRow(true, 3) && (neighbours_[9] == 3 || neighbours_[10] == 3)) {
        if (level_->getWorld() == 2) {
            level_->unlockAchievement(achievementChickenTonight);
        }
        dieByHazard();
        return;
    }
    level_->playSound("fly");
    setState(FallFront);
}

// ---- ghost trap ------------------------------------------------------------------------------

void PemoSprite::handleGhostTrap() {
    if (isAtAnimationStart()) {
        level_->playSound("ghost-trap");
        level_->spawnEffectAt("set_trap", getWorldPosition());
    }
    if (!advance()) {
        return;
    }
    // The trap is armed only when the animation has ended. armGhostTrap takes y before x; with
    // 32-unit tiles, x_ 64 and y_ 96, the calls are (160, 64), (192, 64), (160, 96) and (192, 96).
    for (const s32 dx : {0, tileSize}) {
        for (const s32 dy : {64, 96}) {
            level_->armGhostTrap(y_ + dy, x_ + dx);
        }
    }
    setState(StandFront);
}

// ---- sucker ----------------------------------------------------------------------------------

void PemoSprite::handleSuck(bool left) {
    // Runs in two phases. While use is held without a direction it pulls in monsters level with
    // the hero; otherwise it lets them go and leaves the state once no monster is still being
    // swallowed.
    suckerSoundOn_ = true;
    BulletSprite* bullet = level_->getBullet();
    const s32 count = level_->getMonsterCount();
    if (level_->isActionHeld(act::use) && actionDirections() == 0) {
        // The line of sight runs along the lower of the hero's two rows.
        const s32 row = y_ / tileSize + 1;
        const s32 heroColumn = x_ / tileSize;
        for (s32 n = 0; n < count; ++n) {
            MonsterSprite* monster = level_->getMonster(n);
            if (!monster) {
                continue;
            }
            const s32 ms = monster->getState();
            if (ms == MonsterSprite::SuckedInLeft || ms == MonsterSprite::SuckedInRight) {
                if (bullet) {
                    bullet->reset();
                }
                continue;
            }
            const bool onSide = left ? monster->getX() < x_ : monster->getX() > x_;
            if (monster->getY() != y_ || !onSide) {
                continue;
            }
            const s32 monsterColumn = monster->getX() / tileSize;
            bool clear = true;
            // Both end columns are included and the order is sorted, so one loop serves both
            // sides: a monster in column 3 and a hero in column 8 test columns 3 to 8. A solid
            // cell or one with bit 4 set breaks the pull.
            for (s32 c = std::min(monsterColumn, heroColumn);
                 c <= std::max(monsterColumn, heroColumn) && clear; ++c) {
                const u8 attr = level_->getAttribute(row * tileSize, c * tileSize);
                clear = (attr & 3) != 1 && (attr & 4) == 0;
            }
            if (!clear) {
                continue;
            }
            const s32 away = left ? MonsterSprite::WalkLeft : MonsterSprite::WalkRight;
            const s32 toward = left ? MonsterSprite::WalkRight : MonsterSprite::WalkLeft;
            // A monster walking away is only turned round now. It is caught on a later update,
            // once it walks towards the hero. Monsters in other states are left alone.
            if (ms == away) {
                monster->setState(left ? MonsterSprite::LeftTurnRight
                                       : MonsterSprite::RightTurnLeft);
            } else if (ms == toward) {
                monster->snapToColumn();
                monster->setState(left ? MonsterSprite::SuckRight : MonsterSprite::SuckLeft);
            }
        }
        stepForward(false, false);
        return;
    }
    bool swallowing = false;
    for (s32 n = 0; n < count; ++n) {
        MonsterSprite* monster = level_->getMonster(n);
        if (!monster) {
            continue;
        }
        const s32 ms = monster->getState();
        // Released monsters walk on in the direction they were being pulled, snapped to a column
        // first. Those already sucked in cannot be released, and the hero stays in this state
        // until they are done.
        if (ms == MonsterSprite::SuckLeft || ms == MonsterSprite::SuckRight) {
            monster->snapToColumn();
            monster->setState(ms == MonsterSprite::SuckLeft ? MonsterSprite::WalkLeft
                                                            : MonsterSprite::WalkRight);
        } else if (ms == MonsterSprite::SuckedInLeft || ms == MonsterSprite::SuckedInRight) {
            swallowing = true;
        }
    }
    level_->stopSound("snail-sucker");
    if (swallowing) {
        return;
    }
    if (bullet) {
        bullet->reset();
    }
    playSide(StandLeft, StandRight, left);
}

// ---- bubble suit -----------------------------------------------------------------------------

void PemoSprite::handleBubbleEnable() {
    if (isAtAnimationStart()) {
        // Cleared at the start so that an end request left from an earlier bubble does not close
        // this one at once.
        bubbleEnd_ = false;
        level_->playSound("bubble-suit");
    }
    if (advance()) {
        setState(BubbleIdle);
        stepForward(false, false);
    }
}

void PemoSprite::handleBubbleIdle() {
    ItemSprite* bubble = level_->findItemButton(Bubble);
    // With one use left, the move takes it to 0 and is still carried out; the next idle update
    // then finds no uses and ends the suit.
    if (level_->isActionPressed(act::use) || !hasUses(bubble) || bubbleEnd_ ||
        level_->isActionPressed(act::cancel)) {
        setState(BubbleDisable);
        return;
    }
    // Direction, the two cells ahead in the neighbourhood, the probe and the move.
    struct BubbleMove {
        input::ActionBits dir;
        s32 a, b;
        s32 state;
    };
    // Entries number the 4 by 4 neighbourhood as row * 4 + column, with the hero in rows and
    // columns 1 and 2. Left reads 4 and 8, the column beside him; down reads 13 and 14, the row
    // below.
    static constexpr BubbleMove moves[] = {
        {act::left, 4, 8, BubbleLeft},
        {act::right, 7, 11, BubbleRight},
        {act::up, 1, 2, BubbleUp},
        {act::down, 13, 14, BubbleDown},
    };
    const input::ActionBits held = heldDirections();
    for (const BubbleMove& move : moves) {
        if (!(held & move.dir)) {
            continue;
        }
        bool probed = false;
        if (move.dir == act::left || move.dir == act::right) {
            probed = probeSide(move.dir == act::left, 15);
        } else if (move.dir == act::up) {
            probed = probeAbove(15);
        } else {
            probed = probeRow(false, 15);
        }
        // Mask 15 keeps the bit of value 4, which mask 3 would drop. With & 5, values 0 and 2 are
        // open, while 1, 3 and 4 are closed, so hazards block the bubble but ladders do not. A
        // failed probe leaves old entries, so probed is tested first.
        if (probed && (neighbours_[move.a] & 5) == 0 && (neighbours_[move.b] & 5) == 0) {
            takeUse(bubble);
            level_->playSound("swim");
            setState(move.state);
            return;
        }
        // Only the first held direction is tried: with left and up held and the left side closed,
        // the hero stays where he is.
        break;
    }
    stepForward(false, false);
}

void PemoSprite::handleBubbleMove() {
    if (advance()) {
        // An end request that arrives during a move waits until the move is complete.
        setState(bubbleEnd_ ? BubbleDisable : BubbleIdle);
    }
}

void PemoSprite::handleBubbleDisable() {
    if (isAtAnimationStart()) {
        level_->spawnEffectAt("pemo_bubbledisable", getWorldPosition());
        level_->playSound("bubble-suit-disable");
    }
    if (advance()) {
        level_->playSound("fly");
        setState(FallFront);
        stepForward(false, false);
    }
}

}  // namespace pollimo::sprites
