#include "tools/solve/solution_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/math/random.h"
#include "game/game/game.h"
#include "game/game/path_tracer.h"
#include "game/input/input_context.h"
#include "game/input/input_controller.h"
#include "game/input/mouse_input.h"
#include "game/levels/level_paths.h"
#include "game/levels/pemo_level.h"
#include "game/main/app_main.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "platform/app/win_app.h"
#include "port/win/command_line.h"
#include "port/win/directory.h"

namespace pollimo::solve {

namespace fs = std::filesystem;
using Hero = sprites::PemoSprite;

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Stuck: return "stuck";
        default: return "error";
    }
}

namespace {

constexpr float frameTime = 1.0f / 60.0f;
constexpr s32 waitLimit = 1200;
// Frames the hero must rest before a wait ends.
constexpr s32 restFrames = 8;

// The script's mouse and keys: the last device polled, so its pointer wins.
class ScriptedInput : public input::InputInterface {
public:
    bool isAvailable() override { return true; }
    input::ActionBits poll(input::PointerState& pointer) override {
        if (shown) {
            pointer.x = x;
            pointer.y = y;
            pointer.shown = true;
        }
        return bits | input::MouseInput::buttonBits(left, false, false, 0,
                                                    input::inputContext().gameState, false);
    }
    void setEnabled(bool) override {}

    s32 x = 0, y = 0;
    bool shown = false;
    bool left = false;
    input::ActionBits bits = 0;
};

class PlayerApp : public main::AppMain {
public:
    explicit PlayerApp(std::shared_ptr<ScriptedInput> input)
        : AppMain(false, false), input_(std::move(input)) {}
    bool init() override {
        if (!AppMain::init()) {
            return false;
        }
        main::FlowController::getInstance()->inputController.addDevice(input_);
        return true;
    }

private:
    std::shared_ptr<ScriptedInput> input_;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The shipped level the map is, by its folder and name; else a level of the
// world its folders name, played as a level of no list.
levels::LevelId levelIdFor(const fs::path& map, s32 world) {
    const std::string name = map.stem().string();
    const std::string folder = lower(map.parent_path().filename().string());
    for (s32 w = 1; w <= levels::worldCount; ++w) {
        if (folder != lower(levels::worldFolder(w))) {
            continue;
        }
        for (s32 n = 1; n <= levels::mainLevelCount(w); ++n) {
            const levels::LevelId id{w, n, levels::Main, levels::noProfile};
            if (fs::path(levels::getLevelPath(id)).filename().string() == name) {
                return id;
            }
        }
    }
    if (folder == "cutscenes") {
        for (s32 w = 1; w <= levels::worldCount; ++w) {
            if (name == "enter_" + levels::worldName(w)) {
                return {w, 0, levels::Cutscene, levels::noProfile};
            }
        }
    }
    if (world == 0) {
        for (const fs::path& part : map) {
            for (s32 w = 1; w <= levels::worldCount; ++w) {
                const std::string p = lower(part.string());
                if (p == levels::worldName(w)) {
                    world = w;
                }
            }
        }
    }
    return {world == 0 ? 1 : world, 0, levels::GlobalLevel, levels::noProfile};
}

// The compiled file of a map source: below maps/ of the data folder, at the
// map's place under content/levels.
std::string compiledPath(const std::string& dataDir, const fs::path& map) {
    if (map.extension() == ".pemolevel") {
        return fs::absolute(map).string();
    }
    const std::string text = fs::absolute(map).lexically_normal().string();
    const std::string marker = "content/levels/";
    const size_t at = text.rfind(marker);
    if (at == std::string::npos) {
        return "";
    }
    fs::path rel = text.substr(at + marker.size());
    rel.replace_extension(".pemolevel");
    return (fs::path(dataDir) / "maps" / rel).string();
}

class Player {
public:
    Player(const PlayOptions& options, main::FlowController& flow, kx::app::WinApp& shell,
           ScriptedInput& input)
        : options_(options), flow_(flow), shell_(shell), input_(input), game_(*flow.game) {}

    PlayResult run(const Solution& solution) {
        if (!startPlay()) {
            return finish(Outcome::Stuck, "play never began");
        }
        for (const Command& c : solution.commands) {
            command_ = c.line;
            if (!runCommand(c) && !ended()) {
                return finish(Outcome::Stuck, error_);
            }
            if (ended()) {
                break;
            }
        }
        if (!ended()) {
            // The last command may leave the hero walking to the exit.
            waitForRest();
        }
        if (won_) {
            // The end fade hands the flow on; it must do so without fault.
            const s32 at = frames_;
            for (s32 i = 0; i < 600 && flow_.state == main::Play; ++i) {
                frame();
            }
            frames_ = at;
            return finish(Outcome::Won, "");
        }
        if (lost_) {
            return finish(Outcome::Lost, "");
        }
        return finish(Outcome::Stuck, "the commands ran out before the level ended");
    }

private:
    PlayResult finish(Outcome outcome, const std::string& message) {
        PlayResult r;
        r.outcome = outcome;
        r.frames = frames_;
        r.message = message;
        if (!message.empty() && command_ > 0) {
            r.message = "line " + std::to_string(command_) + ": " + message;
        }
        return r;
    }

