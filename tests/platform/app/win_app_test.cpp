// The shell driving a test game object under a real window and device.
#include "platform/app/win_app.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/fs/fs.h"
#include "core/fs/windows_file_system.h"
#include "core/system/timer.h"
#include "engine/renderer/renderer.h"
#include "platform/app/shell_renderer.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse.h"
#include "port/dxut/dxut.h"
#include "port/dxut/sdl_events.h"
#include "port/steam/service_hooks.h"
#include "port/steam/steam_api.h"
#include "port/win/command_line.h"
#include "port/win/cursor.h"
#include "port/win/directory.h"
#include "port/win/main_window.h"
#include "port/win/message_box.h"
#include "tests/support/gl/gl_test.h"

namespace {

using namespace kx;
using namespace kx::app;
using Clock = std::chrono::steady_clock;

// The renderer and the game object write to this one log, which is what lets a test check the
// order of calls between them. It lasts as long as the process, so SetUp() clears it.
std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

void note(const std::string& what) {
    events().push_back(what);
}

// Takes the engine renderer's place and logs the shell's calls. Tests set its fields to make
// creation or a reset fail, to add viewports or to ask for half rate. setShellRenderer() receives
// ownership; the fixture keeps a plain pointer.
class RecordingRenderer : public ShellRenderer {
public:
    bool createResult = true;
    bool halfRateFlag = false;
    int failResets = 0;  // the next resets that fail
    s32 viewports = 1;
    bool ds = false;
    // Set by start() once the shell exists. While it is null, endFrame() measures nothing.
    const WinApp* shell = nullptr;
    std::vector<s32> frameLengths;  // ms from each frame move's start to the frame's end
    // Runs between the window and the device.
    std::function<void()> beforeDevice;

    bool exists() const override { return created_; }
    bool create(bool layoutDs) override {
        note(std::string("create ds=") + (layoutDs ? "1" : "0"));
        created_ = createResult;
        ds = layoutDs;
        return createResult;
    }
    void destroy() override {
        note("destroy");
        created_ = false;
    }
    void setClearColorBlack() override { note("clear black"); }
    void loadNamespaces() override {
        note("namespaces");
        // This is the last call before the device is made, so a test can spoil device creation
        // here and leave the window intact.
        if (beforeDevice) {
            beforeDevice();
        }
    }
    // Only an exact 0 is told apart; a real time step is logged as dt, since its length differs
    // from run to run.
    void frameMove(float s) override { note("frameMove " + std::string(s == 0.0f ? "0" : "dt")); }
    void beginFrame() override { note("beginFrame"); }
    s32 viewportCount() const override { return viewports; }
    void beginViewport(s32 i, bool last) override {
        note("beginViewport " + std::to_string(i) + (last ? " last" : ""));
    }
    void beginHud() override { note("beginHud"); }
    void endHud() override { note("endHud"); }
    void endViewport(s32 i) override { note("endViewport " + std::to_string(i)); }
    void endFrame() override {
        note("endFrame");
        if (shell != nullptr) {
            // The limiter has run: what it waited for, from the frame's start.
            frameLengths.push_back(static_cast<s32>(
                system::Timer::getInstance()->getMilliSeconds() - shell->frameStartMs));
        }
    }
    bool halfRate() const override { return halfRateFlag; }
    void onDeviceCreated() override { note("deviceCreated"); }
    bool onDeviceReset() override {
        // Each failure uses up one count, so later resets succeed again without the test having to
        // step in.
        if (failResets > 0) {
            --failResets;
            note("deviceReset failed");
            return false;
        }
        note("deviceReset");
        return true;
    }
    void onDeviceLost() override { note("deviceLost"); }
    void onDeviceDestroyed() override { note("deviceDestroyed"); }
    input::ScreenScale screenScale() const override { return {ds, 1.0f, 1.0f}; }

private:
    bool created_ = false;
};

// Logs what the shell asks of the game and ends the loop by itself after quitAfter counted
// updates. The shell owns it and deletes it, which is logged as ~app.
class RecordingApp : public AppInterface {
public:
    bool initResult = true;
    int quitAfter = 3;  // frames
    // Runs at the start of each update with the frame number (from 1).
    std::function<void(int)> onFrame;
    std::vector<Clock::time_point> updateTimes;
    int frames = 0;

