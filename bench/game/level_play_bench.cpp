// The level play on the largest shipped level and on the largest level of the
// data (the 255 x 255 test level), in the running game at 1280 x 720 under Mesa:
// the load with its textures cached, then Game::update and the drawn frame
// per frame of play with the pointer moving over the level. Run it on an X
// display (xvfb-run): the offscreen driver draws the window only in part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "game/game/game.h"
#include "game/input/input_controller.h"
#include "game/levels/pemo_level.h"
#include "game/main/flow_controller.h"
#include "tools/solve/solution_player.h"

namespace pollimo {
namespace {

namespace fs = std::filesystem;

struct Largest {
    std::string file;
    s32 cells = 0;
    bool shipped = false;
};

// The largest shipped level (argument 0), or the largest level in the data,
// test levels included (argument 1: the 255 x 255 test level).
Largest largestLevel(bool shippedOnly) {
    Largest best;
    const fs::path maps = fs::path(POLLIMO_DATA_DIR) / "maps";
    if (!fs::exists(maps)) {
        return best;
    }
    for (const auto& entry : fs::recursive_directory_iterator(maps)) {
        if (entry.path().extension() != ".pemolevel") {
            continue;
        }
        const bool shipped = entry.path().string().find("/maps/test/") == std::string::npos;
        levels::PemoLevel level;
        if (!level.load(entry.path().string())) {
            continue;
        }
        const s32 cells = level.getWidth() * level.getHeight();
        // With shipped levels asked for, a shipped one wins over any test level.
        const bool better = shippedOnly ? (shipped && !best.shipped) ||
                                              (shipped == best.shipped && cells > best.cells)
                                        : cells > best.cells;
        if (best.file.empty() || better) {
            best = {entry.path().string(), cells, shipped};
        }
    }
    return best;
}

struct Bench {
    std::unique_ptr<solve::LevelSession> session;
    Largest levels[2];
    s32 current = -1;  // the level in play
    levels::LevelId id;
};

Bench& bench() {
    static Bench b = [] {
        Bench made;
        solve::PlayOptions options;
        options.dataDir = POLLIMO_DATA_DIR;
        options.render = false;
        made.session = std::make_unique<solve::LevelSession>(options);
        made.levels[0] = largestLevel(true);
        made.levels[1] = largestLevel(false);
        return made;
    }();
    return b;
}

// Starts the benchmark's level unless it is already in play.
bool enter(Bench& b, s32 which) {
    if (b.current == which) {
        return true;
    }
    b.current = -1;
    const Largest& level = b.levels[which];
    b.id = solve::levelIdFor(level.file, 0);
    if (!b.session->isReady() || level.file.empty() || !b.session->start(level.file, b.id) ||
        !b.session->enterPlay()) {
        return false;
    }
    b.current = which;
    return true;
}

void label(benchmark::State& state, const Bench& b) {
    const Largest& level = b.levels[b.current];
    state.SetLabel(fs::path(level.file).filename().string() + " " + std::to_string(level.cells) +
                   " cells" + (level.shipped ? "" : " (test)"));
}

void BM_LoadLevel(benchmark::State& state) {
    Bench& b = bench();
    if (!enter(b, s32(state.range(0)))) {
        state.SkipWithError("the game or the level did not start");
        return;
    }
    game::Game& game = b.session->game();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.loadLevel(b.id, false));
    }
    game.startLevel(false);
    b.session->enterPlay();
    label(state, b);
}
BENCHMARK(BM_LoadLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pointer circles over the middle of the screen, one step a frame.
void movePointer(solve::LevelSession& s, s32 frame) {
    s.input().shown = true;
    s.input().x = 640 + s32(300 * std::cos(frame * 0.05));
    s.input().y = 300 + s32(200 * std::sin(frame * 0.05));
}

void BM_Update(benchmark::State& state) {
    Bench& b = bench();
    if (!enter(b, s32(state.range(0)))) {
        state.SkipWithError("the game or the level did not start");
        return;
    }
    main::FlowController& flow = b.session->flow();
    game::Game& game = b.session->game();
    s32 frame = 0;
    for (auto _ : state) {
        movePointer(*b.session, ++frame);
        flow.inputController.update();
        game.setActionBits(flow.inputController.getCurrentBits());
        benchmark::DoNotOptimize(game.update(1.0f / 60.0f));
    }
    label(state, b);
}
BENCHMARK(BM_Update)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Render(benchmark::State& state) {
    Bench& b = bench();
    if (!enter(b, s32(state.range(0)))) {
        state.SkipWithError("the game or the level did not start");
        return;
    }
    s32 frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        movePointer(*b.session, ++frame);
        b.session->frame();
        state.ResumeTiming();
        b.session->renderFrame();
    }
    label(state, b);
}
BENCHMARK(BM_Render)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pollimo
