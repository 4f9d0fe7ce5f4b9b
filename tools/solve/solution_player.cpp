/*
 * Runs the game in-process and drives it with scripted input instead of a player. Commands become
 * changes to the shared ScriptedInput, and each frame() then advances the game one fixed step and
 * records whether the level was won or lost. The waiting methods watch the hero and the level's
 * objects to decide when the next command may begin. playSolution ties it together: it finds the
 * compiled level, builds a LevelSession, starts the level and plays the commands. A session must
 * be ready and have a level started before frames are run.
 */
#include "tools/solve/solution_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <GL/gl.h>

#include "core/math/random.h"
#include "game/game/game.h"
#include "game/game/path_cursor.h"
#include "game/game/path_tracer.h"
#include "game/input/input_context.h"
#include "game/input/input_controller.h"
#include "game/input/mouse_input.h"
#include "game/levels/level_paths.h"
#include "game/levels/pemo_level.h"
#include "game/main/app_main.h"
#include "game/main/flow_controller.h"
#include "game/main/screen.h"
#include "game/sprites/bullet_sprite.h"
#include "game/sprites/crate_sprite.h"
#include "game/sprites/item_sprite.h"
#include "game/sprites/monster_sprite.h"
#include "game/sprites/pemo_sprite.h"
#include "game/sprites/switch_brick.h"
#include "platform/app/win_app.h"
#include "port/win/command_line.h"
#include "port/win/directory.h"
#include "tools/level/level_writer.h"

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

// The fields keep their values between polls, so an action or button stays held until the session
// clears it. The pointer is left untouched until point() has first placed it.
input::ActionBits ScriptedInput::poll(input::PointerState& pointer) {
    if (shown) {
        pointer.x = x;
        pointer.y = y;
        pointer.shown = true;
    }
    return bits | input::MouseInput::buttonBits(left, right, false, 0,
                                                input::inputContext().gameState, false);
}

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// At 60 frames a second this is 20 seconds of game time.
constexpr s32 waitLimit = 1200;
// Frames the hero must rest before a wait ends.
constexpr s32 restFrames = 8;

class PlayerApp : public main::AppMain {
public:
    explicit PlayerApp(std::shared_ptr<ScriptedInput> input)
        : AppMain(false, false), input_(std::move(input)) {}
    bool init() override {
        if (!AppMain::init()) {
            return false;
        }
        // The controller shares this object with the session, so what the session writes to its
        // fields reaches the game at the next poll.
        main::FlowController::getInstance()->inputController.addDevice(input_);
        return true;
    }

private:
    std::shared_ptr<ScriptedInput> input_;
};

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Seeds both the engine's generator and the C library's. It runs before the game is created and
// again in start(), so a level's run does not depend on how many random numbers were drawn before
// it.
void seed(u32 value) {
    kx::math::Random::getStatic().setSeed(value);
    std::srand(value);
}

}  // namespace

// Tries three readings in turn: a main level whose world folder and file name both match, then a
// cutscene named "enter_" plus a world's name, then a global level. The folder is compared without
// regard to case, the file name exactly.
levels::LevelId levelIdFor(const std::string& mapPath, s32 world) {
    const fs::path map(mapPath);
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
    // A given world is kept as it is. Otherwise the loops run on after a match, so the deepest
    // folder that names a world decides.
    if (world == 0) {
        for (const fs::path& part : map) {
            for (s32 w = 1; w <= levels::worldCount; ++w) {
                if (lower(part.string()) == levels::worldName(w)) {
                    world = w;
                }
            }
        }
    }
    return {world == 0 ? 1 : world, 0, levels::GlobalLevel, levels::noProfile};
}

// With data folder "data", the map content/levels/a/b.txt gives <current
// folder>/data/maps/a/b.pemolevel. The result is absolute because LevelSession later changes the
// current directory. It is empty when the map is not below the marker folder.
std::string compiledPath(const std::string& dataDir, const std::string& mapPath) {
    const fs::path map(mapPath);
    if (map.extension() == ".pemolevel") {
        return fs::absolute(map).string();
    }
    const std::string text = fs::absolute(map).lexically_normal().string();
    const std::string marker = "content/levels/";
    // Searching from the end picks the innermost content/levels, should the path hold more than
    // one.
    const size_t at = text.rfind(marker);
    if (at == std::string::npos) {
        return "";
    }
    fs::path rel = text.substr(at + marker.size());
    rel.replace_extension(".pemolevel");
    return (fs::absolute(dataDir) / "maps" / rel).string();
}