    ~RecordingApp() override { note("~app"); }
    bool init() override {
        note("init");
        return initResult;
    }
    void update(float seconds) override {
        // A zero step is the extra one of half rate. It returns before the count, so neither
        // onFrame nor quitAfter sees it.
        if (seconds == 0.0f) {
            note("update 0");
            return;
        }
        note("update dt");
        ++frames;
        updateTimes.push_back(Clock::now());
        if (onFrame) {
            onFrame(frames);
        }
        // Compared after onFrame has run. The quit request does not cut the frame short: it is
        // still rendered and ended.
        if (frames == quitAfter) {
            dxut::requestQuit(0);
        }
    }
    void render() override { note("render"); }
    void onOverlayShown() override { note("overlay shown"); }
    void onOverlayHidden() override { note("overlay hidden"); }
    void onDeactivated() override { note("deactivated"); }
    void onActivated() override { note("activated"); }
    void onDeviceReset() override { note("app deviceReset"); }
};

// Parallel tests share the X display, so focus and pointer events of the
// window system itself are dropped; only the events a test pushes pass.
bool pushing = false;

// SDL drops an event when the filter returns 0 and queues it when it returns 1.
int onlyPushedEvents(void*, SDL_Event* e) {
    if (pushing) {
        return 1;
    }
    switch (e->type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return 0;
        // Focus changes are the only window events held back; size changes and a close still get
        // through from the window system.
        case SDL_WINDOWEVENT:
            return e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e->window.event == SDL_WINDOWEVENT_FOCUS_LOST
                       ? 0
                       : 1;
        default: return 1;
    }
}

// SDL_PushEvent calls the filter before it returns, so raising the flag around this one call is
// enough.
void push(SDL_Event e) {
    pushing = true;
    SDL_PushEvent(&e);
    pushing = false;
}

// Prints the box instead of showing it, for the death tests to match.
class PrintingPresenter : public port::win::MessagePresenter {
public:
    s32 show(port::win::Window, const std::string& text, const std::string& caption, u32) override {
        std::fprintf(stderr, "[%s|%s]\n", caption.c_str(), text.c_str());
        return port::win::IDOK;
    }
};

class WinAppTest : public ::testing::Test {
protected:
    // Gives each test its own root with a data folder for saves and a run folder to start in,
    // which keeps saves out of the user's data folder and the shell out of the folder the tests
    // were started from. Settings are filled in here but passed to the shell in start(), so a test
    // may change them until then.
    void SetUp() override {
        test::chooseVideoDriver();
        events().clear();
        char pattern[] = "/tmp/kx_win_app_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/data");
        std::filesystem::create_directories(root_ + "/run");
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        ASSERT_TRUE(port::win::getCurrentDirectory(previousDir_));
        ASSERT_TRUE(port::win::setCurrentDirectory(root_ + "/run"));
        auto r = std::make_unique<RecordingRenderer>();
        renderer = r.get();
        setShellRenderer(std::move(r));
        // Puts back a bare command line, as another test in this process may have set options.
        commandLine({});
        settings.title = "Pollimo";
        settings.revision = 5667;
        settings.fps = 0;
        port::win::setMessagePresenter(std::make_unique<PrintingPresenter>());
    }
    // The shell goes first, because its destructor still calls destroy() on the renderer, and only
    // then is the renderer released. The working folder is restored before the root is removed, as
    // it lies inside that root.
    void TearDown() override {
        if (renderer != nullptr) {
            renderer->shell = nullptr;
        }
        shell.reset();
        setShellRenderer(nullptr);
        port::win::setMessagePresenter(nullptr);
        port::win::setCurrentDirectory(previousDir_);
        std::filesystem::remove_all(root_);
    }

