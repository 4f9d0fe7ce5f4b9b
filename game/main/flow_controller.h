// The game's top-level state machine: it owns the level play, the front-end
// menu, the sequences, the fade overlay, the cameras and the input, steps the
// shared services each frame and runs the work of its current state.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/camera.h"
#include "game/common/types.h"
#include "game/input/input_controller.h"

namespace pollimo::sequences {
class Sequence;
class SplashSequence;
class CreditsSequence;
class EndingSequence;
}  // namespace pollimo::sequences

namespace pollimo::game {
class Game;
class LevelControl;
}  // namespace pollimo::game
namespace pollimo::menu {
class PemoMenu;
}

namespace pollimo::main {

class FadeOverlay;
class SaveNoticeBanner;

enum FlowState : s32 {
    Splash = 0,
    Ending = 1,
    Credits = 2,
    EnterMenu = 3,
    Menu = 4,
    StartLevel = 5,
    Play = 6,
    LeaveLevel = 8,
    Quit = 9,
};

enum MenuReturnReason : s32 { AfterSplash = 0, AfterLevel = 1, AfterCredits = 2, AfterEnding = 3 };

class FlowController {
public:
    FlowController();
    ~FlowController();
    FlowController(const FlowController&) = delete;
    FlowController& operator=(const FlowController&) = delete;

    // The process-wide controller, null outside AppMain's lifetime.
    static FlowController* getInstance();
    static void setInstance(FlowController* controller);

    bool initGame();
    void setState(FlowState s);
    void update(float dt);
    void render();
    bool onActivate();
    bool onDeactivate();
    bool onDeviceReset();
    void onOverlayClosed();
    void recentreCameras();
    // The level play as the menus drive it; null before initGame.
    game::LevelControl* levelControl();

    bool windowActive = true;
    bool overlayOpen = false;
    bool levelRendered = false;
    s32 state = -1;
    s32 menuReturnReason = AfterSplash;
    const s32 framesPerSecond = 60;
    const s32 frameTimeMs = 16;
    float cameraDistance = 10.0f;
    std::unique_ptr<FadeOverlay> fadeOverlay;
    // What happened to the save files, told over every screen.
    std::unique_ptr<SaveNoticeBanner> saveNotices;
    std::unique_ptr<game::Game> game;
    std::unique_ptr<menu::PemoMenu> menu;
    std::unique_ptr<sequences::SplashSequence> splash;
    std::unique_ptr<sequences::CreditsSequence> credits;
    std::unique_ptr<sequences::EndingSequence> ending;
    std::shared_ptr<kx::engine::scene::Camera> activeCamera;
    std::shared_ptr<kx::engine::scene::Camera> perspectiveCamera;
    std::shared_ptr<kx::engine::scene::Camera> orthographicCamera;
    input::InputController inputController;

    // The longest the game stays open after Quit so that a save notice is read.
    static constexpr float maxQuitWait = 4.0f;

private:
    s32 tracedState_ = -1;
    float quitWaited_ = 0;
    void recentreCamera(kx::engine::scene::Camera& camera);
    template <class T>
    void runSequence(std::unique_ptr<T>& sequence, s32 reason, float dt);
    void renderSequence(sequences::Sequence* sequence);
};

void initGlobals();
void shutdownGlobals();
// The front end's screens are laid out for at least this size: a smaller
// window is drawn at a larger size that holds it and scaled down to fit.
inline constexpr s32 minimumLayoutWidth = 960;
inline constexpr s32 minimumLayoutHeight = 720;
void useMinimumLayoutSize();
void ensureDefaultProfile();
// The first profile's name: the store's persona name, shortened to what the
// name rules accept, else "Pollimo".
std::wstring defaultProfileName();

}  // namespace pollimo::main
