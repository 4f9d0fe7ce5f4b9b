#include "port/dxut/dxut.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include "port/dxut/sdl_events.h"
#include "tests/support/gl/gl_test.h"

namespace kx::dxut {
namespace {

class DxutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Callbacks cb;
        cb.modifyDeviceSettings = [this](DeviceSettings& s) {
            log.push_back("modify " + std::to_string(s.width) + "x" + std::to_string(s.height));
            s.presentInterval = PresentInterval::Immediate;
            return true;
        };
        cb.deviceCreated = [this](d3d9::Device& d) {
            log.push_back("created " + std::to_string(d.backBufferWidth()));
            return createdResult;
        };
        cb.deviceReset = [this](d3d9::Device& d) {
            log.push_back("reset " + std::to_string(d.backBufferWidth()) + "x" +
                          std::to_string(d.backBufferHeight()));
            return true;
        };
        cb.deviceLost = [this] { log.push_back("lost"); };
        cb.deviceDestroyed = [this] { log.push_back("destroyed"); };
        cb.msgProc = [this](const Message& m) {
            if (m.kind == MessageKind::Destroy) {
                log.push_back("destroy");
            }
            return false;
        };
        cb.frameMove = [this](double time, float elapsed) {
            log.push_back("move");
            EXPECT_GE(elapsed, 0.0f);
            lastTime = time;
            lastElapsed = elapsed;
            if (onMove) {
                onMove();
            }
        };
        cb.frameRender = [this](d3d9::Device& d, double, float) {
            log.push_back("render");
            d.clear(d3d9::ClearTarget, 0xFF00FF00, 1, 0);
            if (++frames == quitAfter) {
                requestQuit(7);
            }
        };
        setCallbacks(cb);
        test::chooseVideoDriver();
        ASSERT_TRUE(init());
        ASSERT_TRUE(createWindow(L"Pollimo \u00e9", false));
    }
    void TearDown() override {
        setHotkeyHandling(false, false, false);
        shutdown(0);
        setCallbacks({});
    }

    static void key(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::vector<std::string> log;
    bool createdResult = true;
    int frames = 0;
    int quitAfter = -1;
    double lastTime = -1;
    float lastElapsed = -1;
    std::function<void()> onMove;
};

TEST_F(DxutTest, CreatingTheDeviceRunsCreatedThenReset) {
    ASSERT_TRUE(createDevice(true, 96, 64));
    EXPECT_EQ(log, (std::vector<std::string>{"modify 96x64", "created 96", "reset 96x64"}));
    const DeviceSettings s = getDeviceSettings();
    EXPECT_EQ(s.width, 96);
    EXPECT_EQ(s.height, 64);
    EXPECT_TRUE(s.windowed);
    EXPECT_EQ(s.presentInterval, PresentInterval::Immediate);
    ASSERT_NE(getDevice(), nullptr);
    EXPECT_TRUE(isActive());
}

TEST_F(DxutTest, AFailingCreatedCallbackFailsTheDevice) {
    createdResult = false;
    EXPECT_FALSE(createDevice(true, 64, 64));
}

TEST_F(DxutTest, TheLoopMovesRendersAndEndsWithTheExitCode) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    log.clear();
    quitAfter = 3;
    EXPECT_EQ(mainLoop(), 7);
    EXPECT_EQ(log,
              (std::vector<std::string>{"move", "render", "move", "render", "move", "render"}));
    EXPECT_FALSE(runFrame());
}

TEST_F(DxutTest, AResizeLosesAndResetsWithTheNewSize) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    log.clear();
    ASSERT_TRUE(resizeBackBuffer(80, 48));
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "modify 64x64", "reset 80x48"}));
    EXPECT_EQ(getDevice()->backBufferWidth(), 80u);
    EXPECT_EQ(getDeviceSettings().height, 48);
}

TEST_F(DxutTest, AFullScreenSwitchLosesAndResets) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    log.clear();
    ASSERT_TRUE(toggleFullScreen());
    EXPECT_FALSE(isWindowed());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "lost");
    EXPECT_EQ(log.back().rfind("reset ", 0), 0u);
    ASSERT_TRUE(toggleFullScreen());
    EXPECT_TRUE(isWindowed());
}

// Without a window manager the window keeps its size in full screen; back in
// a window, window, back buffer and settings all have the window's size again.
TEST_F(DxutTest, BackFromFullScreenTheBackBufferFitsTheWindow) {
    ASSERT_TRUE(createDevice(true, 320, 200));
    ASSERT_TRUE(toggleFullScreen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(runFrame());
    }
    ASSERT_TRUE(toggleFullScreen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(runFrame());
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow(), &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(getDevice()->backBufferWidth(), 320u);
    EXPECT_EQ(getDevice()->backBufferHeight(), 200u);
    EXPECT_EQ(getDeviceSettings().width, 320);
    EXPECT_EQ(getDeviceSettings().height, 200);
}

// The X window as it really is, whatever the framework believes.
void realWindowSize(int& w, int& h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(sdlWindow(), &info), SDL_TRUE);
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    XWindowAttributes attributes{};
    XSync(info.info.x11.display, False);
    ASSERT_NE(XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes), 0);
    w = attributes.width;
    h = attributes.height;
}