    void commandLine(std::vector<std::string> words) {
        words.insert(words.begin(), "pollimo");
        std::vector<const char*> argv;
        for (const auto& w : words) {
            argv.push_back(w.c_str());
        }
        port::win::setCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    // The shell over a new recording game object.
    RecordingApp& start() {
        // The shell takes ownership, so app dangles once shell is reset.
        app = new RecordingApp();
        // The new shell is built before this assignment would release an old one. A test that
        // starts more than once therefore resets shell first, or two shells would exist at a time.
        shell = std::make_unique<WinApp>(app, settings);
        SDL_SetEventFilter(onlyPushedEvents, nullptr);
        SDL_FilterEvents(onlyPushedEvents, nullptr);
        if (renderer != nullptr) {
            renderer->shell = shell.get();
            renderer->frameLengths.clear();
        }
        return *app;
    }
    // Needs a started shell, since the event carries the id of its window.
    void pushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(dxut::sdlWindow());
        e.window.event = event;
        push(e);
    }

    std::string root_;
    std::string previousDir_;
    AppSettings settings;
    RecordingRenderer* renderer = nullptr;
    RecordingApp* app = nullptr;
    std::unique_ptr<WinApp> shell;
};

TEST_F(WinAppTest, StartsUpRunsFramesAndShutsDownInOrder) {
    // The desktop layout enters this folder. Other tests start without it, so a missing folder
    // does not stop start-up.
    std::filesystem::create_directories(root_ + "/run/win-rvl");
    start();
    EXPECT_EQ(events(),
              (std::vector<std::string>{"create ds=0", "clear black", "namespaces", "deviceCreated",
                                        "deviceReset", "app deviceReset", "init"}));
    // Desktop layout outside store mode: 640 x 456, in the layout's folder.
    EXPECT_EQ(dxut::getDeviceSettings().width, 640);
    EXPECT_EQ(dxut::getDeviceSettings().height, 456);
    std::string cwd;
    ASSERT_TRUE(port::win::getCurrentDirectory(cwd));
    EXPECT_EQ(std::filesystem::path(cwd).filename(), "win-rvl");
    EXPECT_NE(fs::getFileSystem(0), nullptr);
    EXPECT_NE(fs::getFileSystem(1), nullptr);
    EXPECT_TRUE(input::isMouseHooked());
    EXPECT_TRUE(input::isKeyboardHooked());
    EXPECT_FALSE(port::steam::isRunning());
    EXPECT_FALSE(shell->isOverlayEnabled());
    EXPECT_EQ(targetFrameRate, 0);
    EXPECT_EQ(shell->frameTimeMs, 0);

    events().clear();
    EXPECT_EQ(shell->run(), 0);
    const std::vector<std::string> frame = {
        "frameMove dt", "update dt",     "beginFrame", "beginViewport 0 last", "render", "beginHud",
        "endHud",       "endViewport 0", "endFrame"};
    std::vector<std::string> expected;
    // The quit comes in the third update, yet that frame is complete. Losing and destroying the
    // device belongs to the end of run(), not to the shell's destructor.
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    expected.push_back("deviceLost");
    expected.push_back("deviceDestroyed");
    EXPECT_EQ(events(), expected);

    events().clear();
    shell.reset();
    // The game object is deleted while the renderer still exists.
    EXPECT_EQ(events(), (std::vector<std::string>{"~app", "destroy"}));
    EXPECT_FALSE(input::isMouseHooked());
    EXPECT_FALSE(input::isKeyboardHooked());
    EXPECT_EQ(fs::getFileSystem(0), nullptr);
    EXPECT_EQ(fs::getFileSystem(1), nullptr);
}