// The environment, current directory, command line and seeds are all set before the game is
// created, so that it starts up with them. Each early return leaves game_ null, which is what
// isReady() tests.
LevelSession::LevelSession(const PlayOptions& options)
    : options_(options), input_(std::make_shared<ScriptedInput>()) {
    // A user folder of its own: the profile starts fresh and nothing of the
    // player's saves is touched.
    user_ = (fs::temp_directory_path() / "pollimo_solve_XXXXXX").string();
    // mkdtemp writes the final name over the X characters in user_ itself. On failure the name is
    // cleared so that the destructor does not try to remove a folder that was never made.
    if (!mkdtemp(user_.data())) {
        error_ = "cannot make a user folder";
        user_.clear();
        return;
    }
    setenv("XDG_DATA_HOME", user_.c_str(), 1);
    setenv("KX_WINDOWED_ONLY", "1", 1);
    // Sound runs for real into nowhere: two engines cannot share the dummy
    // driver's one device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    const char* display = std::getenv("DISPLAY");
    // The last argument 0 keeps a video driver already chosen in the environment; the settings
    // above are overwritten.
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 0);
    port::win::getCurrentDirectory(previousDir_);
    const std::string dataDir = fs::absolute(options_.dataDir).string();
    if (!port::win::setCurrentDirectory(dataDir)) {
        error_ = "cannot enter the data folder " + dataDir;
        return;
    }
    // argv_ points into these strings. All of them are members, so the pointers stay valid as long
    // as the session does.
    widthArg_ = std::to_string(options_.width);
    heightArg_ = std::to_string(options_.height);
    argv_[0] = "pollimo";
    argv_[1] = "--width";
    argv_[2] = widthArg_.c_str();
    argv_[3] = "--height";
    argv_[4] = heightArg_.c_str();
    port::win::setCommandLine(5, argv_);
    seed(options_.seed);
    // As the program starts: with the store service, whose layout takes the
    // window size from the command line.
    kx::app::AppSettings settings;
    settings.title = "Pollimo";
    settings.fps = 60;
    settings.steam = true;
    shell_ = std::make_unique<kx::app::WinApp>(new PlayerApp(input_), settings);
    // frame() passes a fixed time step, so the game need not be held to real time.
    shell_->frameLimiter = false;
    flow_ = main::FlowController::getInstance();
    if (!flow_ || !flow_->game) {
        error_ = "the game did not start";
        return;
    }
    // flow_ and game_ are borrowed pointers; the session does not delete them.
    game_ = flow_->game.get();
}

// The order matters: the borrowed pointers are dropped first, then the game goes while its data
// folder is still current and its user folder still exists. Only then are the directory restored
// and the user folder deleted.
LevelSession::~LevelSession() {
    game_ = nullptr;
    flow_ = nullptr;
    shell_.reset();
    if (!previousDir_.empty()) {
        port::win::setCurrentDirectory(previousDir_);
    }
    if (!user_.empty()) {
        std::error_code ignored;
        fs::remove_all(user_, ignored);
    }
}

// Can be called again on the same session: the seeds, the end flags and the frame count are all
// reset before the level loads.
bool LevelSession::start(const std::string& levelFile, const levels::LevelId& id) {
    if (!game_) {
        return false;
    }
    const std::string file = levelFile;
    // The source ignores the id it is asked for, so the given file is loaded whatever id the level
    // plays as. The path is captured by value because the callback stays with the game after this
    // call returns.
    game_->setLevelSource([file](const levels::LevelId&) {
        auto level = std::make_shared<levels::PemoLevel>();
        return level->load(file) ? level : nullptr;
    });
    seed(options_.seed);
    won_ = lost_ = false;
    frames_ = 0;
    flow_->state = main::Play;
    if (!game_->loadLevel(id, false)) {
        error_ = "the level did not load: " + file;
        return false;
    }
    game_->startLevel(false);
    return true;
}

