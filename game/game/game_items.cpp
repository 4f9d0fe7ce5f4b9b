// The item bar's input and the rules of each item, and the per-frame step of
// the water, the bubble charges and the cutscene triggers.
#include <algorithm>
#include <cstdlib>

#include "engine/particles/particle_effect.h"
#include "engine/particles/particle_effect_manager.h"
#include "game/achievements/achievements.h"
#include "game/game/game.h"
#include "game/game/path_grid.h"
#include "game/gamelayers/tile_layer.h"
#include "game/input/input_controller.h"
#include "game/levels/pemo_level.h"
#include "game/levels/tile_layer_data.h"
#include "game/main/flow_controller.h"
#include "game/paths/paths.h"
#include "game/sprites/bridge_builder.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/item_type.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/switch_brick.h"

namespace pollimo::game {

namespace {

using Hero = sprites::PemoSprite;
using kx::engine::particles::ParticleEffect;
using kx::engine::particles::ParticleEffectManager;
using Button = input::Button;
// The class, not the item type of the same name.
using BridgePiece = class sprites::BridgeBuilder;

// Indexed by world minus one, so the order is the rule: world 1 has the EggFreezeGun, world 3 the
// Sucker. The third item key in updateItemBar relies on world 3 holding the Sucker.
constexpr s32 worldItems[] = {sprites::EggFreezeGun, sprites::GhostTrap, sprites::Sucker,
                              sprites::BubbleFreezeGun};

// A world outside 1 to 4 takes the first entry, which keeps the index inside the array: world 3
// reads index 2, world 0 or 5 reads index 0.
s32 worldItem(s32 world) {
    return world >= 1 && world <= 4 ? worldItems[world - 1] : worldItems[0];
}

bool among(s32 v, std::initializer_list<s32> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// Standing and walking alone count as facing a side. In a turn, a landing or a recoil both this
// and facingRight are false, and the items that ask them refuse.
bool facingLeft(s32 s) {
    return s == Hero::StandLeft || s == Hero::WalkLeft;
}
bool facingRight(s32 s) {
    return s == Hero::StandRight || s == Hero::WalkRight;
}

}  // namespace

// Settles the selection and the button state for the frame. useSelectedItem reads the result from
// useButton_, so it has to run after this to act on the same frame's input.
void Game::updateItemBar() {
    // Set ahead of the early return, so that an empty bar still leaves this frame's state and not
    // an old one.
    useButton_ = button(s32(Button::use));
    if (itemsPresent_ < 1 || items_.empty()) {
        return;
    }
    const s32 hs = heroState();
    // While barred the selection stays where it is, whether the steps, the item keys or the
    // pointer ask for a change. A bar with one item present counts too.
    const bool barred = hs == Hero::DeadAir || hs == Hero::LevelComplete ||
                        hs == Hero::CreateCrateLeft || hs == Hero::CreateCrateRight ||
                        (hs >= Hero::TeleportEnable && hs <= Hero::BubbleDown) ||
                        hs == Hero::Dizzy || itemsPresent_ == 1;
    const s32 before = selectedIndex_;
    const s32 n = items_.size();
    // Looks up to n places away for the next usable item. The last place tried is the current one,
    // so the selection stays put when no other item is usable.
    auto step = [&](s32 dir) {
        for (s32 k = 1; k <= n; ++k) {
            // The remainder of a negative number is negative, hence the second round: with n = 5,
            // index 0 and dir -1, -1 becomes 4, the last item.
            const s32 i = ((selectedIndex_ + dir * k) % n + n) % n;
            if (items_.at(i)->getStatus() == sprites::ItemSprite::Usable) {
                selectedIndex_ = i;
                return;
            }
        }
    };
    if (!barred) {
        if (button(s32(Button::next)).pressed) {
            step(1);
        } else if (button(s32(Button::previous)).pressed) {
            step(-1);
        }
    }
    // The item keys stand for the bar's types in its order and act as use on
    // their item.
    const s32 keyTypes[6] = {sprites::BridgeBuilder,    sprites::Teleport,
                             worldItem(levelId_.world), sprites::BrickSwitch,
                             sprites::CrateCreator,     sprites::Bubble};
    kx::input::ButtonState use = button(s32(Button::use));
    bool keyUsed = false;
    for (s32 k = 0; k < 6; ++k) {
        const kx::input::ButtonState& key = button(s32(Button::item1) + k);
        // A key that was just released goes on as well, so its release reaches useButton_ like
        // that of the use button.
        if (!key.down && !key.released) {
            continue;
        }
        // An accepted key replaces use, so a held key limits the keys after it just as the use
        // button does. What still passes belongs to an action under way: the teleport key during a
        // teleport, the bubble key in the bubble, and world 3's item key while sucking.
        const bool limited = barred || use.down;
        if (limited) {
            const bool allowed =
                (k == 1 && hs >= Hero::TeleportEnable && hs <= Hero::TeleportBeamIn) ||
                (k == 5 && hero_->isInBubble()) ||
                (k == 2 && levelId_.world == 3 && (hs == Hero::SuckLeft || hs == Hero::SuckRight));
            if (!allowed) {
                continue;
            }
        }
        for (s32 i = 0; i < n; ++i) {
            sprites::ItemSprite* item = items_.at(i);
            if (item->getType() == keyTypes[k] &&
                item->getStatus() == sprites::ItemSprite::Usable) {
                // A key let through while barred leaves the selection alone and only supplies the
                // button state.
                if (!barred) {
                    selectedIndex_ = i;
                }
                // The whole state is copied, so pressed, down and released all come from the same
                // button.
                use = key;
                keyUsed = true;
            }
        }
    }
    const input::PointerState& p = flow_.inputController.getPointer();
    // An item key goes before the pointer. When one was used, the hover marks are left as they are
    // for this frame.
    if (!keyUsed && p.shown) {
        for (s32 i = 0; i < n; ++i) {
            sprites::ItemSprite* item = items_.at(i);
            const bool over =
                item->getStatus() == sprites::ItemSprite::Usable && item->containsPoint(p.x, p.y);
            // Also called with false, which clears the mark once the pointer leaves or the item
            // stops being usable.
            item->setHovered(over);
            // Selecting takes the press itself, while holding or releasing over an item is enough
            // to stand for use. A pointer dragged onto an item while held thus gives down without
            // pressed.
            if (over && button(s32(Button::select)).pressed && !barred) {
                selectedIndex_ = i;
            }
            if (over &&
                (button(s32(Button::select)).down || button(s32(Button::select)).released)) {
                use = button(s32(Button::select));
                keyUsed = true;
            }
        }
    }
    useButton_ = use;
    // Compared with the index at the start, so the switch sound plays at most once a frame and not
    // when the current item is chosen again.
    if (selectedIndex_ != before) {
        applySelectedItem();
        playSound("item-switch");
        if (selected_) {
            iconPress(*selected_);
        }
    }
    if (use.pressed && selected_ && selected_->getStatus() == sprites::ItemSprite::Usable) {
        if (hero_->isInBubble() && selected_->getType() != sprites::Bubble) {
            selected_->showNotUsable();
        } else {
            // A use takes the place of the path; the bubble's own ends the float.
            if (pathGrid_) {
                pathGrid_->reset();
            }
            if (hero_->isInBubble()) {
                hero_->requestBubbleEnd();
            }
        }
    } else if (!use.down && button(s32(Button::cancel)).pressed && hero_->isInBubble()) {
        // Cancel ends the float only while use is not held; a held use goes first.
        hero_->requestBubbleEnd();
    }
}

void Game::iconPress(sprites::ItemSprite& button) {
    const kx::math::Rect<kx::math::Point2> r = button.screenRect();
    spawnEffectAtPoint("icon_press", r.position.x + r.width / 2, r.position.y + r.height / 2);
}

// Sorts out the cases in a fixed order: no item, hero or item not able to act, no uses left, the
// held Sucker, and last the items that act on the press alone.
void Game::useSelectedItem() {
    sprites::ItemSprite* item = selected_;
    if (!item) {
        return;
    }
    const kx::input::ButtonState use = useButton_;
    // Done before the returns below, so that letting go of the button also clears the pressed
    // look.
    item->setPressed(use.down);
    if (heroState() == Hero::DeadAir || heroState() == Hero::LevelComplete ||
        item->getStatus() != sprites::ItemSprite::Usable || !use.down) {
        return;
    }
    if (use.pressed) {
        hero_->clearIdleCounter();
    }
    // Refused on the press only, or a held button would start the refusal again each frame. The
    // Sucker needs a count above zero too, although useSucker takes no use off it.
    if (item->getUsesLeft() <= 0) {
        if (use.pressed) {
            item->showNotUsable();
        }
        return;
    }
    // Stands before the test for a fresh press because the Sucker is worked on every held frame.
    if (item->getType() == sprites::Sucker) {
        useSucker(*item);
        return;
    }
    if (!use.pressed) {
        return;
    }
    // Both requests are emptied before the new item makes its own. Otherwise a crate state still
    // waiting for its whole cell could follow after another item was used.
    hero_->setPendingState(-1);
    hero_->requestStateAtTile(-1);
    switch (item->getType()) {
        case sprites::Bubble: useBubble(*item); break;
        case sprites::CrateCreator: useCrateCreator(*item); break;
        case sprites::BrickSwitch: useBrickSwitch(*item); break;
        case sprites::BridgeBuilder: useBridgeBuilder(*item); break;
        case sprites::Teleport: useTeleport(*item); break;
        case sprites::BubbleFreezeGun:
        case sprites::EggFreezeGun: useGun(*item); break;
        case sprites::GhostTrap: useGhostTrap(*item); break;
        default: break;
    }
}

// Takes no use here. A press inside the bubble passes without refusal, since updateItemBar has
// already asked for the float to end on that press.
void Game::useBubble(sprites::ItemSprite& button) {
    const s32 hs = heroState();
    if (hs >= Hero::StandLeft && hs <= Hero::WalkRight) {
        hero_->setPendingState(Hero::BubbleEnable);
        iconPress(button);
    } else if (!hero_->isInBubble()) {
        button.showNotUsable();
    }
}

bool Game::cellFree(s32 column, s32 row) const {
    // The grid's bounds are tested before the cell is read. Only the low two bits make a cell
    // occupied: 1, which buildBridge writes, blocks, while 4 does not.
    const levels::AttributeLayer* grid = getAttributeGrid();
    // Outside the level nothing may be built: the edge counts as occupied.
    return grid && grid->contains(column, row) && (grid->get(column, row) & 3) == 0 &&
           !const_cast<Game*>(this)->isBlockingSpriteAt(column, row);
}

// Snaps the hero's x outwards in his direction, then goes 64 further. With 32-pixel cells and hx =
// 100, left gives 96 and then 32, right gives 128 and then 192. crateX is written only on success.
bool Game::canPlaceCrate(bool left, s32& crateX) {
    const s32 hx = hero_->getX(), hy = hero_->getY();
    const s32 column =
        left ? hx / cellPixels * cellPixels : (hx + cellPixels - 1) / cellPixels * cellPixels;
    const s32 x = left ? column - 64 : column + 64;
    const s32 cx = x / cellPixels, cy = hy / cellPixels;
    // All four cells of the two by two crate must be free. The left edge is tested here, the other
    // edges by cellFree.
    if (x >= 0 && cellFree(cx, cy) && cellFree(cx + 1, cy) && cellFree(cx, cy + 1) &&
        cellFree(cx + 1, cy + 1)) {
        crateX = x;
        return true;
    }
    showRefusalGrid(hy, x, 2, 2);
    return false;
}

void Game::useCrateCreator(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    // There is one crate under construction for the whole game, so the next has to wait until it
    // is inactive again.
    if (crateUnderConstruction_->getState() != sprites::CrateSprite::Inactive) {
        button.showNotUsable();
        return;
    }
    const s32 hs = heroState();
    if (facingLeft(hs) || facingRight(hs)) {
        const bool left = facingLeft(hs);
        s32 x = 0;
        if (canPlaceCrate(left, x)) {
            // Asked for at the next whole cell: a standing hero takes only a
            // ready pending state for the crate.
            hero_->requestStateAtTile(left ? Hero::CreateCrateLeft : Hero::CreateCrateRight);
            // The use is taken with the request, before the hero has reached the cell where the
            // crate state starts.
            button.useOne();
            iconPress(button);
        } else {
            button.showNotUsable();
        }
        return;
    }
    showRefusalGrid(hero_->getY() + 16, hero_->getX() + 16, 2, 2);
    button.showNotUsable();
}

// Asks the bricks in turn and moves the first one that can go; the return keeps a single press
// from moving a second brick or taking a second use.
void Game::useBrickSwitch(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    const s32 hs = heroState();
    const s32 hx = hero_->getX(), hy = hero_->getY();
    if (facingLeft(hs) || facingRight(hs)) {
        const bool left = facingLeft(hs);
        for (const auto& brick : switchBricks_.sprites()) {
            if (left ? brick->tryMoveLeft(hx, hy) : brick->tryMoveRight(hx, hy)) {
                // The brick travels to the cells its test found free: from
                // behind the hero to in front of it.
                brick->playAnimation(
                    left ? sprites::SwitchBrick::MovingLeft : sprites::SwitchBrick::MovingRight,
                    left ? "switchbrick_rightleft" : "switchbrick_leftright", 0, false);
                hero_->snapToTile();
                // The hero's state names run opposite to the brick's: facing left pairs
                // SwitchBrickLeftRight with the brick's MovingLeft.
                hero_->setState(left ? Hero::SwitchBrickLeftRight : Hero::SwitchBrickRightLeft);
                button.useOne();
                iconPress(button);
                playSound("brick-switch");
                startRumble(7);
                return;
            }
        }
        showRefusalGrid(hy + 16, left ? hx - 16 : hx + 80, 1, 2);
    } else {
        showRefusalGrid(hy + 16, hx + 32, 1, 2);
    }
    button.showNotUsable();
}

void Game::useBridgeBuilder(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    const s32 hs = heroState();
    bool built = false;
    // Turns and landings count here, by the side they end on, so RightTurnLeft builds to the left.
    // This is wider than facingLeft.
    if (among(hs, {Hero::StandLeft, Hero::WalkLeft, Hero::FrontTurnLeft, Hero::BackTurnLeft,
                   Hero::RightTurnLeft, Hero::LandLeft})) {
        built = buildBridgeLeft();
    } else if (among(hs, {Hero::StandRight, Hero::WalkRight, Hero::FrontTurnRight,
                          Hero::BackTurnRight, Hero::LeftTurnRight, Hero::LandRight})) {
        built = buildBridgeRight();
    } else {
        showRefusalGrid(hero_->getY() + 80, hero_->getX() + 16, 2, 1);
    }
    if (built) {
        button.useOne();
        iconPress(button);
    } else {
        button.showNotUsable();
    }
}

// The three cells from d outwards (step +1 right, -1 left) in the row under
// the hero's feet: an occupied first cell moves the bridge one further out.
bool Game::buildBridgeAt(s32 row, s32 d, s32 step) {
    auto free = [&](s32 c) { return cellFree(c, row); };
    // Not simply the reverse of free: a cell outside the level is neither. At the edge both tests
    // on d fail and no bridge is built.
    auto occupied = [&](s32 c) {
        const levels::AttributeLayer* grid = getAttributeGrid();
        return grid && grid->contains(c, row) && !free(c);
    };
    // With d = 5 and step 1: if 5, 6 and 7 are free, the bridge takes 5 and 6; if 5 is occupied,
    // it takes 6 and 7; if 5 and 6 are both occupied, first stays -1 and the bridge is refused.
    s32 first = -1;
    if (occupied(d) && free(d + step) && free(d + 2 * step)) {
        first = d + step;
    } else if (free(d) && free(d + step)) {
        first = d;
    }
    if (first < 0) {
        // The grid is drawn rightwards from its left column, so going left from d = 5 it starts at
        // 3 and marks 3 and 4.
        const s32 a = std::min(d + step, d + 2 * step);
        showRefusalGrid(row * cellPixels, a * cellPixels, 2, 1);
        return false;
    }
    // buildBridge wants the left column of the pair: going left with first = 4 it gets 3.
    buildBridge(row, std::min(first, first + step));
    return true;
}

bool Game::buildBridgeRight() {
    // With 32-pixel cells a hero at x = 64 covers columns 2 and 3. Right starts at 112 / 32 = 3
    // and left at 80 / 32 = 2, the column under his foremost half.
    const s32 x = (hero_->getX() + 32 + 16) / cellPixels;
    const s32 row = (hero_->getY() + 64) / cellPixels;
    return buildBridgeAt(row, x, 1);
}

bool Game::buildBridgeLeft() {
    const s32 x = (hero_->getX() + 16) / cellPixels;
    const s32 row = (hero_->getY() + 64) / cellPixels;
    return buildBridgeAt(row, x, -1);
}

// Expects two cells already found free and does not test them again.
void Game::buildBridge(s32 row, s32 column) {
    const s32 x = column * cellPixels, y = row * cellPixels;
    // setAttribute takes y before x. The 1 makes both cells occupied for cellFree, so a second
    // bridge from the same spot starts one cell further out.
    setAttribute(y, x, 1);
    setAttribute(y, x + cellPixels, 1);
    playSound("bridge-builder");
    // Counted outside the loop: one bridge, not its two pieces.
    ++achievements::bridgesBuilt;
    startRumble(4);
    for (s32 i = 0; i < 2; ++i) {
        auto piece = std::make_unique<BridgePiece>(this);
        piece->setPosition(x + i * cellPixels, y);
        piece->setVisible(true);
        bridgeBuilders_.add(std::move(piece));
    }
}

// Only asks the hero for the teleport and takes no use here. A press during a running teleport is
// passed over without refusal, as the teleport key stays live then.
void Game::useTeleport(sprites::ItemSprite& button) {
    const s32 hs = heroState();
    if (hs == Hero::Idle || (hs >= Hero::StandLeft && hs <= Hero::WalkRight) ||
        (hs >= Hero::FrontTurnLeft && hs <= Hero::ClimbDown) ||
        (hs >= Hero::LandRight && hs <= Hero::LandFront) || hs == Hero::Dizzy) {
        scrollReturnTimer_ = 0;
        hero_->setPendingState(Hero::TeleportEnable);
        iconPress(button);
    } else if (!hero_->isTeleporting()) {
        button.showNotUsable();
    }
}

void Game::useGun(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    const s32 hs = heroState();
    // Both freeze guns and the Sucker share the one bullet sprite, so a gun is refused while it is
    // still active.
    if (bullet_->isActive() || !(facingLeft(hs) || facingRight(hs))) {
        button.showNotUsable();
        return;
    }
    const bool left = facingLeft(hs);
    bullet_->fire(left ? sprites::BulletSprite::Left : sprites::BulletSprite::Right, hero_->getX(),
                  hero_->getY());
    // Recoil is not a facing state, which also refuses a further shot until the hero stands or
    // walks again.
    hero_->setState(left ? Hero::RecoilLeft : Hero::RecoilRight);
    playSound("shot");
    startRumble(6);
    button.useOne();
    iconPress(button);
}

void Game::useGhostTrap(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    const s32 hs = heroState();
    // The hero's state is checked first, so canPlaceGhostTrap is asked only in the standing and
    // landing ranges.
    if (((hs >= Hero::StandLeft && hs <= Hero::StandFront) ||
         (hs >= Hero::LandRight && hs <= Hero::LandFront)) &&
        hero_->canPlaceGhostTrap()) {
        button.useOne();
        iconPress(button);
        // A hero turning to the front sets the trap once it faces it: the use
        // is taken now.
        hero_->setPendingState(Hero::GhostTrap);
        if (hs == Hero::StandLeft || hs == Hero::LandLeft) {
            hero_->setState(Hero::LeftTurnFront);
        } else if (hs == Hero::StandRight || hs == Hero::LandRight) {
            hero_->setState(Hero::RightTurnFront);
        } else if (hs == Hero::StandBack) {
            hero_->setState(Hero::BackTurnFront);
        } else {
            // No turn is needed on this branch, so the pending state set above is taken back and
            // the trap state is entered directly; left in place, it would ask for the trap a
            // second time.
            hero_->setPendingState(-1);
            hero_->setState(Hero::GhostTrap);
        }
        hero_->update();
        return;
    }
    showRefusalGrid(hero_->getY() + 80, hero_->getX() + 16, 2, 2);
    button.showNotUsable();
}

// Runs on every held frame. The first one, from standing, starts the pull; the later ones find the
// hero in a Suck state and return quietly below.
void Game::useSucker(sprites::ItemSprite& button) {
    scrollReturnTimer_ = 0;
    // Held use is no action bit: without this a long pull would count as
    // standing still, and the hero would turn to his idle as it ends.
    hero_->clearIdleCounter();
    const s32 hs = heroState();
    if ((hs == Hero::StandLeft || hs == Hero::StandRight) &&
        !(actionBits_ & input::action::directions)) {
        const bool left = hs == Hero::StandLeft;
        hero_->setState(left ? Hero::SuckLeft : Hero::SuckRight);
        // The bullet starts 6 pixels towards the facing side: from x = 100 at 94 or 106.
        bullet_->fire(left ? sprites::BulletSprite::Left : sprites::BulletSprite::Right,
                      hero_->getX() + (left ? -6 : 6), hero_->getY());
        iconPress(button);
        playSound("snail-sucker");
        return;
    }
    // Passing states and the pull itself are no reason to refuse: the button may stay held until
    // the hero stands and the pull can start.
    if (among(hs, {Hero::WalkLeft, Hero::WalkRight, Hero::SuckLeft, Hero::SuckRight}) ||
        (hs >= Hero::FrontTurnLeft && hs <= Hero::LeftTurnRight) ||
        (hs >= Hero::JumpDownLeft && hs <= Hero::LandLeft) ||
        (hs >= Hero::RecoilLeft && hs <= Hero::SwitchBrickRightLeft)) {
        return;
    }
    // With use held this line is reached again and again; the test keeps the refusal from
    // restarting while it is showing.
    if (button.getState() != sprites::ItemSprite::NotUsable) {
        button.showNotUsable();
    }
}

// Takes y before x, and columns before rows. At y = 96, x = 64 with 2 by 1 it marks x = 64 and x =
// 96 in the same row.
void Game::showRefusalGrid(s32 y, s32 x, s32 columns, s32 rows) {
    for (s32 c = 0; c < columns; ++c) {
        for (s32 r = 0; r < rows; ++r) {
            spawnRefusalEffect(y + 32 * r, x + 32 * c);
        }
    }
}

void Game::spawnRefusalEffect(s32 y, s32 x) {
    ParticleEffectManager* manager = ParticleEffectManager::instance;
    if (!manager) {
        return;
    }
    if (ParticleEffect* e =
            manager->createEffect(paths::getBasePath() + "fx/particles/effects/item_cantplace.xml",
                                  nullptr, 4.0f / 3.0f, ~0u)) {
        // Level rows grow downwards, so y changes its sign for the effect: 96 becomes -96.
        e->setPosition(float(x), -float(y), 0);
        e->setState(0);
    }
}

// One list of charges serves three cases, and amount changes its meaning with them: in a cutscene
// level 5, 10 and 15 choose a trigger, in world 4 it is the number of bubble uses to fill up to,
// and in the tunnel it is not read.
void Game::updateWaterAndBubbles() {
    const bool cutscene = isCutsceneLevel();
    const bool loveTunnel =
        levelId_.world == 1 && levelId_.kind == levels::Main && levelId_.number == 19;
    const bool world4 = levelId_.world == 4 && !items_.empty() && !hero_->isInBubble();
    if (!(cutscene || loveTunnel || world4) || heroState() == Hero::DeadAir ||
        heroState() == Hero::LevelComplete) {
        return;
    }
    sprites::ItemSprite* bubble = findItemButton(sprites::Bubble);
    // Only the refill needs the bubble item; the cutscene and the tunnel go on without it.
    if (!cutscene && !loveTunnel && !bubble) {
        return;
    }
    const s32 hx = hero_->getX(), hy = hero_->getY();
    for (BubbleCharge& c : bubbleCharges_) {
        // Overlap of the hero's box, 64 wide and 32 high from his top, with the 32 by 32 charge.
        // Touching edges do not count: for hx = 100 a charge at x = 163 is hit, at 164 not.
        if (!(c.x < hx + 64 && c.y < hy + 32 && hx < c.x + 32 && hy < c.y + 32)) {
            continue;
        }
        if (cutscene) {
            if (c.amount == 5) {
                // Returns at once, so no further charge is handled after the level was completed.
                completeLevel(false);
                return;
            }
            if (c.amount == 10) {
                // This changes amounts in the list being walked but adds and removes nothing, so
                // the loop can go on.
                floorCollapse();
            } else if (c.amount == 15) {
                setEffectStateByName("pemo_watersplash", 0);
                playSound("water-in");
                // A zero amount matches no trigger, so the splash comes once and not on each frame
                // the hero stands there.
                c.amount = 0;
            }
        } else if (loveTunnel) {
            // Stored once: the hero stands in the tunnel for many frames.
            if (!loveTunnelStored_) {
                loveTunnelStored_ = true;
                achievements::unlock(achievements::LoveTunnel, true);
            }
            return;
        } else if (bubble && bubble->getUsesLeft() < c.amount) {
            startRumble(11);
            // Fills up to the amount and does not add to it: 2 uses and a charge of 5 give 5,
            // while 6 uses stay 6. The charge remains, and the comparison above keeps it silent
            // until uses have been spent.
            bubble->setUsesLeft(c.amount);
            playSound("bubble-suit");
            // The amount is part of the effect's name, so a charge of 3 asks for bubble_fill_3.
            spawnEffectAtPoint("bubble_fill_" + std::to_string(c.amount), c.x + 16, c.y + 16);
        }
    }
}

// Removes the floor at every charge of amount 10, not just the one the hero touched: the
// attribute, the tile in each layer, and the charge itself.
void Game::floorCollapse() {
    for (BubbleCharge& c : bubbleCharges_) {
        if (c.amount != 10) {
            continue;
        }
        const s32 cx = c.x / cellPixels, cy = c.y / cellPixels;
        setAttribute(c.y, c.x, 0);
        for (s32 i = 0; level_ && i < level_->getTileLayerCount(); ++i) {
            if (levels::TileLayerData* layer = level_->getTileLayer(i)) {
                // Each layer is asked for its own bounds before it is written.
                if (layer->contains(cx, cy)) {
                    layer->set(cx, cy, 0);
                }
            }
        }
        c.amount = 0;
    }
    // Once, after the loop, when all the tiles have been cleared.
    rebuildTileLayers();
    setEffectStateByName("floor_collapse", 0);
    playSound("hit-monster");
}

// Only walking monsters join in; one in another state keeps what it is doing.
void Game::cheerMonsters() {
    for (const auto& m : monsters_.sprites()) {
        if (m->getState() != sprites::MonsterSprite::WalkLeft &&
            m->getState() != sprites::MonsterSprite::WalkRight) {
            continue;
        }
        const s32 dx = hero_->getX() - m->getX(), dy = hero_->getY() - m->getY();
        // dx is negative when the hero is to the left, which goes with facing 2. A monster at 500
        // with facing 2 and a hero at 300 gives -200 and cheers; a hero at 100 gives -400, beyond
        // the 320 limit. At dx = 0 neither side matches.
        const bool facesHero = (m->facing() == 2 && dx < 0) || (m->facing() == 1 && dx > 0);
        if (facesHero && std::abs(dx) <= 320 && std::abs(dy) <= 64) {
            m->playAnimation(sprites::MonsterSprite::LevelComplete, "monster_levelcomplete", 0,
                             false);
        }
    }
}

}  // namespace pollimo::game
