/*
 * Runs PathCursor against a fake host and hero on small text grids and checks the preview kind,
 * target, bubble steps, alpha and hero turns that come out of update. update(false) asks for the
 * walking preview and update(true) for the bubble one. The offsets and the configuration are
 * shared beyond a single cursor, so the fixture loads them before a test body runs and clears them
 * afterwards. Tests that keep one cursor over several updates check what it may carry over from
 * one call to the next.
 */
#include "game/game/path_cursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/cfg/config_hive.h"
#include "core/fs/windows_file_system.h"
#include "game/cfg/game_config.h"
#include "tests/game/game/path_cursor_fixture.h"
#include "tests/game/game/path_fixture.h"
#include "tests/support/fs/temp_folder.h"
#include "tools/cfg/bcfg_writer.h"

namespace pollimo::game {
namespace {

using kx::math::Point2;
using test::FakeHost;
using test::TextGrid;

class PathCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs_ = kx::fs::WindowsFileSystem::create(0);
        kx::tools::cfg::BcfgWriter writer("pemo");
        // HeroBoxIs65PixelsLessTheMargins and Fading have these numbers worked into their expected
        // values, so change them together. No bottom margin is written, and the box test expects
        // the hero's box to reach its full height there.
        const std::string keys = "pemo.game.pathfinding.";
        writer.addInteger(keys + "pemo_margins.top", 8);
        writer.addInteger(keys + "pemo_margins.left", 12);
        writer.addInteger(keys + "pemo_margins.right", 12);
        writer.addInteger(keys + "preview_graphic.fadeout_speed", 100);
        ASSERT_TRUE(writer.save(folder_.path() + "/config.bcfg"));
        cfg::setConfig(kx::cfg::ConfigHive::load(folder_.winPath() + "config.bcfg"));
        // By default the pointer's own tile is the one candidate, for walking and for the bubble,
        // so a test's expected target is simply the tile it points at.
        setOffsets("0, 0\n", "0, 0\n");
    }
    void TearDown() override {
        // Offsets and configuration would otherwise live on into the next test, as neither belongs
        // to a cursor object.
        PathCursor::freeOffsets();
        cfg::setConfig(nullptr);
    }
    // Writes both files before loading, since loadOffsets takes the folder and not a single file.
    // A test may call it again after SetUp to put its own candidates in place of the default ones,
    // one "column, row" pair to a line.
    void setOffsets(const std::string& walk, const std::string& bubble) {
        folder_.writeFile("input/path_check_offsets.txt", walk);
        folder_.writeFile("input/path_check_offsets_bubble.txt", bubble);
        PathCursor::loadOffsets(folder_.path() + "/");
    }

    kx::testing::TempFolder folder_;
    std::shared_ptr<kx::fs::FileSystem> fs_;
};

// Two platforms over a floor with a hazard: from the left one the hero falls
// into the hazard, from the right one onto the floor.
const std::vector<std::string> ledges = {
    "............",  //
    "............",  //
    "####....####",  //
    "............",  //
    "............",  //
    "####~~######",  //
};

// The hero covers two by two tiles, with his position at the top left. Target {6, 0} therefore
// drops through columns 6 and 7 onto solid floor, while {4, 0} drops through columns 4 and 5 into
// the hazard. Target {8, 3} fills rows 3 and 4 and stands on row 5.
TEST_F(PathCursorTest, WalkingPreviewKinds) {
    const struct {
        const char* name;
        Point2 hero;
        Point2 pointer;  // tile
        s32 kind;
        Point2 target;
    } cases[] = {
        {"standing target", {10, 0}, {8, 3}, PathCursor::Reachable, {8, 3}},
        {"in the air, the fall lands on the floor", {10, 0}, {6, 0}, PathCursor::Fall, {6, 0}},
        {"in the air, the fall ends in the hazard", {0, 0}, {4, 0}, PathCursor::FallHazard, {4, 0}},
        {"standing on the hazard", {10, 0}, {4, 3}, PathCursor::FallHazard, {4, 3}},
        {"in the air out of reach", {10, 0}, {4, 0}, PathCursor::NoPath, {4, 0}},
        {"on the floor beyond the hazard", {10, 0}, {0, 3}, PathCursor::NoPath, {0, 3}},
        {"inside a platform", {10, 0}, {1, 1}, PathCursor::NoPath, {1, 1}},
        {"on the hero", {10, 0}, {11, 1}, PathCursor::Turn, {11, 1}},
    };
    TextGrid grid(ledges);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host and cursor for each case keep a preview or a turn from the case before out of
        // the result.
        FakeHost host(grid);
        host.hero.placeAt(c.hero.x, c.hero.y);
        host.pointAt(c.pointer.x, c.pointer.y);
        PathCursor cursor(host);
        EXPECT_EQ(cursor.update(false), c.kind);
        EXPECT_EQ(cursor.getTarget(), c.target);
    }
}

