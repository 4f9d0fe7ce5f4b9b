// The hero on tiny grids: scripted input for a fixed number of frames, then its
// position and state, and what it asked of the level.
#include "game/sprites/pemo_sprite.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/levels/tile_layer_data.h"
#include "game/sprites/egg_sprite.h"
#include "game/sprites/item_sprite.h"
#include "tests/game/sprites/play_fixture.h"

namespace pollimo::sprites {
namespace {

namespace act = input::action;
using P = PemoSprite;
using M = MonsterSprite;

// One step of an input script: the bits in held stay down for that many updates. A held of 0 lets
// go of the keys, as the closing {5, 0} of many scripts does.
struct Hold {
    s32 frames;
    input::ActionBits held;
};

class PemoSpriteTest : public test::PlayFixture {
protected:
    // The input is set once per step, then just the hero is updated. Monsters, eggs, bricks and
    // crates stand still here, so a test that needs them to act has to call frame() or frames() of
    // the fixture instead.
    void play(const std::vector<Hold>& script) {
        for (const Hold& h : script) {
            services->hold(h.held);
            for (s32 n = 0; n < h.frames; ++n) {
                hero->update();
            }
        }
    }
};

// cx and cy give the start in cells, x and y the expected end in pixels, 32 to a cell. The
// position is the hero's top left corner and he covers two by two cells, so from cell 1, 1 he
// fills rows 1 and 2 and stands on a floor in row 3.
struct MoveCase {
    const char* name;
    std::vector<std::string> grid;
    s32 cx, cy, state;
    bool running;
    std::vector<Hold> script;
    s32 x, y, endState;
};

// Eight cells wide with the floor in row 3. A hero two cells wide can get no further right than (8
// - 2) * 32 = 192, the end value of the walks that reach the edge.
const std::vector<std::string> flat = {
    "........",
    "........",
    "........",
    "########",
};

// An end at x 128 means the hero covers columns 4 and 5 and was held up by column 6. In the case
// that steps up, the floor rises from row 3 to row 2 at column 6, so y goes from 32 to 0. The last
// two cases are a pair with the same ladder and start: with up held the turn begins before he
// moves and x stays 96, without it the first update walks 4 pixels to 100.
const MoveCase moveCases[] = {
    {"a solid cell above the step's far side forbids it",
     {"......#.", "........", "......##", "########"}, 1, 1, P::StandRight, false,
     {{200, act::right}, {5, 0}}, 128, 32, P::StandRight},
    {"never steps up out of the level's top", {"........", "......##", "########"}, 1, 0,
     P::StandRight, false, {{200, act::right}, {5, 0}}, 128, 0, P::StandRight},
    {"walks to the level's edge and stands", flat, 1, 1, P::StandRight, false,
     {{200, act::right}, {5, 0}}, 192, 32, P::StandRight},
    {"released mid-cell walks on to the boundary", flat, 1, 1, P::StandRight, false,
     {{13, act::right}, {40, 0}}, 64, 32, P::StandRight},
    {"turns around and walks back", flat, 3, 1, P::StandRight, false,
     {{120, act::left}, {5, 0}}, 0, 32, P::StandLeft},
    {"steps up one cell", {"........", "........", "......##", "########"}, 1, 1,
     P::StandRight, false, {{200, act::right}, {5, 0}}, 192, 0, P::StandRight},
    {"a solid cell over the step stops it",
     {"........", "......#.", "......##", "########"}, 1, 1, P::StandRight, false,
     {{200, act::right}, {5, 0}}, 128, 32, P::StandRight},
    {"walking jumps a one-cell gap", {"........", "........", "........", "###.####"}, 0, 1,
     P::StandRight, false, {{200, act::right}, {5, 0}}, 192, 32, P::StandRight},
    {"running crosses a one-cell gap", {"........", "........", "........", "###.####"}, 0, 1,
     P::StandRight, true, {{200, act::right}, {5, 0}}, 192, 32, P::StandRight},
    {"walks over a gap whose landing is walled instead of jumping into the wall",
     {"........", ".....#..", ".....#..", "###.####"}, 0, 1, P::StandRight, false,
     {{200, act::right}, {5, 0}}, 96, 32, P::StandRight},
    {"jumps down off an edge and lands",
     {"........", "........", "........", "####....", "########"}, 0, 1, P::StandRight, false,
     {{200, act::right}, {5, 0}}, 192, 64, P::StandRight},
    {"falls and lands facing front", {"......", "......", "......", "......", "######"}, 1, 0,
     P::FallFront, false, {{60, 0}}, 32, 64, P::StandFront},
    // At the end of a ladder the hero turns back to the side it came from.
    {"climbs up the ladder and stops at its top",
     {"........", "..HH....", "..HH....", "..HH....", "########"}, 2, 2, P::StandRight, false,
     {{200, act::up}}, 64, 0, P::StandRight},
    {"climbs up out of a shaft onto the floor above",
     {"........", "........", "##HH####", "..HH....", "..HH....", "########"}, 2, 3,
     P::StandLeft, false, {{300, act::up}}, 64, 0, P::StandLeft},
    {"climbs down the ladder to the floor",
     {"........", "........", "..HH....", "..HH....", "..HH....", "########"}, 2, 0,
     P::StandRight, false, {{200, act::down}}, 64, 96, P::StandRight},
    {"released halfway up a ladder ends the climb on the next cell",
     {"........", "..HH....", "..HH....", "..HH....", "..HH....", "########"}, 2, 3,
     P::StandBack, false, {{12, act::up}, {60, 0}}, 64, 32, P::StandBack},
    {"a hazard ahead stops the walk", {"........", "........", ".....^..", "########"}, 1, 1,
     P::StandRight, false, {{200, act::right}}, 96, 32, P::StandRight},
    {"up beside a ladder while walking turns to the back",
     {"........", "........", "...HH...", "########"}, 3, 1, P::WalkRight, false,
     {{1, act::right | act::up}}, 96, 32, P::RightTurnBack},
    {"walking on past a ladder without up", {"........", "........", "...HH...", "########"},
     3, 1, P::WalkRight, false, {{1, act::right}}, 100, 32, P::WalkRight},
};

class PemoMoveTest : public PemoSpriteTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PemoMoveTest, EndsWhereAndAsExpected) {
    const MoveCase& c = GetParam();
    grid(c.grid);
    // The first input is down before the hero exists, so the setState() inside makeHero() already
    // runs under the same keys as the first scripted update.
    services->hold(c.script.front().held);
    makeHero(c.cx, c.cy, c.state);
    hero->setRunning(c.running);
    play(c.script);
    EXPECT_EQ(hero->getX(), c.x);
    EXPECT_EQ(hero->getY(), c.y);
    EXPECT_EQ(hero->getState(), c.endState);
    // Walking, jumping, climbing and falling must leave the attribute layer as it was drawn.
    EXPECT_EQ(gridRows(), c.grid);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, and the names must
// differ within the suite. "steps up one cell" becomes steps_up_one_cell, so two cases must not
// differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Grid, PemoMoveTest, ::testing::ValuesIn(moveCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast keeps a negative char away from isalnum(), for which
                                 // it would be undefined behaviour.
                                 name += std::isalnum(u8(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Walking left is the mirror of walking right: toward a pit, an edge, a gap or
// a step, for every length of the key press, walking and running.
TEST_F(PemoSpriteTest, WalkingLeftMirrorsWalkingRight) {
    // In order: a pit two cells wide with a floor further down, an edge with a long drop, a gap of
    // one cell, and a step up of one cell.
    const std::vector<std::vector<std::string>> grids = {
        {"............", "............", "............", "#####..#####", "#####..#####",
         "............", "############"},
        {"............", "............", "............", "######......", "............",
         "............", "############"},
        {"............", "............", "............", "#####.######", "############"},
        {"............", "............", "......######", "############"},
    };
    // Takes the rows by value, so the grid in the list stays as it is for the next run.
    const auto mirrored = [](std::vector<std::string> rows) {
        for (std::string& r : rows) {
            std::reverse(r.begin(), r.end());
        }
        return rows;
    };
    for (size_t g = 0; g < grids.size(); ++g) {
        const s32 width = s32(grids[g].front().size());
        for (const bool running : {false, true}) {
            // Key presses of 1 to 120 updates let go at many points within a cell, a jump or a
            // fall. With four grids, two speeds and two directions this makes 1920 short runs.
            for (s32 frames = 1; frames <= 120; ++frames) {
                // The first index is the direction, 0 for right and 1 for left; the second picks
                // x, y and state. The left run is stored already turned into the terms of the
                // right run.
                s32 ends[2][3] = {};
                for (const bool left : {false, true}) {
                    grid(left ? mirrored(grids[g]) : grids[g]);
                    services->hold(left ? act::left : act::right);
                    // The hero is two cells wide, so the mirror of cell 1 is width - 3. In a grid
                    // of 12 columns he covers 1 and 2 on the way right, and 9 and 10 on the way
                    // left.
                    makeHero(left ? width - 3 : 1, 1, left ? P::StandLeft : P::StandRight);
                    hero->setRunning(running);
                    play({{frames, left ? act::left : act::right}, {120, 0}});
                    // The same two-cell width counts in pixels: (12 - 2) * 32 = 320, so a left
                    // start at x 288 maps to 32, where the right run starts.
                    const s32 x = left ? (width - 2) * 32 - hero->getX() : hero->getX();
                    s32 state = hero->getState();
                    // Just the two side stands swap. Another end state is compared as it is, so
                    // both directions must then reach the very same one.
                    if (left && (state == P::StandLeft || state == P::StandRight)) {
                        state = state == P::StandLeft ? P::StandRight : P::StandLeft;
                    }
                    ends[left][0] = x;
                    ends[left][1] = hero->getY();
                    ends[left][2] = state;
                }
                EXPECT_EQ(ends[1][0], ends[0][0])
                    << "grid " << g << " running " << running << " frames " << frames;
                EXPECT_EQ(ends[1][1], ends[0][1])
                    << "grid " << g << " running " << running << " frames " << frames;
                EXPECT_EQ(ends[1][2], ends[0][2])
                    << "grid " << g << " running " << running << " frames " << frames;
            }
        }
    }
}

TEST_F(PemoSpriteTest, FallingIntoLavaKillsOnceWithTheCastleUnlock) {
    services->world = 2;
    grid({"......", "......", "......", "......", "^^^^^^", "######"});
    makeHero(1, 0, P::FallFront);
    // The run goes on after the death, so the counts of 1 below also show that a dead hero does
    // not die again on later updates.
    play({{80, 0}});
    EXPECT_EQ(hero->getState(), P::DeadAir);
    EXPECT_EQ(services->count("killHeroInAir"), 1);
    EXPECT_TRUE(services->logged("unlock 13"));
    EXPECT_TRUE(services->logged("effect pemo_death_by_lava state 0"));
    EXPECT_EQ(services->count("jingle 1"), 1);
    EXPECT_EQ(services->count("rumble 0"), 1);
    EXPECT_TRUE(services->logged("showGameOver"));
}

TEST_F(PemoSpriteTest, JumpingDownIntoLavaKillsWithTheCastleUnlock) {
    services->world = 2;
    // The hero leaves a ledge in columns 0 and 1 and comes down one cell lower in columns 2 and 3,
    // which puts his lower half into the hazard cells. He must die there instead of landing.
    grid({"......", "......", "......", "##^^..", "######"});
    makeHero(0, 1, P::StandRight);
    play({{60, act::right}});
    EXPECT_EQ(hero->getX(), 64);
    EXPECT_EQ(hero->getY(), 64);
    EXPECT_EQ(hero->getState(), P::DeadAir);
    EXPECT_EQ(services->count("killHeroInAir"), 1);
    EXPECT_TRUE(services->logged("unlock 13"));
}

// The level play grants a crate as a pending state: standing, the hero makes
// it at once; walking, at the next cell boundary, where the level placed it.
TEST_F(PemoSpriteTest, AGrantedCrateIsMadeWhereTheLevelPlacedIt) {
    grid(flat);
    makeHero(1, 1, P::StandRight);
    hero->setPendingState(P::CreateCrateRight);
    play({{1, 0}});
    EXPECT_EQ(hero->getState(), P::CreateCrateRight);
    // The pair reads as y, then x. The crate lies two cells from the hero on the side he faces: 32
    // + 64 = 96 here, and 64 - 64 = 0 for the one on the left below.
    EXPECT_TRUE(services->logged("onCrateBuilt 32,96"));
    play({{60, 0}});
    EXPECT_EQ(hero->getState(), P::StandRight);

    services->log.clear();
    makeHero(0, 1, P::StandLeft);
    // 88 is 24 pixels past the boundary at 64, so a hero walking left still has to reach 64 before
    // he may build.
    hero->setPosition(88, 32);
    services->hold(act::left);
    hero->setState(P::WalkLeft);
    hero->setPendingState(P::CreateCrateLeft);
    // Stepping one update at a time stops at the very update that starts the crate, so x is read
    // at that moment. The limit of 40 ends the loop if the state is never reached.
    for (s32 n = 0; n < 40 && hero->getState() != P::CreateCrateLeft; ++n) {
        play({{1, act::left}});
    }
    EXPECT_EQ(hero->getState(), P::CreateCrateLeft);
    EXPECT_EQ(hero->getX(), 64);
    EXPECT_TRUE(services->logged("onCrateBuilt 32,0"));
}

TEST_F(PemoSpriteTest, WalkingThroughAWaterfallStartsAndStopsItsEffectCueAndRumbleOnce) {
    grid(flat);
    services->waterLayer = std::make_unique<levels::TileLayerData>("water", 8, 4, nullptr);
    // One water cell in column 3, at the height of the hero's lower half. Walking from column 0 he
    // goes into it and is clear of it again by the end at x 192.
    services->waterLayer->set(3, 2, 248);
    makeHero(0, 1, P::StandRight);
    play({{40, act::right}});
    EXPECT_EQ(services->count("effect pemo_waterfall state 0"), 1);
    EXPECT_EQ(services->count("sound water-in"), 1);
    EXPECT_EQ(services->count("rumble 9"), 1);
    // Emptying the log parts the way in from the way out, so the counts below belong to leaving
    // the water.
    services->log.clear();
    play({{60, act::right}});
    EXPECT_EQ(hero->getX(), 192);
    EXPECT_EQ(services->count("effect pemo_waterfall state 1"), 1);
    EXPECT_EQ(services->count("stop water"), 1);
    EXPECT_EQ(services->count("stop rumble 9"), 1);
}

TEST_F(PemoSpriteTest, TurnsToAlternatingSidesInsideTheWindowMakeDizzy) {
    grid(flat);
    // Column 3 leaves room on both sides, so the edges of the level do not get in the way of the
    // turns.
    makeHero(3, 1, P::StandRight);
    // Left, right, left: the third side change is one too many.
    play({{12, act::left}, {12, act::right}, {12, act::left}, {2, 0}});
    // The unlock is due right after the third side change, while the Dizzy state itself gets 30
    // more updates to begin.
    EXPECT_TRUE(services->logged("unlock 2"));
    play({{30, 0}});
    EXPECT_EQ(hero->getState(), P::Dizzy);
}

TEST_F(PemoSpriteTest, TheDizzyWindowClosesOnTheInjectedClock) {
    grid(flat);
    makeHero(3, 1, P::StandRight);
    play({{12, act::left}, {12, act::right}});
    EXPECT_TRUE(hero->isDizzyWindowOpen());
    // Reaching the timeout is enough, the clock need not pass it. Time moves by this field alone,
    // not by the number of updates played.
    services->now = 1000;  // the configured timeout
    play({{1, 0}});
    EXPECT_FALSE(hero->isDizzyWindowOpen());
    // Four side changes in sum, but just two since the window closed, which is below the limit of
    // 3. A count carried over from the old window would log the unlock here.
    play({{12, act::left}, {12, act::right}});
    EXPECT_FALSE(services->logged("unlock 2"));
}

TEST_F(PemoSpriteTest, EnclosedHeroGetsStuckAndTheUnlockIsStoredOnce) {
    // The hero fills both open columns, with walls on either side and the floor below, so there is
    // no cell he could move to.
    grid({"#..#", "#..#", "####"});
    makeHero(1, 0, P::StandRight);
    play({{120, 0}});
    EXPECT_EQ(hero->getState(), P::Stuck);
    EXPECT_EQ(services->count("unlock 11"), 1);
}

TEST_F(PemoSpriteTest, AnItemWithUsesLeftKeepsTheHeroFromBeingStuck) {
    grid({"#..#", "#..#", "####"});
    // The services keep the address of this local object, so the buttons have to be emptied before
    // the test body ends and the item goes away.
    ItemSprite bubble(Bubble, 2, 0, ItemSprite::Usable, services.get());
    services->buttons[Bubble] = &bubble;
    makeHero(1, 0, P::StandRight);
    EXPECT_FALSE(hero->isStuck());
    services->buttons.clear();
    EXPECT_TRUE(hero->isStuck());
    // isStuck() was true just before, so it is the cutscene that holds the state back. The 120
    // updates are as many as the enclosed hero above needs at most to get stuck.
    services->cutscene = true;
    play({{120, 0}});
    EXPECT_NE(hero->getState(), P::Stuck);
}

TEST_F(PemoSpriteTest, StackedBlocksOnBothSidesUnlockOnce) {
    grid(flat);
    // The hero covers columns 1 and 2 in rows 1 and 2. These cells fill the columns next to him, 0
    // and 3, at both of his rows.
    services->blockingCells = {{0, 1}, {0, 2}, {3, 1}, {3, 2}};
    makeHero(1, 1, P::StandRight);
    play({{30, 0}});
    EXPECT_EQ(services->count("unlock 17"), 1);
}

TEST_F(PemoSpriteTest, SixHundredUpdatesWithoutInputGoIdleAndAnyActionBitResetsTheCount) {
    grid(flat);
    makeHero(1, 1, P::StandRight);
    // 1001 updates in sum, yet no stretch without input is longer than 500. The 120 that follow
    // bring the last stretch to 620, past the 600 that make him idle.
    play({{500, 0}, {1, act::zoom}, {500, 0}});
    EXPECT_EQ(hero->getState(), P::StandRight);
    play({{120, 0}});
    EXPECT_EQ(hero->getState(), P::Idle);
    // A result of 0 from rfind with start 0 means the name begins with pemo_idle, whatever comes
    // after it.
    EXPECT_EQ(hero->getAnimationName().rfind("pemo_idle", 0), 0u);
}

// Use is no action bit, but holding it is input: the idle hero turns back to
// his side at once instead of playing his idle out.
TEST_F(PemoSpriteTest, AHeldUseWakesAnIdleHeroToHisSide) {
    for (const bool use : {false, true}) {
        grid(flat);
        makeHero(1, 1, P::StandRight);
        play({{610, 0}});
        ASSERT_EQ(hero->getState(), P::Idle) << use;
        // The two input fields are set one by one, so that use shows up among the held keys while
        // the action bits stay 0. The run without use is the control: the same two frames must
        // leave him idle.
        services->actionBits = 0;
        services->held = use ? act::use : 0;
        frames(2);
        EXPECT_EQ(hero->getState(), use ? P::FrontTurnRight : P::Idle) << use;
        services->held = 0;
    }
}

// A side key wakes the idle hero to the side it faced before; held on, it
// turns the hero on to its own side from there.
TEST_F(PemoSpriteTest, ASideKeyWakesAnIdleHeroToItsOldSideFirst) {
    const struct {
        s32 from;
        input::ActionBits key;
        // The turn states expected between Idle and the first walking state, in order and without
        // repeats. A hero who stood right and gets left first turns from front to right, then from
        // right to left.
        std::vector<s32> turns;
        s32 to;
    } cases[] = {
        {P::StandRight, act::left, {P::FrontTurnRight, P::RightTurnLeft}, P::StandLeft},
        {P::StandLeft, act::right, {P::FrontTurnLeft, P::LeftTurnRight}, P::StandRight},
        {P::StandRight, act::right, {P::FrontTurnRight}, P::StandRight},
    };
    for (const auto& c : cases) {
        grid(flat);
        makeHero(3, 1, c.from);
        play({{620, 0}});
        ASSERT_EQ(hero->getState(), P::Idle);
        std::vector<s32> turns;
        services->hold(c.key);
        // Ends as soon as he walks, because later states are of no interest here. The limit of 60
        // frames keeps a hero who never walks from hanging the test.
        for (s32 i = 0; i < 60 && hero->getState() != P::WalkLeft &&
                        hero->getState() != P::WalkRight;
             ++i) {
            frame();
            const s32 s = hero->getState();
            // Relies on the turn states lying side by side in the enum from FrontTurnLeft to
            // LeftTurnRight. A turn lasts several frames, so a state equal to the last one noted
            // is not added again.
            if ((s >= P::FrontTurnLeft && s <= P::LeftTurnRight) &&
                (turns.empty() || turns.back() != s)) {
                turns.push_back(s);
            }
        }
        services->hold(0);
        play({{60, 0}});
        EXPECT_EQ(turns, c.turns) << "from " << c.from << " key " << c.key;
        // After the key is released he may be standing or still walking, so both left states count
        // as facing left.
        EXPECT_EQ(hero->getState() == P::StandLeft || hero->getState() == P::WalkLeft,
                  c.to == P::StandLeft)
            << "from " << c.from << " key " << c.key;
    }
}

TEST_F(PemoSpriteTest, NoEggsLeftLeadsFrontAndOutOfTheLevel) {
    grid(flat);
    makeHero(1, 1, P::StandRight);
    services->eggsLeft = 0;
    // Right is held throughout, yet x must stay at 32: leaving the level takes precedence over the
    // walk.
    play({{120, act::right}});
    EXPECT_EQ(hero->getX(), 32);
    EXPECT_TRUE(services->logged("completeLevel"));
    EXPECT_TRUE(services->logged("sound disappear"));
    EXPECT_EQ(services->count("rumble 2"), 1);
}

TEST_F(PemoSpriteTest, TakingTheLastEggOnTheWayEndsTheLevelOnACell) {
    grid({"........", "....ee..", "....ee..", "########"});
    eggs.push_back(std::make_unique<EggSprite>(services.get()));
    // Pixel 128, 32 is cell 4, 1, the top left of the four egg marks drawn in the grid.
    eggs[0]->setPosition(128, 32);
    eggs[0]->setState(EggSprite::IdleState);
    services->eggsLeft = 1;
    makeHero(0, 1, P::StandRight);
    services->hold(act::right);
    // Whole frames are needed here, since frame() is what updates the egg and removes it once it
    // has been taken.
    frames(200);
    EXPECT_TRUE(eggs.empty());
    EXPECT_EQ(services->eggsLeft, 0);
    EXPECT_EQ(hero->getState(), P::LevelComplete);
    EXPECT_TRUE(services->logged("completeLevel"));
    // The egg is reached during a walk, but he must finish on a cell boundary. The marks of the
    // egg must be gone from the grid as well.
    EXPECT_EQ(hero->getX() % 32, 0);
    EXPECT_EQ(gridRows(), (std::vector<std::string>{"........", "........", "........",
                                                     "########"}));
}

TEST_F(PemoSpriteTest, ATurnOffTheGridIsSnappedByTheNextWalkingChange) {
    grid(flat);
    makeHero(1, 1, P::StandRight);
    // 40 is 8 pixels past the boundary of cell 1. Entering the turn there sets the misaligned
    // flag, and the changes to walking and standing bring x back to 32 and clear it.
    hero->setPosition(40, 32);
    hero->setState(P::RightTurnLeft);
    EXPECT_TRUE(hero->isMisaligned());
    hero->setState(P::WalkLeft);
    hero->setState(P::StandLeft);
    EXPECT_EQ(hero->getX(), 32);
    EXPECT_FALSE(hero->isMisaligned());
    const std::string before = hero->getAnimationName();
    hero->setState(62);
    EXPECT_EQ(hero->getAnimationName(), before);
}

// Missing animations end every state at once; the chains of changes that
// follow stay bounded.
TEST_F(PemoSpriteTest, WithoutAnimationsEveryStateRunsWithoutEndlessChains) {
    grid({"#..#", "#..#", "####"});
    makeHero(1, 0, P::StandRight);
    M& monster = makeMonster(2, 0, M::WalkLeft);
    hero->setAnimationSet(nullptr);
    monster.setAnimationSet(nullptr);
    hero->setPendingState(P::Idle);
    for (s32 state = 0; state < P::StateCount; ++state) {
        // Put back for each state, since the state before may have moved him.
        hero->setPosition(32, 0);
        hero->setState(state);
        play({{3, act::left}, {3, 0}});
    }
    for (s32 state = 0; state < M::StateCount; ++state) {
        monster.setState(state);
        monster.update();
    }
    // Getting here is the check: an endless chain of state changes would never return from
    // setState() or update().
    SUCCEED();
}

TEST_F(PemoSpriteTest, CostumesPickTheirSetByWorld) {
    struct {
        s32 world, costume;
        const char* sample;  // an animation only loaded sets have
    } rows[] = {{1, 1, "pemo_suckleft"}, {3, 1, "pemo_suckleft"}, {4, 2, "pemo_standfront"}};
    for (const auto& r : rows) {
        // The world is set before the sprite is built and given its costume, so both steps see the
        // world of this row.
        services->world = r.world;
        PemoSprite h(services.get());
        h.setCostume(r.costume);
        ASSERT_NE(h.getAnimationSet(), nullptr) << r.world << " " << r.costume;
        EXPECT_GT(h.getAnimationLength(r.sample), 0);
    }
}

}  // namespace
}  // namespace pollimo::sprites