    bool ended() const { return won_ || lost_; }

    void frame() {
        shell_.onFrameMove(frameTime);
        if (options_.render) {
            shell_.onFrameRender();
        }
        ++frames_;
        if (game_.getLevelResult() == game::Game::Completed) {
            won_ = true;
        }
        if (!won_ && (game_.getState() == game::GameOver ||
                      (game_.getHero() && game_.getHero()->getState() == Hero::DeadAir))) {
            lost_ = true;
        }
        if (options_.verbose && frames_ % 60 == 0) {
            const Hero* h = game_.getHero();
            std::fprintf(stderr, "frame %d state %d hero %d at %d,%d\n", frames_, game_.getState(),
                         h->getState(), h->getX(), h->getY());
        }
    }

    // Runs frames until play begins, skipping the intro.
    bool startPlay() {
        for (s32 i = 0;
             i < 600 && game_.getState() != game::Intro && game_.getState() != game::Playing; ++i) {
            frame();
        }
        if (game_.getState() == game::Intro) {
            press(input::action::menuAction);
        }
        for (s32 i = 0; i < 600 && game_.getState() != game::Playing; ++i) {
            frame();
        }
        return game_.getState() == game::Playing && waitForRest();
    }

    void press(input::ActionBits bits) {
        input_.bits = bits;
        frame();
        input_.bits = 0;
        frame();
    }

    bool atRest() {
        Hero& h = *game_.getHero();
        const s32 s = h.getState();
        const bool resting = h.isStanding() || s == Hero::BubbleIdle;
        game::PathTracer* tracer = game_.getPathTracer();
        return game_.getState() == game::Playing && resting && !(tracer && tracer->isActive());
    }

    bool waitForRest() {
        s32 still = 0;
        s32 lastX = -1, lastY = -1, lastState = -1;
        for (s32 i = 0; i < waitLimit; ++i) {
            frame();
            if (ended()) {
                return true;
            }
            Hero& h = *game_.getHero();
            const bool same = h.getX() == lastX && h.getY() == lastY && h.getState() == lastState;
            lastX = h.getX();
            lastY = h.getY();
            lastState = h.getState();
            still = same && atRest() ? still + 1 : 0;
            if (still >= restFrames) {
                return true;
            }
        }
        error_ = "wait: the hero did not come to rest in " + std::to_string(waitLimit) + " frames";
        return false;
    }

    // Screen position of a cell's centre through the camera.
    void cellOnScreen(s32 cx, s32 cy, s32& sx, s32& sy) const {
        const game::PemoCamera& cam = game_.getCamera();
        sx = cx * 32 + 16 - s32(std::floor(cam.getX()));
        sy = cy * 32 + 16 - s32(std::floor(cam.getY()));
    }

    // Scrolls the view until the cell stands clear of the screen's edges and
    // the item bar, then moves the pointer there.
    bool point(s32 cx, s32 cy) {
        const s32 w = main::getScreenWidth(), h = main::getScreenHeight();
        const s32 margin = 48, bottom = 112;
        for (s32 i = 0;; ++i) {
            s32 sx = 0, sy = 0;
            cellOnScreen(cx, cy, sx, sy);
            input::ActionBits dirs = 0;
            dirs |= sx < margin ? input::action::left : sx > w - margin ? input::action::right : 0;
            dirs |= sy < margin ? input::action::up : sy > h - bottom ? input::action::down : 0;
            if (dirs == 0) {
                input_.bits = 0;
                input_.x = sx;
                input_.y = sy;
                input_.shown = true;
                frame();
                frame();
                return true;
            }
            if (i >= 600) {
                input_.bits = 0;
                error_ = "cell " + std::to_string(cx) + " " + std::to_string(cy) +
                         " cannot be brought onto the screen";
                return false;
            }
            input_.bits = input::action::scrollModifierDir | dirs;
            frame();
        }
    }

    void click() {
        input_.left = true;
        frame();
        input_.left = false;
        frame();
    }

    bool runFrames(s32 n) {
        for (s32 i = 0; i < n && !ended(); ++i) {
            frame();
        }
        return true;
    }

    // Runs until the hero enters one of the states, for at most limit frames.
    bool untilHero(s32 from, s32 to, s32 limit) {
        for (s32 i = 0; i < limit && !ended(); ++i) {
            const s32 s = game_.getHero()->getState();
            if (s >= from && s <= to) {
                return true;
            }
            frame();
        }
        return false;
    }

    s32 selectedType() const { return game_.getSelectedItemType(); }

    bool selectItem(const std::string& name) {
        const s32 type = itemTypeByName(name);
        sprites::ItemSprite* button = game_.findItemButton(type);
        if (!button || button->getStatus() != sprites::ItemSprite::Usable) {
            error_ = "item " + name + " is not on this level's item bar";
            return false;
        }
        for (s32 i = 0; i < 8 && selectedType() != type; ++i) {
            press(input::action::next);
        }
        if (selectedType() != type) {
            error_ = "item " + name + " cannot be selected now";
            return false;
        }
        return true;
    }