// The virtual display has no window manager: full screen still covers the
// display, and the window, the back buffer and the settings have its size.
TEST_F(DxutTest, FullScreenWithoutAWindowManagerCoversTheDisplay) {
    ASSERT_TRUE(createDevice(true, 320, 200));
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    ASSERT_TRUE(toggleFullScreen());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(runFrame());
    }
    int w = 0, h = 0;
    realWindowSize(w, h);
    EXPECT_EQ(w, bounds.w);
    EXPECT_EQ(h, bounds.h);
    EXPECT_EQ(getDevice()->backBufferWidth(), u32(bounds.w));
    EXPECT_EQ(getDevice()->backBufferHeight(), u32(bounds.h));
    EXPECT_EQ(getDeviceSettings().width, bounds.w);
    ASSERT_TRUE(toggleFullScreen());
    EXPECT_TRUE(runFrame());
    realWindowSize(w, h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(getDevice()->backBufferWidth(), 320u);
}

TEST_F(DxutTest, TheRecreateHookDestroysAndCreatesTheDevice) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    log.clear();
    ASSERT_TRUE(forceDeviceRecreate());
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "destroyed", "created 64", "reset 64x64"}));
    EXPECT_TRUE(runFrame());
}

TEST_F(DxutTest, ShutdownLosesAndDestroysTheDevice) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    log.clear();
    shutdown(3);
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "destroyed"}));
    EXPECT_EQ(getExitCode(), 3);
    EXPECT_EQ(getDevice(), nullptr);
}

TEST_F(DxutTest, KeysAreHeldAndPressedOncePerFrameWhoeverConsumesThem) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    // An observer that swallows every key does not hide it from the key state.
    const int id = addEventObserver(
        [](const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; });
    std::vector<std::string> seen;
    onMove = [&] {
        seen.push_back(std::string(isKeyDown('R') ? "R" : "-") + (wasKeyPressed('R') ? "!" : "") +
                       (isKeyDown(0x11) ? "ctrl" : ""));
    };
    key(SDL_SCANCODE_RCTRL, true);
    key(SDL_SCANCODE_R, true);
    ASSERT_TRUE(runFrame());
    ASSERT_TRUE(runFrame());
    key(SDL_SCANCODE_R, false);
    key(SDL_SCANCODE_RCTRL, false);
    ASSERT_TRUE(runFrame());
    EXPECT_EQ(seen, (std::vector<std::string>{"R!ctrl", "Rctrl", "-"}));
    removeEventObserver(id);
}

TEST_F(DxutTest, APausedClockStandsAndPausedRenderingSkipsTheFrame) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    ASSERT_TRUE(runFrame());
    log.clear();
    pause(true, true);
    pause(true, true);
    EXPECT_TRUE(isTimePaused());
    const double stoodAt = lastTime;
    SDL_Delay(300);
    ASSERT_TRUE(runFrame());
    EXPECT_EQ(lastElapsed, 0.0f);
    EXPECT_EQ(lastTime, stoodAt);
    pause(false, false);  // still paused once
    ASSERT_TRUE(runFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"move", "move"}));
    EXPECT_TRUE(isRenderingPaused());
    pause(false, false);
    pause(false, false);  // one resume too many changes nothing
    EXPECT_FALSE(isTimePaused());
    EXPECT_FALSE(isRenderingPaused());
    log.clear();
    ASSERT_TRUE(runFrame());
    EXPECT_EQ(log, (std::vector<std::string>{"move", "render"}));
    // The time the clock stood is not counted.
    EXPECT_LT(lastTime - stoodAt, 0.2);
    EXPECT_LT(lastElapsed, 0.2f);
}

TEST_F(DxutTest, HotkeysWorkOnlyWhenSwitchedOn) {
    ASSERT_TRUE(createDevice(true, 64, 64));
    key(SDL_SCANCODE_PAUSE, true);
    key(SDL_SCANCODE_ESCAPE, true);
    ASSERT_TRUE(runFrame());
    EXPECT_FALSE(isTimePaused());
    setHotkeyHandling(false, false, true);
    key(SDL_SCANCODE_PAUSE, true);
    ASSERT_TRUE(runFrame());
    EXPECT_TRUE(isTimePaused());
    key(SDL_SCANCODE_PAUSE, true);
    ASSERT_TRUE(runFrame());
    EXPECT_FALSE(isTimePaused());
    setHotkeyHandling(true, true, false);
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    ASSERT_TRUE(runFrame());
    EXPECT_FALSE(isWindowed());
    log.clear();
    key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_FALSE(runFrame());
    EXPECT_EQ(log.front(), "destroy");
}

}  // namespace
}  // namespace kx::dxut