// With the hero's left edge at 256, the columns that count run from 256 + 12 to 256 + 65 - 12 - 1
// = 256 + 52. The rows run from 8 to 64, the last of the 65. Each edge is tried on both sides.
TEST_F(PathCursorTest, HeroBoxIs65PixelsLessTheMargins) {
    // A candidate that is never possible: only the box can give a turn.
    setOffsets("0, 50\n", "0, 50\n");
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(8, 0);  // pixels 256..319
    PathCursor cursor(host);
    const struct {
        Point2 pointer;
        bool onHero;
    } cases[] = {
        {{256 + 12, 8}, true},   {{256 + 11, 8}, false},  // left margin
        {{256 + 52, 63}, true},  {{256 + 53, 8}, false},  // right margin
        {{256 + 30, 7}, false},  {{256 + 30, 64}, true},  // top margin, no bottom one
        {{256 + 30, 65}, false},                          // the box is 65 high, not 64
    };
    for (const auto& c : cases) {
        host.pointer = c.pointer;
        cursor.update(false);
        EXPECT_EQ(cursor.getKind() == PathCursor::Turn, c.onHero)
            << c.pointer.x << ", " << c.pointer.y;
    }
}

// There are two ways to a turn: the pointer inside the hero's box, or a candidate equal to the
// hero's tile. Pixel 260 lies in tile 8, so the offset 0, 0 gives the hero's own tile although the
// box misses the pointer.
TEST_F(PathCursorTest, CandidateOnTheHerosTileTurns) {
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(8, 0);
    // Inside the hero's tile but in the left margin: not on the hero.
    host.pointer = {256 + 4, 4};
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(false), PathCursor::Turn);
}

TEST_F(PathCursorTest, OffScreenPointer) {
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    PathCursor cursor(host);
    // The screen is 1280 by 720, so 1280 and 720 are the first values past the right and bottom
    // edges. The target must be -1, -1 as well, so that no tile from an earlier preview remains.
    for (Point2 pointer : {Point2{-1, 10}, Point2{10, -1}, Point2{1280, 10}, Point2{10, 720}}) {
        host.pointer = pointer;
        for (bool bubble : {false, true}) {
            EXPECT_EQ(cursor.update(bubble), PathCursor::NoPath);
            EXPECT_EQ(cursor.getTarget(), Point2(-1, -1));
        }
    }
}

TEST_F(PathCursorTest, TeleportAndStuckStatesShowNoPath) {
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    host.pointAt(8, 3);
    PathCursor cursor(host);
    // Only the hero's state changes between these updates; pointer, grid and position stay. The
    // cursor must look at the state each time, and 48, right next to the refused 47, must give the
    // path again.
    for (s32 state : {42, 47, 60}) {
        host.hero.state = state;
        EXPECT_EQ(cursor.update(false), PathCursor::NoPath);
    }
    host.hero.state = 48;
    EXPECT_EQ(cursor.update(false), PathCursor::Reachable);
}

TEST_F(PathCursorTest, CandidatesInFileOrder) {
    // The pointer on the floor: the blocks covering its tile are solid, the one
    // standing on it is taken; comments and lines without a comma are skipped.
    setOffsets("# the tile itself\n0, 0\n-1 -2\n  0 , -2 \n1, -2\n", "0, 0\n");
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    host.pointAt(8, 5);
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(false), PathCursor::Reachable);
    EXPECT_EQ(cursor.getTarget(), Point2(8, 3));
}

TEST_F(PathCursorTest, WithoutOffsetsThereIsNoPath) {
    // The same hero and pointer give Reachable in the first case of WalkingPreviewKinds, so the
    // missing candidates alone cause NoPath here. TearDown frees the offsets a second time, which
    // must stay harmless.
    PathCursor::freeOffsets();
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    host.pointAt(8, 3);
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(false), PathCursor::NoPath);
    EXPECT_EQ(cursor.update(true), PathCursor::NoPath);
}