// Compiles the map into the session's user folder, where the destructor removes it. Each call
// overwrites the same file.
bool LevelSession::startText(const std::string& mapText, const levels::LevelId& id) {
    tools::level::LevelSource source;
    std::string why;
    if (!tools::level::parseLevelText(mapText, source, why)) {
        error_ = "map: " + why;
        return false;
    }
    levelFile_ = user_ + "/level.pemolevel";
    const std::vector<u8> bytes =
        tools::level::pack(tools::level::writePayload(source), tools::level::Packing::Stored);
    std::ofstream out(levelFile_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the bytes to disk before start() has the game read the file back.
    out.close();
    return start(levelFile_, id);
}

// Every step of game time goes through here, so frames_ counts them all. The end flags are sticky:
// once set they stay until the next start(), and callers test them instead of the game's state.
void LevelSession::frame() {
    shell_->onFrameMove(frameTime);
    if (options_.render) {
        shell_->onFrameRender();
    }
    ++frames_;
    if (game_->getLevelResult() == game::Game::Completed) {
        won_ = true;
    }
    const Hero* hero = game_->getHero();
    // A win is tested first, so a frame that shows both a completed level and a dead hero counts
    // as won.
    if (!won_ && (game_->getState() == game::GameOver || hero->getState() == Hero::DeadAir)) {
        lost_ = true;
    }
    if (options_.trace) {
        std::fprintf(stderr, "frame %d state %d hero %d at %d,%d\n", frames_, game_->getState(),
                     hero->getState(), hero->getX(), hero->getY());
    }
}

// Draws the current state without advancing the game or frames_.
void LevelSession::renderFrame() {
    shell_->onFrameRender();
    glFinish();
}

void LevelSession::frames(s32 n) {
    for (s32 i = 0; i < n; ++i) {
        frame();
    }
}

// Takes two frames: one with the action held and one with it released, so that a following press
// of the same action starts from a released key. It replaces whatever bits were held before.
void LevelSession::press(input::ActionBits bits) {
    input_->bits = bits;
    frame();
    input_->bits = 0;
    frame();
}

// Each loop allows 600 frames, 10 seconds of game time. The first ends at the intro or directly at
// play, and the menu action is pressed only if there is an intro to leave.
bool LevelSession::enterPlay() {
    for (s32 i = 0;
         i < 600 && game_->getState() != game::Intro && game_->getState() != game::Playing; ++i) {
        frame();
    }
    if (game_->getState() == game::Intro) {
        press(input::action::menuAction);
    }
    for (s32 i = 0; i < 600 && game_->getState() != game::Playing; ++i) {
        frame();
    }
    if (game_->getState() != game::Playing) {
        error_ = "play never began";
        return false;
    }
    return waitForRest();
}

// A hero floating idle in a bubble also counts as resting, because use() must get control back
// there to send the bubble to its cell.
bool LevelSession::atRest() {
    const Hero& h = *game_->getHero();
    const bool resting = h.isStanding() || h.getState() == Hero::BubbleIdle;
    game::PathTracer* tracer = game_->getPathTracer();
    if (game_->getState() != game::Playing || !resting || (tracer && tracer->isActive())) {
        return false;
    }
    // Blocks, bridges and shots settle before the next step.
    if (game_->getCrateUnderConstruction()->getState() != sprites::CrateSprite::Inactive ||
        game_->bridgeBuilders().size() > 0 || game_->getBullet()->getState() != 0) {
        return false;
    }
    for (s32 i = 0; i < game_->crates().size(); ++i) {
        if (game_->crates().at(i)->getState() != sprites::CrateSprite::Solid) {
            return false;
        }
    }
    for (s32 i = 0; i < game_->switchBricks().size(); ++i) {
        if (game_->switchBricks().at(i)->getState() != sprites::SwitchBrick::Solid) {
            return false;
        }
    }
    return true;
}

// Counts consecutive frames in which the hero keeps position and state while atRest() holds; one
// frame that differs sets the count back to 0. A hero already at rest takes nine frames: one to
// record the position and eight to match it. True also means that the level ended, so callers must
// look at won_ and lost_.
bool LevelSession::waitForRest() {
    s32 still = 0;
    s32 lastX = -1, lastY = -1, lastState = -1;
    for (s32 i = 0; i < waitLimit; ++i) {
        frame();
        if (won_ || lost_) {
            return true;
        }
        const Hero& h = *game_->getHero();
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

// Scrolls until the cell's centre lies inside the margins, then leaves the pointer there. Cells
// are 32 pixels wide: cell 10 with the camera at x 100.5 gives 10 * 32 + 16 - 100 = 236. With a
// 1280 pixel wide screen, x must lie from 48 to 1232.
bool LevelSession::point(s32 cx, s32 cy) {
    const s32 w = main::getScreenWidth(), h = main::getScreenHeight();
    const s32 margin = 48, bottom = 112;
    for (s32 i = 0;; ++i) {
        const game::PemoCamera& cam = game_->getCamera();
        const s32 sx = cx * 32 + 16 - s32(std::floor(cam.getX()));
        const s32 sy = cy * 32 + 16 - s32(std::floor(cam.getY()));
        input::ActionBits dirs = 0;
        // At most one direction is set per axis, but both axes can scroll in the same frame. The
        // camera is read anew on each pass, so the scrolling stops as soon as the cell is in
        // range.
        dirs |= sx < margin ? input::action::left : sx > w - margin ? input::action::right : 0;
        dirs |= sy < margin ? input::action::up : sy > h - bottom ? input::action::down : 0;
        if (dirs == 0) {
            // The scroll keys are released before the pointer is placed, and two frames then run
            // so that the game sees the new position before a click follows.
            input_->bits = 0;
            input_->x = sx;
            input_->y = sy;
            input_->shown = true;
            frame();
            frame();
            return true;
        }
        // Tested after the range check, so a cell that comes into view with the 600th scroll frame
        // still succeeds.
        if (i >= 600) {
            input_->bits = 0;
            error_ = "cell " + std::to_string(cx) + " " + std::to_string(cy) +
                     " cannot be brought onto the screen";
            return false;
        }
        input_->bits = input::action::scrollModifierDir | dirs;
        frame();
    }
}

// Clicks wherever point() last put the pointer, with one frame down and one frame up.
void LevelSession::click() {
    if (options_.verbose) {
        game::PathCursor* c = game_->getPathCursor();
        std::fprintf(stderr, "  click at %d,%d: cursor kind %d target %d,%d\n", input_->x,
                     input_->y, c ? c->getKind() : -1, c ? c->getTarget().x : -1,
                     c ? c->getTarget().y : -1);
    }
    input_->left = true;
    frame();
    input_->left = false;
    frame();
}

// Relies on the order of the hero's states: any value from `from` to `to` counts. The state is
// tested before a frame is run, so no time passes if the hero is already there. False means the
// limit ran out or the level ended.
bool LevelSession::untilHero(s32 from, s32 to, s32 limit) {
    for (s32 i = 0; i < limit && !won_ && !lost_; ++i) {
        const s32 s = game_->getHero()->getState();
        if (s >= from && s <= to) {
            return true;
        }
        frame();
    }
    return false;
}

s32 LevelSession::selectedType() const {
    return game_->getSelectedItemType();
}

bool LevelSession::selectItem(const std::string& name) {
    const s32 type = itemTypeByName(name);
    sprites::ItemSprite* button = game_->findItemButton(type);
    if (!button || button->getStatus() != sprites::ItemSprite::Usable) {
        error_ = "item " + name + " is not on this level's item bar";
        return false;
    }
    // There is no direct choice of an item, so `next` is pressed until the wanted type comes up,
    // at most eight times or 16 frames.
    for (s32 i = 0; i < 8 && selectedType() != type; ++i) {
        press(input::action::next);
    }
    if (selectedType() != type) {
        error_ = "item " + name + " cannot be selected now";
        return false;
    }
    return true;
}

// Points at the cell, lets the hero settle and triggers the selected item. Sucker, teleport and
// bubble need more input after that; the other types just wait for rest.
bool LevelSession::use(s32 cx, s32 cy) {
    if (!point(cx, cy)) {
        return false;
    }
    const s32 type = selectedType();
    // The hero may have turned towards the pointer: let it finish.
    if (!waitForRest()) {
        return false;
    }
    if (type == 9) {
        // The sucker pulls while use is held: hold it until the hero is done.
        input_->bits = input::action::use;
        // The pull need not begin on the first frame, so the loop ends only when a suck state has
        // been seen and then left. If none is seen, the key is released after 600 frames.
        bool sucking = false;
        for (s32 i = 0; i < 600 && !won_ && !lost_; ++i) {
            frame();
            const s32 s = game_->getHero()->getState();
            const bool now = s == Hero::SuckLeft || s == Hero::SuckRight;
            if (sucking && !now) {
                break;
            }
            sucking = sucking || now;
        }
        input_->bits = 0;
        return waitForRest();
    }
    press(input::action::use);
    // If the hero does not start looking around within 240 frames, the choice is skipped and only
    // the wait below remains.
    if (type == 5 && untilHero(Hero::TeleportLookFront, Hero::TeleportLookDown, 240)) {
        // Choose the ghost under the cell, then confirm it.
        if (!point(cx, cy)) {
            return false;
        }
        click();
        frames(2);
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

// False comes with a reason in error_. True says only that the command was carried out, not that
// the level is still running.
bool LevelSession::run(const Command& c) {
    switch (c.kind) {
        case CommandKind::Wait: return waitForRest();
        case CommandKind::WaitFrames:
            for (s32 i = 0; i < c.x && !won_ && !lost_; ++i) {
                frame();
            }
            return true;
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
            input_->bits = bit;
            // The parser leaves x at 0 for a key command, so its single frame is given here. A
            // hold runs its full count even if the level ends meanwhile.
            frames(c.kind == CommandKind::Key ? 1 : c.x);
            input_->bits = 0;
            frame();
            return true;
        }
    }
    return false;
}

void LevelSession::report(s32 line) {
    const Hero* h = game_->getHero();
    sprites::ItemSprite* b = game_->findItemButton(selectedType());
    std::fprintf(stderr, "line %d: frame %d state %d hero %d at %d,%d item %d uses %d\n", line,
                 frames_, game_->getState(), h->getState(), h->getX(), h->getY(), selectedType(),
                 b ? b->getUsesLeft() : -1);
    for (s32 i = 0; i < game_->crates().size(); ++i) {
        const auto* k = game_->crates().at(i);
        std::fprintf(stderr, "  crate at %d,%d state %d\n", k->getX(), k->getY(), k->getState());
    }
    for (s32 i = 0; i < game_->getMonsterCount(); ++i) {
        const auto* k = game_->getMonster(i);
        std::fprintf(stderr, "  monster at %d,%d state %d\n", k->getX(), k->getY(), k->getState());
    }
    for (s32 i = 0; i < game_->switchBricks().size(); ++i) {
        const auto* k = game_->switchBricks().at(i);
        std::fprintf(stderr, "  brick at %d,%d state %d\n", k->getX(), k->getY(), k->getState());
    }
}

PlayResult LevelSession::finish(Outcome outcome, const std::string& message) {
    PlayResult r;
    r.outcome = outcome;
    r.frames = frames_;
    r.message = message;
    if (!message.empty() && command_ > 0) {
        r.message = "line " + std::to_string(command_) + ": " + message;
    }
    return r;
}

PlayResult LevelSession::play(const Solution& solution) {
    command_ = 0;
    if (!enterPlay()) {
        return finish(Outcome::Stuck, error_);
    }
    for (const Command& c : solution.commands) {
        command_ = c.line;
        const bool done = run(c);
        // Reported before the result is judged, so the state after a failed command is shown too.
        if (options_.verbose) {
            report(c.line);
        }
        // A command that fails because the level has just ended is not stuck: the end flags take
        // precedence.
        if (!done && !won_ && !lost_) {
            return finish(Outcome::Stuck, error_);
        }
        if (won_ || lost_) {
            break;
        }
    }
    if (!won_ && !lost_) {
        // The last command may leave the hero walking to the exit.
        waitForRest();
    }
    if (won_) {
        // The end fade hands the flow on; it must do so without fault.
        const s32 at = frames_;
        for (s32 i = 0; i < 600 && flow_->state == main::Play; ++i) {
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

// A new PlayResult has the outcome Error, so the early returns need only a message. The file is
// looked up before the session exists, while relative paths still refer to the caller's directory.
PlayResult playSolution(const PlayOptions& options, const Solution& solution) {
    PlayResult result;
    const std::string file = compiledPath(options.dataDir, options.mapPath);
    if (file.empty() || !fs::exists(file)) {
        result.message = "no compiled level for " + options.mapPath +
                         (file.empty() ? " (not below content/levels)" : " at " + file);
        return result;
    }
    LevelSession session(options);
    if (!session.isReady()) {
        result.message = session.getError();
        return result;
    }
    if (!session.start(file, levelIdFor(options.mapPath, options.world))) {
        result.message = session.getError();
        return result;
    }
    return session.play(solution);
}

}  // namespace pollimo::solve