// The provider is asked once, during start-up, and the shell holds the result through the whole
// run. made is a weak pointer, so it can tell when the shell lets go without keeping the object
// alive.
TEST_F(WinAppTest, TheProvidedObjectLivesUntilShutdown) {
    struct Provider : AppProvider {
        int calls = 0;
        std::weak_ptr<int> made;
        std::shared_ptr<void> provide() override {
            ++calls;
            auto p = std::make_shared<int>(7);
            made = p;
            return p;
        }
    } provider;
    settings.provider = &provider;
    start().quitAfter = 1;
    EXPECT_EQ(provider.calls, 1);
    shell->run();
    EXPECT_FALSE(provider.made.expired());
    shell.reset();
    EXPECT_TRUE(provider.made.expired());
    EXPECT_EQ(provider.calls, 1);
}

// One update serves both viewports; render() runs once for each, with the HUD calls inside the
// last one.
TEST_F(WinAppTest, EveryViewportIsRenderedAndOnlyTheLastHasTheHud) {
    renderer->viewports = 2;
    start().quitAfter = 1;
    events().clear();
    shell->run();
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "frameMove dt", "update dt", "beginFrame", "beginViewport 0", "render",
                            "endViewport 0", "beginViewport 1 last", "render", "beginHud", "endHud",
                            "endViewport 1", "endFrame", "deviceLost", "deviceDestroyed"}));
}

TEST_F(WinAppTest, OnlySizeAndVersionOptionsCount) {
    // --fps has no effect on the shell, so the rate stays at the 60 of the settings. Width 1100 is
    // over the 16:9 limit of height 600: 600 * 16 / 9 = 1066.
    commandLine({"--width", "1100", "--height", "600", "--version", "--fps", "30"});
    settings.steam = true;
    settings.fps = 60;
    start();
    // Store mode takes the options' size, cut to 16:9.
    EXPECT_EQ(dxut::getDeviceSettings().width, 1066);
    EXPECT_EQ(dxut::getDeviceSettings().height, 600);
    EXPECT_STREQ(SDL_GetWindowTitle(dxut::sdlWindow()), "Pollimo (Build 5667.4674)");
    EXPECT_EQ(shell->frameTimeMs, 16);
    EXPECT_EQ(targetFrameRate, 60);
    // The store layout keeps the folder it started in.
    std::string cwd;
    ASSERT_TRUE(port::win::getCurrentDirectory(cwd));
    EXPECT_EQ(std::filesystem::path(cwd).filename(), "run");
}

TEST_F(WinAppTest, DeviceSizeFollowsTheLayout) {
    const struct {
        s32 mode;
        u8 orientation;
        s32 width, height;
        bool ds;
    } cases[] = {{1, 0, 512, 800, true}, {4, 1, 320, 480, false}, {4, 0, 480, 320, false}};
    for (const auto& c : cases) {
        settings.platformMode = c.mode;
        settings.orientation = c.orientation;
        events().clear();
        start();
        EXPECT_EQ(events().front(), std::string("create ds=") + (c.ds ? "1" : "0"));
        EXPECT_EQ(dxut::getDeviceSettings().width, c.width);
        EXPECT_EQ(dxut::getDeviceSettings().height, c.height);
        shell.reset();
    }
}

// Frame 1 runs at full rate and its update raises the flag. From frame 2 on a frame has two steps,
// first with the real time and then with 0, and the limiter holds it for 33 ms although no rate is
// set.
TEST_F(WinAppTest, HalfRateRunsASecondStepAndWaits33Milliseconds) {
    RecordingApp& a = start();
    a.quitAfter = 5;
    a.onFrame = [this](int frame) {
        if (frame == 1) {
            renderer->halfRateFlag = true;
        }
    };
    events().clear();
    shell->run();
    // The flag read at the end of the first frame move counts from the second.
    std::vector<std::string> updates;
    for (const auto& e : events()) {
        if (e.rfind("update", 0) == 0 || e.rfind("frameMove", 0) == 0) {
            updates.push_back(e);
        }
    }
    // Two entries from frame 1 and four from frame 2.
    ASSERT_GE(updates.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(updates.begin(), updates.begin() + 6),
              (std::vector<std::string>{"frameMove dt", "update dt", "frameMove dt", "update dt",
                                        "frameMove 0", "update 0"}));
    // The first frame ran at full rate.
    const auto& lengths = renderer->frameLengths;
    ASSERT_EQ(lengths.size(), 5u);
    // Skips the first frame, which had no limit. The upper bound leaves room for a busy machine.
    for (size_t i = 1; i < lengths.size(); ++i) {
        EXPECT_GE(lengths[i], 33) << "frame " << i;
        EXPECT_LT(lengths[i], 1000) << "frame " << i;
    }
}