TEST_F(PathCursorTest, TurnsTowardsTheTargetsSide) {
    // States 2, 3, 4 and 5 are the hero standing to the left, right, back and front, as the
    // expected animations show. With the hero in column 5, a pointer in column 4 or 6 is too near
    // to turn him.
    const struct {
        s32 state;
        s32 pointerX;  // hero at column 5
        const char* turn;
    } cases[] = {
        {5, 9, "14 pemo_frontturnright"},
        {5, 1, "11 pemo_frontturnleft"},
        {4, 9, "15 pemo_backturnright"},
        {4, 1, "12 pemo_backturnleft"},
        {2, 9, "16 pemo_leftturnright"},
        {3, 1, "13 pemo_rightturnleft"},
        {2, 1, ""},
        {3, 9, ""},  // already facing that way
        {5, 6, ""},
        {5, 4, ""},  // within a column of the hero
        {6, 9, ""},  // walking
    };
    TextGrid grid({"............", "............", "############"});
    for (const auto& c : cases) {
        FakeHost host(grid);
        host.hero.placeAt(5, 0);
        host.hero.state = c.state;
        host.pointAt(c.pointerX, 0);
        PathCursor cursor(host);
        cursor.update(false);
        EXPECT_EQ(host.hero.turns.empty() ? "" : host.hero.turns.front(), c.turn)
            << "state " << c.state << " pointer column " << c.pointerX;
    }
}

// Without a blocker this hero, in state 5 with the pointer four columns to the right, would turn
// as in the first case of TurnsTowardsTheTargetsSide. Each blocker alone must prevent that.
TEST_F(PathCursorTest, NoTurnWhileBusy) {
    TextGrid grid({"............", "............", "############"});
    // Each lambda has a type of its own; the plus sign turns them into plain function pointers, so
    // that the list has one element type.
    const auto blockers = {
        +[](FakeHost& h) { h.hero.turnable = false; },
        +[](FakeHost& h) { h.playing = false; },
        +[](FakeHost& h) { h.onPath = true; },
        +[](FakeHost& h) { h.moving = true; },
    };
    for (auto block : blockers) {
        FakeHost host(grid);
        host.hero.placeAt(5, 0);
        host.pointAt(9, 0);
        block(host);
        PathCursor cursor(host);
        cursor.update(false);
        EXPECT_TRUE(host.hero.turns.empty());
    }
    FakeHost host(grid);
    host.hero.placeAt(5, 0);
    host.pointAt(9, 0);
    PathCursor cursor(host);
    // Here the host would allow the turn, and the cursor's own switch holds it back.
    cursor.disableTurning();
    cursor.update(false);
    EXPECT_TRUE(host.hero.turns.empty());
}

// A direction key turns the hero away from a resting pointer; the pointer
// must not turn it back until the player moves it.
TEST_F(PathCursorTest, AKeyTurnHoldsUntilThePointerMoves) {
    TextGrid grid({"............", "............", "############"});
    FakeHost host(grid);
    host.hero.placeAt(5, 0);
    host.hero.state = 3;
    host.pointAt(9, 0);
    PathCursor cursor(host);
    host.moving = true;  // the key's one frame; the hero then faces left
    // This update has to run while the key is down: it is how the cursor learns that the hero was
    // turned by key with the pointer at this place.
    cursor.update(false);
    host.moving = false;
    host.hero.state = 2;
    for (s32 n = 0; n < 30; ++n) {
        cursor.update(false);
    }
    EXPECT_TRUE(host.hero.turns.empty());
    // One pixel is enough: 304 becomes 305, still in tile 9. The hold must therefore compare
    // pointer pixels and not tiles.
    host.pointer.x += 1;
    cursor.update(false);
    ASSERT_EQ(host.hero.turns.size(), 1u);
    EXPECT_EQ(host.hero.turns.front(), "16 pemo_leftturnright");
}

// The pointer on its way to an item button leaves the hero as he faces.
TEST_F(PathCursorTest, APointerOverTheHudDoesNotTurnTheHero) {
    TextGrid grid({"............", "............", "############"});
    FakeHost host(grid);
    host.hero.placeAt(2, 0);
    host.hero.state = 2;
    host.pointAt(9, 1);
    host.overHud = true;
    PathCursor cursor(host);
    cursor.update(false);
    EXPECT_TRUE(host.hero.turns.empty());
    // The pointer has not moved since the last update, yet the turn must come now. Unlike a key
    // turn, time spent over the HUD does not hold the hero until the next pointer move.
    host.overHud = false;
    cursor.update(false);
    ASSERT_EQ(host.hero.turns.size(), 1u);
    EXPECT_EQ(host.hero.turns.front(), "16 pemo_leftturnright");
}

// Open air with a wall and an egg.
const std::vector<std::string> air = {
    "..........",  //
    "..........",  //
    "....#.....",  //
    "....#..ee.",  //
    "....#..ee.",  //
    "..........",  //
};

