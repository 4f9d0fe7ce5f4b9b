// The path search on a 255 x 255 maze and on level-sized grids, against a
// plain binary-heap A* over the same moves; and the path cursor's cost per
// frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/game/heap_astar.h"
#include "bench/game/path_levels.h"
#include "bench/support/ratio_reporter.h"
#include "game/game/path_cursor.h"
#include "game/game/path_cursor_host.h"
#include "game/game/path_grid.h"

namespace {

using kx::math::Point2;
using pollimo::s32;
using pollimo::bench::HeapAStar;
using pollimo::bench::PathLevel;
using pollimo::game::AttributeView;
using pollimo::game::PathCursor;
using pollimo::game::PathGrid;

// Runs PathGrid and the plain heap search over the same levels and targets, then times the path
// cursor over a level that stands still. An enumerator's value is the benchmark's first argument
// and so part of its name; main() builds those names again to print ratios, and its printed legend
// follows the same numbering. A change of order here has to be made there too. The levels are
// built once and shared, so both searches see identical cells.
enum Case { BubbleMaze, WalkMaze, WalkLevel, BubbleField };

const PathLevel& levelOf(Case c) {
    // All four levels are built on the first call, whichever case is asked for, and live to the
    // end of the program. Callers may therefore keep references and views into them.
    static const PathLevel bubbleMaze = pollimo::bench::makeBubbleMaze(84);
    static const PathLevel walkMaze = pollimo::bench::makeWalkLevel(255, 255, 11);
    static const PathLevel walkLevel = pollimo::bench::makeWalkLevel(60, 40, 3);
    static const PathLevel bubbleField = pollimo::bench::makeOpenField(255);
    switch (c) {
        case BubbleMaze: return bubbleMaze;
        case WalkMaze: return walkMaze;
        case BubbleField: return bubbleField;
        default: return walkLevel;
    }
}

bool isBubble(Case c) {
    return c == BubbleMaze || c == BubbleField;
}

// The view is made from a pointer to the level's cells, so the level must outlive it and its cells
// must not be resized.
AttributeView viewOf(const PathLevel& level) {
    return AttributeView(level.cells.data(), level.width, level.height);
}

// range(0): the case; range(1): 1 for the sealed target, 0 for the far one.
void targetOf(const PathLevel& level, bool sealed, s32& x, s32& y) {
    x = sealed ? level.sealedX : level.reachableX;
    y = sealed ? level.sealedY : level.reachableY;
}

void PathGridSearch(benchmark::State& state) {
    const Case c = static_cast<Case>(state.range(0));
    const PathLevel& level = levelOf(c);
    // Built outside the loop, like the HeapAStar below, so neither search is charged for
    // allocating its arrays in every iteration.
    PathGrid grid(viewOf(level));
    s32 tx, ty;
    targetOf(level, state.range(1) != 0, tx, ty);
    s32 found = 0;
    for (auto _ : state) {
        // The bubble search reports failure with a negative number, so it is compared with 0;
        // found ends up as 0 or 1 for both kinds.
        found = isBubble(c) ? grid.findBubblePath(level.startX, level.startY, tx, ty) >= 0
                            : grid.findWalkPath(level.startX, level.startY, tx, ty);
        benchmark::DoNotOptimize(found);
    }
    state.counters["expanded"] = grid.getExpandedCount();
    state.counters["found"] = found;
}

void HeapAStarSearch(benchmark::State& state) {
    const Case c = static_cast<Case>(state.range(0));
    const PathLevel& level = levelOf(c);
    HeapAStar search(viewOf(level));
    s32 tx, ty;
    targetOf(level, state.range(1) != 0, tx, ty);
    s32 found = 0;
    for (auto _ : state) {
        found = search.find(level.startX, level.startY, tx, ty, isBubble(c)) >= 0;
        benchmark::DoNotOptimize(found);
    }
    // find() sets its count back to 0 on each call, so this is the work of the last search and not
    // a sum over the iterations.
    state.counters["expanded"] = search.expanded;
    state.counters["found"] = found;
}

void searchCases(benchmark::internal::Benchmark* b) {
    // These names become part of the benchmark's name, as in "case:0/sealed:1", which main() looks
    // up.
    b->ArgNames({"case", "sealed"});
    for (s32 c : {BubbleMaze, WalkMaze, WalkLevel, BubbleField}) {
        for (s32 sealed : {1, 0}) {
            b->Args({c, sealed});
        }
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PathGridSearch)->Apply(searchCases);
BENCHMARK(HeapAStarSearch)->Apply(searchCases);

// A level play that holds still: the hero stands at the start, the camera at
// the level's origin.
class StillLevel : public pollimo::game::PathCursorHost, public pollimo::game::PathHero {
public:
    explicit StillLevel(const PathLevel& level) : level_(level) {}
    AttributeView getAttributes() const override { return viewOf(level_); }
    // One object plays both the host and the hero.
    PathHero& getHero() override { return *this; }
    Point2 getPointer() const override { return pointer; }
    bool isPointerShown() const override { return true; }
    pollimo::input::PemoCursor* getPointerCursor() override { return nullptr; }
    // The screen is as large as the whole level at 32 pixels a tile, 1920 x 1280 for the 60 x 40
    // level. Every tile is thus on screen, and screen and level positions are the same.
    Point2 getScreenSize() const override { return {level_.width * 32, level_.height * 32}; }
    Point2 screenToLevel(Point2 screen) const override { return screen; }
    bool isPlaying() const override { return true; }
    bool isHeroCellOnPath() const override { return false; }
    bool isMoveActionDown() const override { return false; }
    bool isPointerOverHud() const override { return false; }
    s32 getBubbleUsesLeft() const override { return 255; }
    Point2 getPixelPosition() const override { return {level_.startX * 32, level_.startY * 32}; }
    Point2 getTilePosition() const override { return {level_.startX, level_.startY}; }
    s32 getState() const override { return 0; }
    bool mayTurn() const override { return false; }
    void playTurn(s32, const std::string&) override {}

    // In pixels; CursorFrame sets it before each update.
    Point2 pointer;

private:
    const PathLevel& level_;
};

// range(0): the case; range(1): 1 when the pointer rests on the sealed target,
// 0 when it moves between it and the tile beside it every frame (each frame a
// new preview, as without reuse).
void CursorFrame(benchmark::State& state) {
    // The offsets are static to PathCursor: loaded before the cursor is made and freed after the
    // last update.
    PathCursor::loadOffsets(POLLIMO_SOURCE_DIR "/data/");
    const Case c = static_cast<Case>(state.range(0));
    const PathLevel& level = levelOf(c);
    StillLevel host(level);
    PathCursor cursor(host);
    const Point2 tiles[2] = {{level.sealedX, level.sealedY}, {level.sealedX + 1, level.sealedY}};
    const bool resting = state.range(1) != 0;
    s32 frame = 0;
    for (auto _ : state) {
        // A moving pointer takes tiles 0, 1, 0, 1 and so on; a resting one stays on tile 0 and
        // frame is not advanced.
        const Point2 tile = tiles[resting ? 0 : frame++ & 1];
        // The middle of the tile: tile 5 gives pixel 5 * 32 + 16 = 176.
        host.pointer = {tile.x * 32 + 16, tile.y * 32 + 16};
        benchmark::DoNotOptimize(cursor.update(isBubble(c)));
    }
    state.counters["kind"] = cursor.getKind();
    PathCursor::freeOffsets();
}

BENCHMARK(CursorFrame)
    ->ArgNames({"case", "resting"})
    ->Args({WalkLevel, 1})
    ->Args({WalkLevel, 0})
    ->Args({WalkMaze, 1})
    ->Args({WalkMaze, 0})
    ->Args({BubbleMaze, 1})
    ->Args({BubbleMaze, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return kx::bench::runWithRatios(argc, argv, [](const kx::bench::RatioReporter& reporter) {
        std::printf(
            "\nRatios (sorted list / binary heap); case 0 bubble maze 255, 1 walking maze 255,"
            " 2 walking level 60x40, 3 open bubble field 255:\n");
        // Case and target as searchCases() registers them; a pair added there needs an entry here
        // to have its ratio printed.
        for (const char* args :
             {"case:0/sealed:1", "case:0/sealed:0", "case:1/sealed:1", "case:1/sealed:0",
              "case:2/sealed:1", "case:2/sealed:0", "case:3/sealed:1", "case:3/sealed:0"}) {
            // The first name is divided by the second, so a value below 1 means that PathGrid was
            // faster than the heap.
            reporter.printRatio(std::string("PathGridSearch/") + args,
                                std::string("HeapAStarSearch/") + args);
        }
        std::printf("\nCursor frame, resting / moving pointer:\n");
        // Only the cases registered for CursorFrame; the open bubble field is not among them.
        for (const char* c : {"case:2", "case:1", "case:0"}) {
            reporter.printRatio(std::string("CursorFrame/") + c + "/resting:1",
                                std::string("CursorFrame/") + c + "/resting:0");
        }
    });
}