// A rate of 50 gives 1000 / 50 = 20 ms. Lengths are measured from the shell's own frame start up
// to endFrame(), so they show the wait directly.
TEST_F(WinAppTest, FrameLimiterHoldsTheTargetFrameTime) {
    settings.fps = 50;
    RecordingApp& a = start();
    a.quitAfter = 8;
    shell->run();
    ASSERT_EQ(a.frames, 8);
    const auto& lengths = renderer->frameLengths;
    ASSERT_EQ(lengths.size(), 8u);
    for (const s32 ms : lengths) {
        EXPECT_GE(ms, 20);
        EXPECT_LT(ms, 1000);
    }
    // Seen from outside: six frames after the second take at least about 120 ms.
    const double span =
        std::chrono::duration<double, std::milli>(a.updateTimes[7] - a.updateTimes[1]).count();
    // Indexes 1 to 7 span six frames, 6 * 20 = 120 ms. The times are taken in update(), which can
    // come at a slightly different point of each frame, so the bound is lower.
    EXPECT_GE(span, 100.0);
}

// onModifyDeviceSettings() is static and reads the global rate, so it is called here without a
// shell. For a 60 Hz full-screen mode the interval depends on whether the rate matches: 60 gives
// Default, 50 brings Immediate back, and with no rate Immediate stays.
TEST_F(WinAppTest, DeviceSettingsFollowTheTargetRate) {
    dxut::DeviceSettings s;
    s.windowed = false;
    s.refreshRate = 60;
    s.presentInterval = dxut::PresentInterval::Immediate;
    targetFrameRate = 0;
    EXPECT_TRUE(WinApp::onModifyDeviceSettings(s));
    EXPECT_EQ(s.presentInterval, dxut::PresentInterval::Immediate);
    targetFrameRate = 60;
    EXPECT_TRUE(WinApp::onModifyDeviceSettings(s));
    EXPECT_EQ(s.presentInterval, dxut::PresentInterval::Default);
    targetFrameRate = 50;
    EXPECT_TRUE(WinApp::onModifyDeviceSettings(s));
    EXPECT_EQ(s.presentInterval, dxut::PresentInterval::Immediate);
    targetFrameRate = 0;
}

// An event pushed in one update waits in the queue until the frame is over, so its call shows up
// just before the following update. These focus events pass the filter because push() raises its
// flag.
TEST_F(WinAppTest, ActivationChangesAreSeenByTheNextFrameMove) {
    RecordingApp& a = start();
    a.quitAfter = 4;
    a.onFrame = [this](int frame) {
        if (frame == 1) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        } else if (frame == 2) {
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    };
    events().clear();
    shell->run();
    std::vector<std::string> seen;
    for (const auto& e : events()) {
        if (e == "deactivated" || e == "activated" || e == "update dt") {
            seen.push_back(e);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"update dt", "deactivated", "update dt", "activated",
                                              "update dt", "update dt"}));
}

