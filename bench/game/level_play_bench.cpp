// The level play on the largest shipped level (the largest level in the data
// when none is shipped yet), in the running game at 1280 x 720 under Mesa:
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

Largest largestLevel() {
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
        // A shipped level wins over any test level.
        if ((shipped && !best.shipped) || (shipped == best.shipped && cells > best.cells)) {
            best = {entry.path().string(), cells, shipped};
        }
    }
    return best;
}

struct Bench {
    std::unique_ptr<solve::LevelSession> session;
    Largest level;
    levels::LevelId id;
    bool ok = false;
};

Bench& bench() {
    static Bench b = [] {
        Bench made;
        solve::PlayOptions options;
        options.dataDir = POLLIMO_DATA_DIR;
        options.render = false;
        made.session = std::make_unique<solve::LevelSession>(options);
        made.level = largestLevel();
        made.id = solve::levelIdFor(made.level.file, 0);
        made.ok = made.session->isReady() && !made.level.file.empty() &&
                  made.session->start(made.level.file, made.id) && made.session->enterPlay();
        return made;
    }();
    return b;
}

void label(benchmark::State& state, const Bench& b) {
    state.SetLabel(fs::path(b.level.file).filename().string() + " " +
                   std::to_string(b.level.cells) + " cells" + (b.level.shipped ? "" : " (test)"));
}

void BM_LoadLevel(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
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
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);

// The pointer circles over the middle of the screen, one step a frame.
void movePointer(solve::LevelSession& s, s32 frame) {
    s.input().shown = true;
    s.input().x = 640 + s32(300 * std::cos(frame * 0.05));
    s.input().y = 300 + s32(200 * std::sin(frame * 0.05));
}

void BM_Update(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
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
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

void BM_Render(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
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
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pollimo
