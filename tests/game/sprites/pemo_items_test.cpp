// The hero's item actions on tiny grids: teleport, bubble suit, ghost trap,
// brick switching and recoil.
#include <gtest/gtest.h>

#include "game/sprites/item_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "tests/game/sprites/play_fixture.h"

namespace pollimo::sprites {
namespace {

namespace act = input::action;
using P = PemoSprite;

// Adds five ghost sprites to the play fixture. The fixture owns them and the level double sees
// them through plain pointers, so they have to live as long as frames are played.
class PemoItemsTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        for (s32 n = 0; n < 5; ++n) {
            ghosts[n] = std::make_unique<Sprite>();
            services->ghosts[n] = ghosts[n].get();
        }
    }
    void TearDown() override {
        // Released before the base fixture takes down its own part, in the reverse order of SetUp.
        for (auto& g : ghosts) {
            g.reset();
        }
        PlayFixture::TearDown();
    }
    // Call after makeHero, whose animation set the ghosts share, and before the hero enters
    // TeleportEnable, so that the ghosts have animations to show.
    void attachGhostSet() {
        for (auto& g : ghosts) {
            g->setAnimationSet(hero->getAnimationSet());
        }
    }
    // The pressed bits last for all n frames, so a single press needs n = 1. They are cleared
    // afterwards, but the held bits stay until the next call.
    void play(s32 n, input::ActionBits held, input::ActionBits pressed = 0) {
        services->hold(held);
        services->pressed = pressed;
        frames(n);
        services->pressed = 0;
    }
    std::unique_ptr<Sprite> ghosts[5];
};

// The floor is row 4, so a hero at cell row 2 stands on it with y 64.
const std::vector<std::string> room = {
    "..........",
    "..........",
    "..........",
    "..........",
    "##########",
};

TEST_F(PemoItemsTest, TeleportsToTheChosenOpenTargetAndTakesOneUse) {
    grid(room);
    ItemSprite teleport(Teleport, 2, 0, ItemSprite::Usable, services.get());
    services->buttons[Teleport] = &teleport;
    services->selectedItem = Teleport;
    makeHero(1, 2, P::StandFront);
    attachGhostSet();
    hero->setState(P::TeleportEnable);
    play(20, 0);
    EXPECT_EQ(hero->getState(), P::TeleportLookFront);
    // Up reaches past the top of the level: its ghost shows the refusal.
    EXPECT_EQ(ghosts[1]->getAnimationName(), "pemo_teleportghost_nocando");
    EXPECT_EQ(ghosts[2]->getAnimationName(), "pemo_teleportghost");
    EXPECT_TRUE(ghosts[2]->isVisible());
    // A jump covers 128 pixels: from x 32 the target on the right is 160. Looking there only
    // chooses it; the use press in the next call confirms.
    play(1, act::right);
    EXPECT_EQ(hero->getState(), P::TeleportLookRight);
    EXPECT_EQ(ghosts[0]->getX(), 160);
    play(1, act::right, act::use);
    EXPECT_EQ(hero->getState(), P::TeleportBeamOut);
    // With no input left, these frames play the beam out and in again. The move, the use taken
    // from the button and the hiding of the ghosts are all checked after that.
    play(60, 0);
    EXPECT_EQ(hero->getX(), 160);
    EXPECT_EQ(hero->getY(), 64);
    EXPECT_EQ(teleport.getUsesLeft(), 1);
    for (auto& g : ghosts) {
        EXPECT_FALSE(g->isVisible());
    }
}