TEST_F(WinAppTest, KeysAndMouseReachTheInputThroughTheWindow) {
    settings.platformMode = 1;  // two screens: the bottom one takes the pointer
    RecordingApp& a = start();
    a.quitAfter = 3;
    // A reference taken before the loop: the key's state is updated in place, so it shows the new
    // value in frame 2.
    const input::ButtonState& key = input::getKeyState('a');
    std::vector<std::string> seen;
    a.onFrame = [&](int frame) {
        const input::MouseState& m = input::getMouseState(0);
        if (frame == 1) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.windowID = SDL_GetWindowID(dxut::sdlWindow());
            e.key.state = SDL_PRESSED;
            e.key.keysym.scancode = SDL_SCANCODE_A;
            push(e);
            SDL_Event b{};
            b.type = SDL_MOUSEBUTTONDOWN;
            b.button.windowID = e.key.windowID;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.x = 40;
            // The window is 512x800 here. The point (40, 416) arrives as (20, 0): the bottom
            // screen starts at row 416 and is shown at twice its size.
            b.button.y = 416;
            push(b);
        } else if (frame == 2) {
            // Checked one frame later, when the pushed events have been taken from the queue.
            EXPECT_TRUE(key.pressed);
            EXPECT_TRUE(m.left.pressed);
            EXPECT_EQ(m.pointer.x, 20);
            EXPECT_EQ(m.pointer.y, 0);
            EXPECT_TRUE(m.pointer.inside);
        }
    };
    shell->run();
    EXPECT_EQ(a.frames, 3);
}

TEST_F(WinAppTest, PointerLeavingTheWindowIsSeenByTheLoopsTimer) {
    settings.fps = 50;
    RecordingApp& a = start();
    if (dxut::videoDriver() != "x11") {
        GTEST_SKIP() << "needs a pointer that can be moved (x11)";
    }
    a.quitAfter = 50;
    int leftAt = 0;
    a.onFrame = [&](int frame) {
        const input::MouseState& m = input::getMouseState(0);
        if (frame == 1) {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = SDL_GetWindowID(dxut::sdlWindow());
            e.motion.x = 5;
            e.motion.y = 5;
            push(e);
        } else if (frame == 2) {
            ASSERT_TRUE(m.pointer.inside);
            // The window is 640x456, so this is its lower right corner, and 10 further each way is
            // outside. The filter drops motion events from the window system, so no message
            // reports the move.
            port::win::Point corner{640, 456};
            port::win::clientToScreen(port::win::getMainWindow(), corner);
            SDL_WarpMouseGlobal(corner.x + 10, corner.y + 10);
        } else if (leftAt == 0 && !m.pointer.inside) {
            leftAt = frame;
            dxut::requestQuit(0);
        }
    };
    shell->run();
    // The 125 ms check runs without any message arriving; 20 ms frames.
    EXPECT_GT(leftAt, 2);
    // 125 ms is between six and seven frames of 20 ms; 20 frames leave room for delays. If the
    // pointer is not seen leaving, the run ends at frame 50 and leftAt stays 0, which fails the
    // check above.
    EXPECT_LE(leftAt, 20);
}

TEST_F(WinAppTest, HiddenCursorOverTheClientArea) {
    for (const bool hide : {false, true}) {
        settings.hideCursor = hide;
        RecordingApp& a = start();
        input::mouseCursor = port::win::loadCursor(port::win::CURSOR_NORMAL);
        ASSERT_NE(input::mouseCursor, nullptr);
        a.quitAfter = 2;
        a.onFrame = [hide](int frame) {
            if (frame == 1) {
                SDL_Event e{};
                e.type = SDL_MOUSEMOTION;
                e.motion.windowID = SDL_GetWindowID(dxut::sdlWindow());
                e.motion.x = 5;
                e.motion.y = 5;
                push(e);
            } else if (hide) {
                EXPECT_EQ(port::win::getCursor(), nullptr);
            } else {
                EXPECT_EQ(port::win::getCursor(), input::mouseCursor);
            }
        };
        // Starting from no cursor, the visible case can pass only if the running shell sets it.
        port::win::setCursor(nullptr);
        shell->run();
        input::mouseCursor = nullptr;
        shell.reset();
    }
}