// One step moves the bubble one tile and takes one use, so 2, 0 needs two uses and fails with one.
// The bubble covers two by two tiles, and the steps are -1 whenever there is no route to show, on
// the hero's own tile too. The target is the pointed tile even then.
TEST_F(PathCursorTest, BubblePreviewKinds) {
    const struct {
        const char* name;
        Point2 pointer;
        s32 uses;
        s32 kind;
        s32 steps;
    } cases[] = {
        {"any route with unlimited uses", {8, 0}, 255, PathCursor::Reachable, 8},
        {"enough uses", {2, 0}, 2, PathCursor::Reachable, 2},
        {"too few uses", {2, 0}, 1, PathCursor::NoPath, -1},
        {"the hero's own tile", {0, 0}, 255, PathCursor::BubbleSelf, -1},
        {"an egg blocks the bubble", {7, 3}, 255, PathCursor::NoPath, -1},
        {"a wall blocks the bubble", {4, 2}, 255, PathCursor::NoPath, -1},
    };
    TextGrid grid(air);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHost host(grid);
        host.hero.placeAt(0, 0);
        host.hero.state = 55;
        host.uses = c.uses;
        host.pointAt(c.pointer.x, c.pointer.y);
        PathCursor cursor(host);
        EXPECT_EQ(cursor.update(true), c.kind);
        EXPECT_EQ(cursor.getTarget(), c.pointer);
        EXPECT_EQ(cursor.getBubbleSteps(), c.steps);
    }
}

// The pointer rests on one tile while uses, hero position and grid change in turn. A cursor that
// reuses its last preview must compare all of these, or one of the steps below shows a stale
// result.
TEST_F(PathCursorTest, RestingPreviewFollowsWhatItDependsOn) {
    TextGrid grid(air);
    FakeHost host(grid);
    host.hero.placeAt(0, 0);
    host.hero.state = 55;
    host.uses = 2;
    host.pointAt(2, 0);
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);

    // Fewer uses.
    host.uses = 1;
    EXPECT_EQ(cursor.update(true), PathCursor::NoPath);
    // The hero floats closer: its current tile counts, not one kept from an
    // earlier walking preview.
    host.hero.placeAt(1, 0);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);
    EXPECT_EQ(cursor.getBubbleSteps(), 1);
    // A block lands in the way.
    grid.set(3, 0, '#');
    EXPECT_EQ(cursor.update(true), PathCursor::NoPath);
    grid.set(3, 0, '.');
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);

    // Off screen and back: the same preview again.
    host.pointer = {-5, -5};
    cursor.update(true);
    host.pointAt(2, 0);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);
    EXPECT_EQ(cursor.getTarget(), Point2(2, 0));
}

// Pointer, hero and grid stay the same and only the argument of update changes, so a kept preview
// must also remember which of the two it was made for.
TEST_F(PathCursorTest, BubbleAndWalkingPreviewsAreKeptApart) {
    TextGrid grid(air);
    FakeHost host(grid);
    host.hero.placeAt(0, 0);
    host.pointAt(8, 0);
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);
    // Walking, the hero only falls from here.
    EXPECT_EQ(cursor.update(false), PathCursor::NoPath);
    EXPECT_EQ(cursor.update(true), PathCursor::Reachable);
}

TEST_F(PathCursorTest, RestingWalkPreviewSeesTheGridChange) {
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    host.pointAt(0, 3);
    PathCursor cursor(host);
    EXPECT_EQ(cursor.update(false), PathCursor::NoPath);
    // A crate fills the hazard: the far floor can be walked to.
    grid.set(4, 5, '#');
    grid.set(5, 5, '#');
    EXPECT_EQ(cursor.update(false), PathCursor::Reachable);
    EXPECT_EQ(cursor.getTarget(), Point2(0, 3));
}

TEST_F(PathCursorTest, Fading) {
    TextGrid grid(ledges);
    FakeHost host(grid);
    host.hero.placeAt(10, 0);
    PathCursor cursor(host);
    // With false as second argument the alpha stays until update lowers it by the configured 100:
    // 255, 155, 55, then 0, as it stops there and does not go below. With true it jumps to its end
    // value without an update.
    cursor.setVisible(false, false);
    EXPECT_EQ(cursor.getAlpha(), 255);
    cursor.update(false);
    EXPECT_EQ(cursor.getAlpha(), 155);
    cursor.update(false);
    cursor.update(false);
    EXPECT_EQ(cursor.getAlpha(), 0);
    cursor.setVisible(true, true);
    EXPECT_EQ(cursor.getAlpha(), 255);
    cursor.setVisible(false, true);
    EXPECT_EQ(cursor.getAlpha(), 0);
}

}  // namespace
}  // namespace pollimo::game
