// Monsters, eggs and shots on tiny grids: each row plays a fixed number of
// frames and checks positions, states and the grid.
#include "game/sprites/monster_sprite.h"

#include <gtest/gtest.h>

#include "core/math/random.h"

#include "game/sprites/item_sprite.h"
#include "tests/game/sprites/play_fixture.h"

namespace pollimo::sprites {
namespace {

using M = MonsterSprite;
using P = PemoSprite;

// Adds nothing to PlayFixture; it gives these tests their suite name and is the base of the
// parameterized walk suite.
class MonsterTest : public test::PlayFixture {};

// One walk: the start is given in cells, the end in pixels at 32 to a cell. When removed is true
// there is no monster left to ask, so x, y and endState are not read.
struct WalkCase {
    const char* name;
    s32 world;
    std::vector<std::string> grid;
    s32 cx, cy, state;
    s32 frames;
    bool removed;
    s32 x, y, endState;
    std::vector<std::string> after = {};  // the grid left behind; empty: as it started
};

// A monster covers two cells by two, so standing on floor row 4 means y = (4 - 2) * 32 = 64. In
// the first case it starts at x 96, turns at 32 against the wall in column 0, and is 30 pixels on
// its way back at 62. Frozen cases list a grid of their own because the settled monster turns its
// four cells solid.
const WalkCase walkCases[] = {
    {"walks to the wall and turns back", 1, {"#......#", "#......#", "########"}, 3, 0, M::WalkLeft,
     100, false, 62, 0, M::WalkRight},
    {"falls off an edge, lands and walks on", 1,
     {"#.......", "#.......", "####....", "#.......", "########"}, 1, 0, M::WalkRight, 140, false,
     158, 64, M::WalkRight},
    {"walks out of the level and is removed", 1, {"#.......", "#.......", "########"}, 5, 0,
     M::WalkRight, 200, true, 0, 0, 0},
    {"enclosed on solid ground is stuck", 1, {"#..#", "#..#", "####"}, 1, 0, M::WalkLeft, 10,
     false, 32, 0, M::StuckState},
    {"a ghost trap under it opens and it falls through", 2,
     {"........", "........", "..tt....", "........", "........", "########"}, 2, 0, M::WalkLeft,
     60, false, 22, 96, M::WalkLeft,
     {"........", "........", "........", "........", "........", "########"}},
    {"frozen over a gap it falls and settles on a row as a solid block", 1,
     {"......", "......", "......", "......", "######"}, 1, 0, M::Frozen, 40, false, 32, 64,
     M::Frozen, {"......", "......", ".##...", ".##...", "######"}},
    {"frozen in the bubble world it rises to the ceiling", 4,
     {"######", "......", "......", "......", "......"}, 1, 3, M::Frozen, 60, false, 32, 32,
     M::Frozen, {"######", ".##...", ".##...", "......", "......"}},
    {"lava in the castle ends it", 2, {"........", "........", "..^^....", "########"}, 2, 0,
     M::WalkLeft, 60, true, 0, 0, 0},
    {"lava elsewhere only carries it", 1, {"#.......", "#.......", "#.^^....", "########"}, 2, 0,
     M::WalkLeft, 40, false, 34, 0, M::WalkRight},
};

class MonsterWalkTest : public MonsterTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MonsterWalkTest, EndsWhereAndAsExpected) {
    const WalkCase& c = GetParam();
    // The world has to be set before the monster is made: a monster created as Frozen already
    // chooses its effects by world.
    services->world = c.world;
    grid(c.grid);
    makeMonster(c.cx, c.cy, c.state);
    frames(c.frames);
    // An assertion that stops the test, because monsters[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(monsters.empty(), c.removed);
    if (!c.removed) {
        EXPECT_EQ(monsters[0]->getX(), c.x);
        EXPECT_EQ(monsters[0]->getY(), c.y);
        EXPECT_EQ(monsters[0]->getState(), c.endState);
    }
    // Comparing the whole grid also shows cells wrongly left solid, or a trap that did not open,
    // outside the monster's final place.
    EXPECT_EQ(gridRows(), c.after.empty() ? c.grid : c.after);
}

INSTANTIATE_TEST_SUITE_P(Grid, MonsterWalkTest, ::testing::ValuesIn(walkCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // GoogleTest accepts only letters, digits and underscores here,
                                 // so "walks to the wall" becomes walks_to_the_wall. Names must
                                 // still differ after that. The cast keeps a negative char away
                                 // from isalnum, for which it would be undefined.
                                 name += std::isalnum(u8(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(MonsterTest, AStuckMonsterTurnsToTheSideThatOpensLeftFirst) {
    grid({"#..#", "#..#", "####"});
    M& m = makeMonster(1, 0, M::WalkLeft);
    frames(3);
    ASSERT_EQ(m.getState(), M::StuckState);
    // Both cells on the left and the lower one on the right open before the same frame, so the
    // state after it shows which side is preferred.
    level->getAttributes()->set(0, 0, 0);
    level->getAttributes()->set(0, 1, 0);
    level->getAttributes()->set(3, 1, 0);
    frames(1);
    EXPECT_EQ(m.getState(), M::FrontTurnLeft);
}

TEST_F(MonsterTest, TouchingTheHeroCatchesIt) {
    grid({"........", "........", "########"});
    makeHero(4, 0, P::StandLeft);
    M& m = makeMonster(1, 0, M::WalkRight);
    frames(60);
    EXPECT_EQ(m.getState(), M::PemoDead);
    EXPECT_EQ(hero->getState(), P::DeadAir);
    // Counted over all 60 frames, so contact that lasts after the catch must not ask for the kill
    // again.
    EXPECT_EQ(services->count("killHeroInAir"), 1);
    EXPECT_TRUE(services->logged("sound hit-monster"));
}

TEST_F(MonsterTest, AHeroLeavingTheLevelIsNeitherCaughtNorShotAround) {
    grid({"........", "........", "########"});
    BulletSprite& shot = makeBullet();
    makeHero(4, 0, P::LevelComplete);
    M& m = makeMonster(1, 0, M::WalkRight);
    // The shot starts on the monster's own position, x 32, where it would hit at once; only the
    // hero's LevelComplete state keeps it from doing so. The two turn states excluded below are
    // the ones a hit gives to a walking monster.
    shot.fire(BulletSprite::Right, 32, 0);
    frames(40);
    EXPECT_FALSE(services->logged("killHeroInAir"));
    EXPECT_NE(m.getState(), M::PemoDead);
    EXPECT_NE(m.getState(), M::LeftTurnFront);
    EXPECT_NE(m.getState(), M::RightTurnFront);
    EXPECT_FALSE(services->logged("sound freeze-o-matic"));
}

TEST_F(MonsterTest, TheRayFreezesAWalkerOntoAColumnAsASolidBlock) {
    grid({"#.......", "#.......", "########"});
    BulletSprite& shot = makeBullet();
    M& m = makeMonster(4, 0, M::WalkLeft);
    frames(5);  // off the column
    // On a column boundary the monster would already be aligned, and the move onto a column would
    // go untested.
    ASSERT_NE(m.getX() % 32, 0);
    shot.fire(BulletSprite::Right, 32, 0);
    frames(60);
    EXPECT_EQ(m.getState(), M::Frozen);
    // It started at 128 and was walking left, so it comes to rest on the next column, 3 * 32 = 96.
    // That makes columns 3 and 4 of both rows solid.
    EXPECT_EQ(m.getX(), 96);
    EXPECT_EQ(m.getY(), 0);
    EXPECT_FALSE(shot.isActive());
    for (const auto& [cx, cy] : {std::pair{3, 0}, {4, 0}, {3, 1}, {4, 1}}) {
        EXPECT_EQ(at(cx, cy), 1) << cx << "," << cy;
    }
    EXPECT_TRUE(services->logged("sound freeze-o-matic"));
    EXPECT_EQ(services->count("count 0"), 1);  // one monster frozen
    EXPECT_TRUE(services->logged("effect 1 state 0"));
}

// A hit does not end the monster's frame: the rest of it runs in the state the
// hit gives, which is then as far on as in a monster that entered it and ran
// a frame.
TEST_F(MonsterTest, AShotMonsterRunsTheRestOfItsFrameInTheNewState) {
    const struct {
        s32 from, to;
    } rows[] = {{M::WalkLeft, M::LeftTurnFront}, {M::WalkRight, M::RightTurnFront},
                {M::FrontTurnLeft, M::FreezeHit}};
    for (const auto& row : rows) {
        grid({"........", "........", "########"});
        // The fixture and the level double each keep a list of monsters. Both are emptied so that
        // nothing from the row before takes part in this one.
        monsters.clear();
        services->monsters.clear();
        BulletSprite& shot = makeBullet();
        M& hit = makeMonster(2, 0, row.from);
        shot.fire(BulletSprite::Right, 64, 0);
        // Only the monster is updated, not the whole level, so exactly one of its frames has run
        // when it is compared with the second monster, which enters the state directly and also
        // runs one.
        hit.update();
        ASSERT_EQ(hit.getState(), row.to) << row.from;
        M& entered = makeMonster(2, 0, row.to);
        entered.update();
        EXPECT_EQ(hit.getCurrentFrame(), entered.getCurrentFrame()) << row.from;
        EXPECT_EQ(hit.getTick(), entered.getTick()) << row.from;
    }
}

// The hero walks onto a frozen monster as onto a block, and every frame on
// top of it counts towards cold feet until it steps off.
TEST_F(MonsterTest, AHeroOnTopOfAFrozenMonsterCountsColdFeetUntilItStepsOff) {
    // The ledge in columns 0 and 1 is level with the top of the frozen monster in columns 2 and 3,
    // so the hero can walk from one onto the other without falling.
    grid({"..........", "..........", "##........", "##........", "##########"});
    M& m = makeMonster(2, 2, M::Frozen);
    frames(2);
    // The monster's cells must be solid before the hero sets out, or it would walk into a gap.
    ASSERT_EQ(at(3, 3), 1);
    makeHero(0, 0, P::StandRight);
    services->hold(input::action::right);
    // Stops on the frame that brings the hero to 64, the monster's own x, so that it stands wholly
    // on top. The limit of 60 ends the loop if it never gets there.
    for (s32 n = 0; n < 60 && hero->getX() != 64; ++n) {
        frame();
    }
    ASSERT_EQ(hero->getX(), 64);
    ASSERT_EQ(hero->getY(), 0);
    services->hold(0);
    // Frames counted while walking onto the monster are dropped, leaving exactly one entry for
    // each of the ten frames played next.
    services->log.clear();
    frames(10);
    EXPECT_EQ(services->count("count 1"), 10);  // ColdFeet
    services->hold(input::action::right);
    frames(20);
    // The reset comes once on stepping off, not on each of the 20 frames.
    EXPECT_EQ(services->count("count 2"), 1);  // ColdFeetReset
    EXPECT_EQ(m.getState(), M::Frozen);
}

// The frost and the splash belong to the forest; elsewhere a monster has none.
TEST_F(MonsterTest, OnlyForestMonstersHaveTheFrostAndTheSplash) {
    for (const s32 world : {1, 2, 4}) {
        services->world = world;
        // Cleared for each world, or the forest's entries would still be found in the later ones.
        // No frame is played: the effects must be there as soon as the monster is made.
        services->log.clear();
        grid({"........", "........", "........", "########"});
        makeMonster(2, 2, M::Frozen);
        const bool forest = world == 1;
        EXPECT_EQ(services->logged("effect fx/particles/effects/forestfalls/monster_frozen.xml"),
                  forest)
            << world;
        EXPECT_EQ(services->logged("effect fx/particles/effects/forestfalls/monster_splash.xml"),
                  forest)
            << world;
    }
}

TEST_F(MonsterTest, AFrozenMonsterFallsSettlesOnARowAndGivesItsCellsBack) {
    grid({"......", "......", ".HH...", ".HH...", "######", "......", "......", "######"});
    M& m = makeMonster(1, 2, M::Frozen);
    frames(5);
    EXPECT_EQ(m.getY(), 64);
    EXPECT_EQ(m.getDirection(), M::Settled);
    // The ladder cells, byte 2, read as solid while the monster rests on them, so their old bytes
    // have to be kept somewhere until it moves on.
    EXPECT_EQ(at(1, 2), 1);
    EXPECT_EQ(at(2, 3), 1);
    // The floor goes: the ladder cells get their bytes back as it falls on.
    level->getAttributes()->set(1, 4, 0);
    // Both columns under the monster are opened. The next floor is row 7, so it comes to rest at
    // (7 - 2) * 32 = 160.
    level->getAttributes()->set(2, 4, 0);
    frames(40);
    EXPECT_EQ(m.getY(), 160);
    EXPECT_EQ(at(1, 2), 2);
    EXPECT_EQ(at(2, 3), 2);
    EXPECT_EQ(at(1, 5), 1);
    EXPECT_EQ(m.getX() % 32, 0);
}

TEST_F(MonsterTest, AFrozenMonsterInTheBubbleWorldRises) {
    services->world = 4;
    grid({"######", "......", "......", "......", "......"});
    M& m = makeMonster(1, 3, M::Frozen);
    frames(40);
    // The ceiling is row 0, so the rise from y 96 ends at 32 with the monster's upper cells in row
    // 1.
    EXPECT_EQ(m.getY(), 32);
    EXPECT_EQ(at(1, 1), 1);
}

TEST_F(MonsterTest, AFrozenMonsterFallingOutOfTheLevelIsRemoved) {
    // There is no solid cell at all, so nothing can end the fall before the bottom edge.
    grid({"......", "......", "......"});
    makeMonster(1, 0, M::Frozen);
    frames(40);
    EXPECT_TRUE(monsters.empty());
}

TEST_F(MonsterTest, TheSuckerPullsAMonsterInAndTheHeroTurnsBack) {
    services->world = 3;
    grid({"..........", "..........", "##########"});
    ItemSprite sucker(Sucker, 3, 0, ItemSprite::Usable, services.get());
    // The level double keeps a plain pointer to this local button, which must stay alive while
    // frames are played.
    services->buttons[Sucker] = &sucker;
    BulletSprite& shot = makeBullet();
    // The action stays held through all 82 frames, as letting go would free the monster. The hero
    // still turns back to StandLeft once it is swallowed, and a single use is taken, 3 to 2.
    services->held = input::action::use;
    makeHero(6, 0, P::SuckLeft);
    shot.fire(BulletSprite::Left, 192 - 6, 0);
    M& m = makeMonster(1, 0, M::WalkRight);
    frames(2);
    EXPECT_EQ(m.getState(), M::SuckRight);
    frames(80);
    EXPECT_TRUE(monsters.empty());
    EXPECT_EQ(hero->getState(), P::StandLeft);
    EXPECT_EQ(sucker.getUsesLeft(), 2);
    EXPECT_TRUE(services->logged("count 3"));  // a snail sucked
}

TEST_F(MonsterTest, ReleasingTheSuckerFreesAPulledMonsterButNotOneBeingSwallowed) {
    services->world = 3;
    grid({"..........", "..........", "##########"});
    BulletSprite& shot = makeBullet();
    services->held = input::action::use;
    makeHero(6, 0, P::SuckLeft);
    shot.fire(BulletSprite::Left, 192 - 6, 0);
    makeMonster(1, 0, M::WalkRight);
    frames(6);
    ASSERT_EQ(monsters[0]->getState(), M::SuckRight);
    // Released while the monster is still being pulled: one frame is enough to set it walking
    // again, end the shot, stop the sound and return the hero to standing.
    services->held = 0;
    frames(1);
    EXPECT_EQ(monsters[0]->getState(), M::WalkRight);
    EXPECT_EQ(hero->getState(), P::StandLeft);
    EXPECT_FALSE(shot.isActive());
    EXPECT_TRUE(services->logged("stop snail-sucker"));

    monsters.clear();
    services->monsters.clear();
    services->held = input::action::use;
    hero->setState(P::SuckLeft);
    shot.fire(BulletSprite::Left, 192 - 6, 0);
    makeMonster(1, 0, M::WalkRight);
    // The loop must end in SuckedInRight, while the monster still exists, because its condition
    // reads monsters[0] every time round.
    for (s32 n = 0; n < 80 && monsters[0]->getState() != M::SuckedInRight; ++n) {
        frame();
    }
    ASSERT_EQ(monsters[0]->getState(), M::SuckedInRight);
    services->held = 0;
    frame();
    // Letting go now comes too late: the hero keeps sucking until the monster is gone.
    EXPECT_EQ(hero->getState(), P::SuckLeft);
    frames(40);
    EXPECT_TRUE(monsters.empty());
    EXPECT_EQ(hero->getState(), P::StandLeft);
}

// The row tested is the hero's lower one, where a snail crawls; with a floor
// under both, only what lies between them decides.
TEST_F(MonsterTest, SolidOrAnEggBetweenThemKeepsTheSuckerFromPulling) {
    const struct {
        const char* lowerRow;
        bool pulled;
    } rows[] = {
        {"..........", true},
        {"...#......", false},
        {"...e......", false},
        {"........e.", true},  // behind the hero
    };
    for (const auto& row : rows) {
        services->world = 3;
        // The upper row is open in every case, so the lower row alone decides. The hero stands at
        // column 5 and the monster starts in columns 0 and 1, which puts column 3 between them and
        // column 8 behind the hero.
        grid({"..........", row.lowerRow, "##########"});
        services->held = input::action::use;
        makeHero(5, 0, P::SuckLeft);
        makeBullet().fire(BulletSprite::Left, 160 - 6, 0);
        M& m = makeMonster(0, 0, M::WalkRight);
        frames(2);
        EXPECT_EQ(m.getState() == M::SuckRight, row.pulled) << row.lowerRow;
        monsters.clear();
        services->monsters.clear();
    }
}

// ---- eggs ------------------------------------------------------------------------------------

TEST_F(MonsterTest, TheHeroCollectsAnEggThatIsRemovedOneUpdateLater) {
    grid({"........", "........", "........", "########"});
    for (s32 cy : {1, 2}) {
        for (s32 cx : {4, 5}) {
            // The test writes the egg's four cells itself, byte 4 at columns 4 and 5 of rows 1 and
            // 2, to match the sprite placed at 128, 32.
            level->getAttributes()->set(cx, cy, 4);
        }
    }
    eggs.push_back(std::make_unique<EggSprite>(services.get()));
    eggs[0]->setPosition(128, 32);
    eggs[0]->setState(EggSprite::IdleState);
    services->eggsLeft = 2;
    services->hold(input::action::right);
    makeHero(1, 1, P::StandRight);
    s32 touched = -1;
    for (s32 n = 0; n < 60 && !eggs.empty(); ++n) {
        frame();
        // Runs only on the frame of the touch. The egg is then Collected but still in the list,
        // and dropUnsupported must wait until it is removed.
        if (touched < 0 && services->logged("onEggCollected")) {
            touched = n;
            EXPECT_EQ(eggs[0]->getState(), EggSprite::Collected);
            EXPECT_FALSE(services->logged("dropUnsupported"));
        }
    }
    ASSERT_GE(touched, 0);
    EXPECT_TRUE(eggs.empty());
    EXPECT_EQ(services->count("onEggCollected"), 1);
    EXPECT_EQ(services->count("dropUnsupported"), 1);
    // Two opposite corners stand for the four cells, which must be open again after the removal.
    EXPECT_EQ(at(4, 1), 0);
    EXPECT_EQ(at(5, 2), 0);
}

TEST_F(MonsterTest, AnEggThatStartsToWiggleIsTakenOnlyInTheNextUpdate) {
    grid({"........", "........", "########"});
    // A seed whose first draw starts the wiggle.
    u32 seed = 1;
    for (;; ++seed) {
        kx::math::Random::getStatic().setSeed(seed);
        // Finding the seed uses up its first draw, so the same seed is set again right before the
        // update that needs it. Anything that draws in between would spoil the result.
        if (kx::math::Random::getStatic().getNext(300) == 150) {
            break;
        }
    }
    eggs.push_back(std::make_unique<EggSprite>(services.get()));
    eggs[0]->setPosition(64, 0);
    eggs[0]->playAnimation(EggSprite::IdleState, "egg_idle", 0, false);
    makeHero(2, 0, P::StandFront);
    kx::math::Random::getStatic().setSeed(seed);
    // The hero stands on the egg's place from the start, yet this update only begins the wiggle;
    // the touch counts in the one after.
    eggs[0]->update();
    EXPECT_EQ(eggs[0]->getState(), EggSprite::Wiggling);
    EXPECT_FALSE(services->logged("onEggCollected"));
    eggs[0]->update();
    EXPECT_EQ(eggs[0]->getState(), EggSprite::Collected);
    EXPECT_EQ(services->count("onEggCollected"), 1);
}

// ---- shots -----------------------------------------------------------------------------------

TEST_F(MonsterTest, ShotsFireOnlyLeftOrRightAndEndAtWallsOrTheLevelsEdge) {
    grid({"#......#", "#......#", "########"});
    BulletSprite& shot = makeBullet();
    // An idle shot is parked at x -64, left of the level, and goes back there when it ends.
    EXPECT_EQ(shot.getX(), -64);
    for (s32 direction : {0, 3}) {
        shot.fire(direction, 64, 0);
        EXPECT_FALSE(shot.isActive());
    }
    shot.fire(BulletSprite::Left, 32, 0);  // point-blank at the wall
    shot.update();
    EXPECT_FALSE(shot.isActive());
    EXPECT_TRUE(services->logged("sound freeze-miss"));
    EXPECT_TRUE(services->logged("spawn freeze_hit_right"));

    // With no walls the shot can only end at the level's edge; the limit of 200 keeps a shot that
    // never ends from hanging the test.
    grid({"........", "........"});
    shot.fire(BulletSprite::Right, 64, 0);
    for (s32 n = 0; n < 200 && shot.isActive(); ++n) {
        shot.update();
    }
    EXPECT_FALSE(shot.isActive());
    EXPECT_EQ(shot.getX(), -64);
}

TEST_F(MonsterTest, TheSuckerIgnoresWalls) {
    services->world = 3;
    grid({"#......#", "#......#", "########"});
    BulletSprite& shot = makeBullet();
    // The same start as the point-blank shot above, which ended in one update; in this world it
    // must outlast fifty.
    shot.fire(BulletSprite::Left, 32, 0);
    for (s32 n = 0; n < 50; ++n) {
        shot.update();
    }
    EXPECT_TRUE(shot.isActive());
    shot.hit(true);
    EXPECT_FALSE(shot.isActive());
    EXPECT_FALSE(services->logged("sound freeze-o-matic"));
}

}  // namespace
}  // namespace pollimo::sprites