// The first resize uses up the one failure: the game's onDeviceReset() is left out, and the loop
// keeps running. The second resize goes through loss, renderer reset and game reset as usual. The
// last two entries come from the end of run().
TEST_F(WinAppTest, AFailedRendererResetSkipsOnlyThatReset) {
    RecordingApp& a = start();
    a.quitAfter = 3;
    a.onFrame = [this](int frame) {
        if (frame == 1) {
            renderer->failResets = 1;
            dxut::resizeBackBuffer(600, 440);
        } else if (frame == 2) {
            dxut::resizeBackBuffer(640, 456);
        }
    };
    events().clear();
    shell->run();
    std::vector<std::string> seen;
    for (const auto& e : events()) {
        if (e.find("device") != std::string::npos || e.find("Reset") != std::string::npos) {
            seen.push_back(e);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"deviceLost", "deviceReset failed", "deviceLost",
                                              "deviceReset", "app deviceReset", "deviceLost",
                                              "deviceDestroyed"}));
}

TEST_F(WinAppTest, StoreModeRunsCallbacksEachFrameAndReportsTheOverlay) {
    // A save interrupted in an earlier run left its temporary file.
    const std::string saves = root_ + "/data/pollimo/remote/savedata/global";
    // Prepared before start(), because the clean-up takes place during start-up. Only the .tmp
    // file goes; the finished save next to it stays.
    std::filesystem::create_directories(saves);
    std::fclose(std::fopen((saves + "/global.sav.tmp").c_str(), "w"));
    std::fclose(std::fopen((saves + "/global.sav").c_str(), "w"));
    settings.steam = true;
    settings.cloud = true;
    RecordingApp& a = start();
    EXPECT_FALSE(std::filesystem::exists(saves + "/global.sav.tmp"));
    EXPECT_TRUE(std::filesystem::exists(saves + "/global.sav"));
    ASSERT_TRUE(shell->steamRunning());
    EXPECT_TRUE(port::steam::isRunning());
    EXPECT_FALSE(shell->isOverlayEnabled());
    port::steam::hooks::setOverlayEnabled(true);
    EXPECT_TRUE(shell->isOverlayEnabled());
    a.quitAfter = 3;
    a.onFrame = [](int frame) {
        if (frame == 1) {
            port::steam::hooks::fireOverlay(true);
        } else if (frame == 2) {
            port::steam::hooks::fireOverlay(false);
        }
    };
    events().clear();
    shell->run();
    // Delivered in the next frame move, before the game's update.
    std::vector<std::string> seen;
    for (const auto& e : events()) {
        if (e.rfind("overlay", 0) == 0 || e == "update dt") {
            seen.push_back(e);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"update dt", "overlay shown", "update dt",
                                              "overlay hidden", "update dt"}));
    shell.reset();
    EXPECT_FALSE(port::steam::isRunning());
}

TEST_F(WinAppTest, AServiceThatFailsToStartGivesTheStorelessPath) {
    // The data folder cannot be made under a plain file.
    const std::string blocker = root_ + "/blocker";
    std::fclose(std::fopen(blocker.c_str(), "w"));
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    settings.steam = true;
    settings.cloud = true;
    RecordingApp& a = start();
    EXPECT_FALSE(shell->steamRunning());
    EXPECT_FALSE(port::steam::isRunning());
    EXPECT_FALSE(shell->isOverlayEnabled());
    EXPECT_NE(fs::getFileSystem(1), nullptr);
    // Saves stay out of the program's folder: here no user folder can hold them.
    {
        // Opening and writing both go through; the failure shows only when release() finishes the
        // file. Code that saves has to check that result.
        std::shared_ptr<fs::File> file = fs::open("savedata/probe.sav", fs::openmode::write, 1);
        ASSERT_TRUE(file);
        file->write("x", 1);
        EXPECT_FALSE(fs::release(file));
    }
    EXPECT_FALSE(fs::fileExists(fs::getApplicationDir(0) + "savedata/probe.sav", 0));
    // Only the service is left out: the store layout's folder and size stay.
    EXPECT_EQ(dxut::getDeviceSettings().width, 800);
    EXPECT_EQ(dxut::getDeviceSettings().height, 600);
    std::string cwd;
    ASSERT_TRUE(port::win::getCurrentDirectory(cwd));
    EXPECT_EQ(std::filesystem::path(cwd).filename(), "run");
    a.quitAfter = 2;
    EXPECT_EQ(shell->run(), 0);
    EXPECT_EQ(a.frames, 2);
}

