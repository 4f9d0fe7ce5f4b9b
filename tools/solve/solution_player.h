// Plays a level in the real game for solutions and tests: the game starts with
// a fresh profile, a level is loaded from a file or a text map, and input is
// fed through the input controller frame by frame at a fixed 1/60 s with fixed
// seeds. A level's solution runs as a list of such steps.
#pragma once

#include <memory>
#include <string>

#include "game/common/types.h"
#include "game/input/input_interface.h"
#include "game/levels/level_id.h"
#include "tools/solve/solution.h"

namespace kx::app {
class WinApp;
}
namespace pollimo::game {
class Game;
}
namespace pollimo::main {
class FlowController;
}

namespace pollimo::solve {

enum class Outcome { Won, Lost, Stuck, Error };

const char* outcomeName(Outcome outcome);

struct PlayOptions {
    std::string dataDir;  // the built data folder
    // The level's map source (content/levels/<folder>/<name>.txt, read from the
    // data folder's maps/<folder>/<name>.pemolevel) or a .pemolevel file.
    std::string mapPath;
    s32 world = 0;  // 0: from the map's folders, else 1
    u32 seed = 1;
    s32 width = 1280;  // the window, as the game's --width and --height give it
    s32 height = 720;
    bool render = true;
    bool verbose = false;  // the state after each command
    bool trace = false;    // and after every frame
};

struct PlayResult {
    Outcome outcome = Outcome::Error;
    s32 frames = 0;
    std::string message;
};

// The script's mouse and keys: the last device the controller polls, so its
// pointer wins once shown.
class ScriptedInput : public input::InputInterface {
public:
    bool isAvailable() override { return true; }
    input::ActionBits poll(input::PointerState& pointer) override;
    void setEnabled(bool) override {}

    s32 x = 0, y = 0;
    bool shown = false;
    bool left = false;   // primary pointer button
    bool right = false;  // secondary pointer button
    input::ActionBits bits = 0;
};

// One game with one level at a time. The game's services are process-wide:
// one session at a time.
class LevelSession {
public:
    explicit LevelSession(const PlayOptions& options);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // False when the game did not start; getError() says why.
    bool isReady() const { return game_ != nullptr; }
    const std::string& getError() const { return error_; }

    // Loads and starts a compiled level file, or a text map compiled first.
    bool start(const std::string& levelFile, const levels::LevelId& id);
    bool startText(const std::string& mapText, const levels::LevelId& id);
    // Skips the intro and runs until play begins and the hero rests.
    bool enterPlay();

    void frame();
    void frames(s32 n);
    // One drawn frame alone, finished on the GPU (for measurements).
    void renderFrame();
    void press(input::ActionBits bits);
    bool point(s32 cellX, s32 cellY);
    void click();
    bool waitForRest();
    bool selectItem(const std::string& name);
    bool use(s32 cellX, s32 cellY);
    bool run(const Command& command);
    // Plays every command, then reports how the level ended.
    PlayResult play(const Solution& solution);

    bool isWon() const { return won_; }
    bool isLost() const { return lost_; }
    s32 getFrames() const { return frames_; }
    ScriptedInput& input() { return *input_; }
    game::Game& game() { return *game_; }
    main::FlowController& flow() { return *flow_; }

private:
    bool atRest();
    bool untilHero(s32 from, s32 to, s32 limit);
    s32 selectedType() const;
    void report(s32 line);
    PlayResult finish(Outcome outcome, const std::string& message);

    PlayOptions options_;
    std::string user_;
    std::string previousDir_;
    std::string levelFile_;
    std::string widthArg_, heightArg_;
    const char* argv_[5] = {};
    std::shared_ptr<ScriptedInput> input_;
    std::unique_ptr<kx::app::WinApp> shell_;
    main::FlowController* flow_ = nullptr;
    game::Game* game_ = nullptr;
    s32 frames_ = 0;
    s32 command_ = 0;
    bool won_ = false;
    bool lost_ = false;
    std::string error_;
};

// The id a map plays as: the shipped level its folder and name give, else a
// level of no list in the world its folders name (or the given world, else 1).
levels::LevelId levelIdFor(const std::string& mapPath, s32 world);
// The compiled file of a map source below content/levels, in the data folder.
std::string compiledPath(const std::string& dataDir, const std::string& mapPath);

PlayResult playSolution(const PlayOptions& options, const Solution& solution);

}  // namespace pollimo::solve