    bool use(s32 cx, s32 cy) {
        if (!point(cx, cy)) {
            return false;
        }
        const s32 type = selectedType();
        if (type == 9) {
            // The sucker pulls while use is held: hold it until the hero is done.
            input_.bits = input::action::use;
            bool sucking = false;
            for (s32 i = 0; i < 600 && !ended(); ++i) {
                frame();
                const s32 s = game_.getHero()->getState();
                const bool now = s == Hero::SuckLeft || s == Hero::SuckRight;
                if (sucking && !now) {
                    break;
                }
                sucking = sucking || now;
            }
            input_.bits = 0;
            return waitForRest();
        }
        press(input::action::use);
        if (type == 5 && untilHero(Hero::TeleportLookFront, Hero::TeleportLookDown, 240)) {
            // Choose the ghost under the cell, then confirm it.
            if (!point(cx, cy)) {
                return false;
            }
            click();
            runFrames(2);
            press(input::action::use);
        } else if (type == 1 && untilHero(Hero::BubbleIdle, Hero::BubbleIdle, 240)) {
            // Float to the cell.
            if (!point(cx, cy)) {
                return false;
            }
            click();
        }
        return waitForRest();
    }

    bool runCommand(const Command& c) {
        switch (c.kind) {
            case CommandKind::Wait: return waitForRest();
            case CommandKind::WaitFrames: return runFrames(c.x);
            case CommandKind::Goto:
                if (!point(c.x, c.y)) {
                    return false;
                }
                click();
                return waitForRest();
            case CommandKind::Item: return selectItem(c.name);
            case CommandKind::Use: return use(c.x, c.y);
            case CommandKind::Key:
            case CommandKind::Hold: {
                const input::ActionBits bit = input::getActionBit(c.name);
                if (bit == 0) {
                    error_ = "no action named '" + c.name + "'";
                    return false;
                }
                input_.bits = bit;
                runFrames(c.kind == CommandKind::Key ? 1 : c.x);
                input_.bits = 0;
                frame();
                return true;
            }
        }
        return false;
    }

    const PlayOptions& options_;
    main::FlowController& flow_;
    kx::app::WinApp& shell_;
    ScriptedInput& input_;
    game::Game& game_;
    s32 frames_ = 0;
    s32 command_ = 0;
    bool won_ = false;
    bool lost_ = false;
    std::string error_;
};

}  // namespace

PlayResult playSolution(const PlayOptions& options, const Solution& solution) {
    PlayResult result;
    const fs::path map(options.mapPath);
    const std::string dataDir = fs::absolute(options.dataDir).string();
    const std::string file = compiledPath(dataDir, map);
    if (file.empty() || !fs::exists(file)) {
        result.message = "no compiled level for " + options.mapPath +
                         (file.empty() ? " (not below content/levels)" : " at " + file);
        return result;
    }
    // A user folder of its own: the profile starts fresh and nothing of the
    // player's saves is touched.
    std::string user = (fs::temp_directory_path() / "pollimo_solve_XXXXXX").string();
    if (!mkdtemp(user.data())) {
        result.message = "cannot make a user folder";
        return result;
    }
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("KX_WINDOWED_ONLY", "1", 1);
    // Sound runs for real into nowhere: two engines cannot share the dummy
    // driver's one device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 0);
    std::string previous;
    port::win::getCurrentDirectory(previous);
    if (!port::win::setCurrentDirectory(dataDir)) {
        result.message = "cannot enter the data folder " + dataDir;
        fs::remove_all(user);
        return result;
    }
    const char* argv[] = {"pollimo"};
    port::win::setCommandLine(1, argv);
    kx::math::Random::getStatic().setSeed(options.seed);
    std::srand(options.seed);
    {
        kx::app::AppSettings settings;
        settings.title = "Pollimo";
        settings.fps = 60;
        auto input = std::make_shared<ScriptedInput>();
        kx::app::WinApp shell(new PlayerApp(input), settings);
        shell.frameLimiter = false;
        main::FlowController* flow = main::FlowController::getInstance();
        if (!flow || !flow->game) {
            result.message = "the game did not start";
        } else {
            flow->game->setLevelSource([file](const levels::LevelId&) {
                auto level = std::make_shared<levels::PemoLevel>();
                return level->load(file) ? level : nullptr;
            });
            kx::math::Random::getStatic().setSeed(options.seed);
            std::srand(options.seed);
            const levels::LevelId id = levelIdFor(map, options.world);
            flow->state = main::Play;
            if (!flow->game->loadLevel(id, false)) {
                result.message = "the level did not load: " + file;
            } else {
                flow->game->startLevel(false);
                Player player(options, *flow, shell, *input);
                result = player.run(solution);
            }
        }
    }
    port::win::setCurrentDirectory(previous);
    fs::remove_all(user);
    return result;
}

}  // namespace pollimo::solve