TEST_F(WinAppTest, ClosingTheWindowEndsTheLoop) {
    RecordingApp& a = start();
    // Only a backstop: the close event pushed in frame 2 ends the loop before a third update.
    a.quitAfter = 100;
    a.onFrame = [this](int frame) {
        if (frame == 2) {
            pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
    };
    EXPECT_EQ(shell->run(), 0);
    EXPECT_EQ(a.frames, 2);
}

TEST_F(WinAppTest, DrivesTheEngineRendererByDefault) {
    // Releases the recorder and leaves the shell to use the engine's renderer, so the plain
    // pointer has to be cleared with it. The game object still logs, but renderer calls do not.
    setShellRenderer(nullptr);
    renderer = nullptr;
    using engine::renderer::Renderer;
    RecordingApp& a = start();
    Renderer* r = Renderer::getInstance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getClearColor().r, 0);
    EXPECT_EQ(r->getClearColor().g, 0);
    EXPECT_EQ(r->getScreenWidth(), 640);
    EXPECT_EQ(r->getScreenHeight(), 456);
    EXPECT_EQ(Renderer::viewports().size(), 1u);
    a.quitAfter = 3;
    a.onFrame = [](int frame) {
        // Raised in frame 2, the flag counts from frame 3, the last one, so exactly one zero step
        // is logged.
        if (frame == 2) {
            Renderer::getInstance()->halfRate = true;
        }
    };
    shell->run();
    EXPECT_EQ(std::count(events().begin(), events().end(), "render"), 3);
    EXPECT_EQ(std::count(events().begin(), events().end(), "update 0"), 1);
    EXPECT_GT(r->getRunningTime(), 0.0f);
    EXPECT_FALSE(r->isInFrame());
    // The engine renderer goes with the shell, so r is invalid from here on.
    shell.reset();
    EXPECT_EQ(Renderer::getInstance(), nullptr);
}

// Each start-up failure shows the box and exits with -1.
using WinAppDeathTest = WinAppTest;

// Each EXPECT_EXIT body runs in a child process of its own, so a changed environment variable,
// field or occupied slot does not carry over to the next case.
TEST_F(WinAppDeathTest, StartupFailuresAreFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            renderer->createResult = false;
            start();
        },
        ::testing::ExitedWithCode(255), "\\[Fatal Error\\|Could not initialize render system\\]");
    // The first file system takes slot 0 and is held in taken, so the shell cannot make its own
    // there.
    EXPECT_EXIT(
        {
            auto taken = fs::WindowsFileSystem::create(0);
            start();
        },
        ::testing::ExitedWithCode(255), "\\[Fatal Error\\|Could not initialize filesystem\\.\\]");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            start();
        },
        ::testing::ExitedWithCode(255),
        "\\[Fatal Error\\|DXUTInit: Could not initialize Direct3D\\.\\]");
    EXPECT_EXIT(
        {
            // A driver without GL cannot make the window.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            start();
        },
        ::testing::ExitedWithCode(255), "\\[Fatal Error\\|Could not create main window\\.\\]");
    // The attribute is set just before the device is made, after the window exists, so the error
    // is the device's and not the window's.
    EXPECT_EXIT(
        {
            // A context no driver can give: the device cannot be made.
            renderer->beforeDevice = [] { SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9); };
            start();
        },
        ::testing::ExitedWithCode(255),
        "\\[Fatal Error\\|DXUTInit: An error occurred when attempting to create a Direct3D "
        "device\\.\\]");
    // Built by hand, because start() constructs the shell at once and init() runs inside that
    // constructor; initResult has to be false before.
    EXPECT_EXIT(
        {
            RecordingApp* a = new RecordingApp();
            a->initResult = false;
            WinApp s(a, settings);
        },
        ::testing::ExitedWithCode(255),
        "\\[Fatal Error\\|Initializing the application failed\\.\\]");
}

}  // namespace