TEST_F(PemoItemsTest, ConfirmingABlockedTargetDoesNothingAndUnlimitedUsesStay) {
    // From x 128 the right target is 256, column 8, where the block stands, and the left one is 0,
    // which is open. The refused press must leave the hero looking right, ready to choose again.
    grid({"..........", "..........", "........##", "........##", "##########"});
    ItemSprite teleport(Teleport, ItemSprite::unlimited, 0, ItemSprite::Usable, services.get());
    services->buttons[Teleport] = &teleport;
    services->selectedItem = Teleport;
    makeHero(4, 2, P::StandFront);
    attachGhostSet();
    hero->setState(P::TeleportEnable);
    play(20, 0);
    play(1, act::right);
    play(1, act::right, act::use);
    EXPECT_EQ(hero->getState(), P::TeleportLookRight);
    EXPECT_EQ(hero->getAnimationName(), "pemo_teleportnocando");
    play(1, act::left);
    play(1, act::left, act::use);
    play(60, 0);
    EXPECT_EQ(hero->getX(), 0);
    EXPECT_EQ(teleport.getUsesLeft(), ItemSprite::unlimited);
}

TEST_F(PemoItemsTest, TeleportTargetsMustLieWhollyInsideTheLevel) {
    grid({"........", "........", "........", "########"});
    makeHero(3, 1, P::StandFront);
    EXPECT_FALSE(hero->canTeleportTo(1));  // its right column would be outside
    EXPECT_FALSE(hero->canTeleportTo(2));  // x - 128 < 0
    // From x 64 the right target is 192, columns 6 and 7, the last two of the level.
    hero->setPosition(64, 32);
    EXPECT_TRUE(hero->canTeleportTo(1));
    EXPECT_FALSE(hero->canTeleportTo(8));  // into the floor and below
    // 9 is the solid byte 1 with 8 added, so comparing the cell with exactly 1 would wrongly take
    // it as open.
    level->getAttributes()->set(6, 1, 9);  // solid with a trap set is still solid
    EXPECT_FALSE(hero->canTeleportTo(1));
}

TEST_F(PemoItemsTest, BeamingInOverLavaKillsWithTheCastleUnlock) {
    services->world = 2;
    // The target, 64 + 128 = 192, puts the hero's lower row on the lava in columns 6 and 7. Lava
    // is not solid and so does not refuse the jump: the use is taken and the hero dies on arrival.
    grid({"..........", "..........", "......^^..", "##########"});
    ItemSprite teleport(Teleport, 2, 0, ItemSprite::Usable, services.get());
    services->buttons[Teleport] = &teleport;
    services->selectedItem = Teleport;
    makeHero(2, 1, P::StandFront);
    attachGhostSet();
    hero->setState(P::TeleportEnable);
    play(20, 0);
    play(1, act::right);
    play(1, act::right, act::use);
    play(60, 0);
    EXPECT_EQ(hero->getX(), 192);
    EXPECT_EQ(hero->getState(), P::DeadAir);
    EXPECT_TRUE(services->logged("unlock 18"));
    EXPECT_EQ(teleport.getUsesLeft(), 1);
}

TEST_F(PemoItemsTest, TheBubbleFloatsIntoLaddersButNotOntoEggs) {
    grid({"..........", "..HH......", "..........", "..........", "......ee..", "##########"});
    ItemSprite bubble(Bubble, 3, 0, ItemSprite::Usable, services.get());
    services->buttons[Bubble] = &bubble;
    makeHero(2, 2, P::BubbleEnable);
    play(20, 0);
    EXPECT_EQ(hero->getState(), P::BubbleIdle);
    play(1, act::up);
    EXPECT_EQ(hero->getState(), P::BubbleUp);
    // One press floats the hero a whole cell, from y 64 to 32, and costs one use, 3 to 2. The
    // direction need not stay held.
    play(12, 0);
    EXPECT_EQ(hero->getY(), 32);
    EXPECT_EQ(hero->getState(), P::BubbleIdle);
    EXPECT_EQ(bubble.getUsesLeft(), 2);
    hero->setPosition(192, 64);  // eggs under the feet
    play(1, act::down);
    EXPECT_EQ(hero->getState(), P::BubbleIdle);
    // A refused move costs nothing.
    EXPECT_EQ(bubble.getUsesLeft(), 2);
    play(1, 0, act::cancel);
    EXPECT_EQ(hero->getState(), P::BubbleDisable);
    // The suit is off, so the hero drops through the egg cells in row 4 to the floor in row 5: 160
    // - 64 = 96.
    play(40, 0);
    EXPECT_EQ(hero->getY(), 96);  // eggs are no floor
    EXPECT_EQ(hero->getState(), P::StandFront);
}

