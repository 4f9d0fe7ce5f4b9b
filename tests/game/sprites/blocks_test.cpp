// Switch bricks, crates and bridge builders on tiny grids: the cells they make
// solid, what the cells hold again when they leave, and when they may land.
#include <gtest/gtest.h>

#include "game/sprites/bridge_builder.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/switch_brick.h"
#include "tests/game/sprites/play_fixture.h"

namespace pollimo::sprites {
namespace {

using P = PemoSprite;

// A cell is 32 pixels wide and high, and bricks and crates cover two by two of them. In the cell
// values checked below, 0 is free, 1 is solid and 2 is what an H in the grid holds.
class BlocksTest : public test::PlayFixture {};

TEST_F(BlocksTest, ABrickSwitchedAcrossTheHeroGivesItsOldCellsBackAtTheStart) {
    grid({".H........", ".H........", "##########"});
    SwitchBrick& brick = makeBrick(1, 0);
    EXPECT_EQ(at(1, 0), 1);
    EXPECT_EQ(at(1, 1), 1);
    makeHero(2, 0, P::StandRight);
    EXPECT_FALSE(brick.tryMoveLeft(64, 0));  // it is on the hero's left
    ASSERT_TRUE(brick.tryMoveRight(64, 0));
    // The brick stood on H cells, which read 1 while it was solid. They get their 2 back as soon
    // as the move is granted, not when it ends.
    EXPECT_EQ(at(1, 0), 2);
    EXPECT_EQ(at(1, 1), 2);
    EXPECT_EQ(brick.getState(), SwitchBrick::MovingRight);
    frames(30);
    // A switch carries the brick 96 pixels, three cells: from 32 to 128, which is column 4, and
    // later back to 32.
    EXPECT_EQ(brick.getX(), 128);
    EXPECT_EQ(brick.getState(), SwitchBrick::Solid);
    EXPECT_EQ(at(4, 0), 1);
    EXPECT_EQ(at(4, 1), 1);
    EXPECT_TRUE(services->logged("dropUnsupported"));
    // And back the other way, with the animation that moves left.
    ASSERT_TRUE(brick.tryMoveLeft(64, 0));
    EXPECT_EQ(brick.getState(), SwitchBrick::MovingLeft);
    // Column 4 was empty before the brick came, so it goes back to 0 rather than to 2.
    EXPECT_EQ(at(4, 0), 0);
    frames(30);
    EXPECT_EQ(brick.getX(), 32);
    EXPECT_EQ(at(1, 0), 1);
}

// However the level names the move it starts after a granted switch, the brick
// plays the animation that goes the way it was granted.
TEST_F(BlocksTest, AGrantedBrickMoveKeepsTheAnimationThatGoesItsWay) {
    grid({"..........", "..........", "##########"});
    SwitchBrick& brick = makeBrick(4, 0);
    makeHero(2, 0, P::StandLeft);
    ASSERT_TRUE(brick.tryMoveLeft(64, 0));
    // The state and animation asked for here go right although the move was granted to the left.
    // The brick has to keep its own, or it would end up on the wrong side.
    brick.playAnimation(SwitchBrick::MovingRight, "switchbrick_leftright", 0, false);
    EXPECT_EQ(brick.getState(), SwitchBrick::MovingLeft);
    EXPECT_EQ(brick.getAnimationName(), "switchbrick_rightleft");
    frames(30);
    EXPECT_EQ(brick.getX(), 32);
    EXPECT_EQ(brick.getState(), SwitchBrick::Solid);
    EXPECT_EQ(at(1, 0), 1);
    EXPECT_EQ(at(1, 1), 1);
    EXPECT_EQ(at(4, 0), 0);
}

TEST_F(BlocksTest, ABrickIsNotSwitchedPastTheLevelsEdge) {
    // The brick fills columns 0 and 1 of a level three wide. Three cells further right it would
    // need columns 3 and 4, which do not exist.
    grid({"...", "...", "###"});
    SwitchBrick& brick = makeBrick(0, 0);
    EXPECT_FALSE(brick.tryMoveRight(32, 0));
    EXPECT_EQ(brick.getState(), SwitchBrick::Solid);
    EXPECT_EQ(at(0, 0), 1);
}

TEST_F(BlocksTest, ABrickDoesNotSwitchIntoHazardsEggsOrWalls) {
    // The obstacle is in column 4, where a brick from column 1 would land. Each grid has a
    // different one, and in each case the brick must stay solid where it is.
    for (const char* far : {"....^.....", "....e.....", "....#....."}) {
        grid({far, "..........", "##########"});
        // Both lists are emptied so that the brick of the previous grid takes no part in the next
        // one.
        bricks.clear();
        services->bricks.clear();
        SwitchBrick& brick = makeBrick(1, 0);
        EXPECT_FALSE(brick.tryMoveRight(64, 0)) << far;
        EXPECT_EQ(at(1, 0), 1) << far;
    }
}

TEST_F(BlocksTest, ALandingBrickWaitsWhileTheHeroStandsInIt) {
    grid({"..........", "..........", "##########"});
    SwitchBrick& brick = makeBrick(2, 0);
    // Takes the brick out of the grid first, as if it were in flight, so that the landing below
    // has free cells to close.
    brick.restoreCells();
    makeHero(2, 0, P::StandFront);
    brick.setState(SwitchBrick::Landing);
    // Far more frames than a crate's limit of 90: a brick goes on waiting for as long as the hero
    // is in its place.
    frames(200);
    EXPECT_EQ(brick.getState(), SwitchBrick::Landing);
    EXPECT_EQ(at(2, 0), 0);
    // Column 4 is just clear of the brick's columns 2 and 3, so a single update is enough to close
    // it.
    hero->setPosition(128, 0);
    frames(1);
    EXPECT_EQ(brick.getState(), SwitchBrick::Solid);
    EXPECT_EQ(at(2, 0), 1);
}

TEST_F(BlocksTest, ABrickWhoseSupportGoesFallsToTheNextRowAndOutOfTheLevel) {
    // Only column 2 has ground, so a single cell under one half of the brick is enough to hold it.
    grid({"..........", "..........", "..#.......", "..........", "..#......."});
    makeBrick(2, 0);
    level->getAttributes()->set(2, 2, 0);
    services->dropUnsupported();
    // The cells are given back by the call itself, before the brick has moved a pixel.
    EXPECT_EQ(at(2, 0), 0);
    frames(20);
    // It falls two rows, from y 0 to 64, and rests on the block in row 4 while filling rows 2 and
    // 3.
    EXPECT_EQ(bricks[0]->getY(), 64);
    EXPECT_EQ(bricks[0]->getState(), SwitchBrick::Solid);
    EXPECT_EQ(at(2, 2), 1);
    EXPECT_EQ(at(2, 3), 1);
    level->getAttributes()->set(2, 4, 0);
    services->dropUnsupported();
    frames(40);
    for (auto& b : bricks) {
        // With the last support gone it leaves the level, and update answers true to say that the
        // brick is done with.
        EXPECT_TRUE(b->update());  // gone below the level
    }
}

TEST_F(BlocksTest, TheHeroBuildsACrateThatFallsLandsAndIsTakenOver) {
    grid({"..........", "..........", "..........", "##########"});
    CrateSprite& crate = makeTemplateCrate();
    makeHero(1, 0, P::CreateCrateRight);
    EXPECT_TRUE(services->logged("onCrateBuilt 0,96"));
    frames(80);
    EXPECT_EQ(hero->getState(), P::StandRight);
    // The template only plays the building and the fall. Once it has landed, a separate crate in
    // the services' list holds the place and the template is free for the next one.
    EXPECT_EQ(crate.getState(), CrateSprite::Inactive);
    ASSERT_EQ(services->crates.size(), 1u);
    const CrateSprite& built = *services->crates[0];
    EXPECT_EQ(built.getState(), CrateSprite::Solid);
    EXPECT_EQ(built.getX(), 96);
    // The floor is row 3, at y 96, and a crate is 64 high, so it comes to rest one row below where
    // it was built.
    EXPECT_EQ(built.getY(), 32);
    for (const auto& [cx, cy] : {std::pair{3, 1}, {4, 1}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(at(cx, cy), 1) << cx << "," << cy;
    }
    EXPECT_TRUE(services->logged("sound crate-fall"));
}

// A monster holds a landing crate back for 90 updates at most, then the crate
// closes round it. Round the hero it never closes: it leaves the crate creator
// all the same and waits in the level until he has stepped out.
TEST_F(BlocksTest, ALandingCrateWaitsAtMostItsTimeAndNeverClosesRoundTheHero) {
    for (const bool heroInside : {false, true}) {
        SCOPED_TRACE(heroInside ? "hero" : "monster");
        grid({"..........", "..........", "##########"});
        monsters.clear();
        services->monsters.clear();
        services->crates.clear();
        CrateSprite& crate = makeTemplateCrate();
        if (heroInside) {
            makeHero(3, 0, P::StandFront);
        } else {
            makeMonster(3, 0, MonsterSprite::LevelComplete);
        }
        services->onCrateBuilt(96, 0);
        s32 landing = 0;
        // Counts the updates that start in the landing state. The bound of 400 ends the loop if
        // the crate creator never lets go.
        for (s32 i = 0; i < 400 && crate.getState() != CrateSprite::Inactive; ++i) {
            landing += crate.getState() == CrateSprite::Landing;
            frame();
        }
        // The limit holds in both cases; what differs is whether the crate handed over is already
        // solid or still landing.
        EXPECT_EQ(landing, CrateSprite::settleLimit);
        ASSERT_EQ(services->crates.size(), 1u);
        CrateSprite& built = *services->crates[0];
        if (!heroInside) {
            EXPECT_EQ(built.getState(), CrateSprite::Solid);
            EXPECT_EQ(at(3, 0), 1);
            continue;
        }
        frames(300);
        EXPECT_EQ(built.getState(), CrateSprite::Landing);
        EXPECT_EQ(at(3, 0), 0);
        // Puts the hero in column 8, well clear of the crate's columns 3 and 4; the next update
        // closes it and sets the waiting count back to 0.
        hero->setPosition(256, 0);
        frames(1);
        EXPECT_EQ(built.getState(), CrateSprite::Solid);
        EXPECT_EQ(at(3, 0), 1);
        EXPECT_EQ(built.getSettleTicks(), 0);
        // The services point to this hero, so their pointer is cleared along with it.
        hero.reset();
        services->hero = nullptr;
    }
}

TEST_F(BlocksTest, ACrateGivesBackWhatItsCellsHeldWhenItFalls) {
    grid({"...HH.....", "...HH.....", "...##.....", "..........", "##########"});
    makeTemplateCrate();
    services->onCrateBuilt(96, 0);
    frames(40);
    ASSERT_EQ(services->crates.size(), 1u);
    EXPECT_EQ(at(3, 0), 1);
    level->getAttributes()->set(3, 2, 0);
    level->getAttributes()->set(4, 2, 0);
    services->dropUnsupported();
    // The H cells under the crate come back with the drop, and then the crate falls from y 0 to
    // 64, onto the floor in row 4.
    EXPECT_EQ(at(3, 0), 2);
    EXPECT_EQ(at(4, 1), 2);
    frames(40);
    EXPECT_EQ(services->crates[0]->getY(), 64);
    EXPECT_EQ(at(3, 3), 1);
}

TEST_F(BlocksTest, ABridgeBuilderPutsThePieceInAndGoes) {
    grid({"....", "....", "...."});
    BridgeBuilder builder(services.get());
    builder.setPosition(32, 64);
    s32 n = 0;
    // update answers true when the builder is done. The limit keeps a builder that never finishes
    // from hanging the test, and the check for more than 1 shows that it takes its time.
    while (!builder.update() && n < 100) {
        ++n;
    }
    EXPECT_GT(n, 1);
    EXPECT_LT(n, 100);
    EXPECT_TRUE(services->logged("spawn bridgebuilder"));
    EXPECT_TRUE(services->logged("placeBridgeTile"));
    EXPECT_TRUE(services->logged("markTileLayersDirty"));
}

}  // namespace
}  // namespace pollimo::sprites