// The trap goes into the two rows under the hero: open or solid cells only,
// no block on them, and none of the object tiles that cannot hold one.
TEST_F(PemoItemsTest, AGhostTrapFitsOnlyOpenOrSolidCellsWithoutBlocksOrBannedTiles) {
    struct Row {
        const char* name;
        char under;      // the cell under the hero's left foot
        u8 tile;         // its object tile
        bool blocked;    // a block stands there
        bool layer;      // the level has its object layer
        bool expected;
    } rows[] = {
        {"solid floor", '#', 0, false, true, true},
        {"open cell", '.', 0, false, true, true},
        {"other object tile", '#', 24, false, true, true},
        {"ladder", 'H', 0, false, true, false},
        {"hazard", '^', 0, false, true, false},
        {"trap already set", 't', 0, false, true, false},
        {"block on it", '#', 0, true, true, false},
        {"bridge piece", '#', 1, false, true, false},
        {"banned tile 26", '#', 26, false, true, false},
        {"banned tile 60", '#', 60, false, true, false},
        {"no object layer", '#', 0, false, false, false},
    };
    for (const Row& r : rows) {
        // The hero covers rows 0 and 1, so the trap would go into rows 2 and 3 of columns 1 and 2.
        // Only the cell at column 1, row 2 changes between cases; the other three are solid.
        grid({"......", "......", std::string(".") + r.under + "#...", "######"});
        // Dropped first, or the row without an object layer would still find the one from the row
        // before.
        services->objectLayer.reset();
        if (r.layer) {
            services->objectLayer =
                std::make_unique<levels::TileLayerData>("objects", 6, 4, nullptr);
            services->objectLayer->set(1, 2, r.tile);
        }
        services->blockingCells.clear();
        if (r.blocked) {
            services->blockingCells = {{1, 2}};
        }
        makeHero(1, 0, P::StandFront);
        EXPECT_EQ(hero->canPlaceGhostTrap(), r.expected) << r.name;
    }
    // The second row under the hero must lie inside the level.
    grid({"......", "......", "######"});
    // The layer is present and nothing blocks, so the refusal can only come from row 3, which this
    // level does not have.
    services->objectLayer = std::make_unique<levels::TileLayerData>("objects", 6, 3, nullptr);
    services->blockingCells.clear();
    makeHero(1, 0, P::StandFront);
    EXPECT_FALSE(hero->canPlaceGhostTrap());
}

TEST_F(PemoItemsTest, AGhostTrapArmsTheFourCellsUnderTheHero) {
    grid(room);
    // Entering the state directly skips the canPlaceGhostTrap test, which would refuse here.
    makeHero(2, 2, P::GhostTrap);
    EXPECT_FALSE(hero->canPlaceGhostTrap());  // the level has no object layer
    play(40, 0);
    // The logged pairs give y before x. The hero at 64, 64 has its feet at y 128, so the cells are
    // y 128 and 160 at x 64 and 96.
    for (const char* cell : {"armGhostTrap 128,64", "armGhostTrap 160,64", "armGhostTrap 128,96",
                             "armGhostTrap 160,96"}) {
        EXPECT_TRUE(services->logged(cell)) << cell;
    }
    EXPECT_EQ(hero->getState(), P::StandFront);
}

TEST_F(PemoItemsTest, BrickSwitchAndRecoilEndAsTheirAnimationsFace) {
    grid(room);
    makeHero(2, 2, P::SwitchBrickLeftRight);
    play(30, 0);
    EXPECT_EQ(hero->getState(), P::StandRight);
    EXPECT_EQ(hero->getReturnSide(), P::RightSide);
    hero->setState(P::RecoilLeft);
    // With left held, the end of the recoil leads into walking rather than standing.
    play(12, act::left);
    EXPECT_EQ(hero->getState(), P::WalkLeft);
}

}  // namespace
}  // namespace pollimo::sprites
