#include "port/dxut/dxut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        cb.frameMove = [this](double, float elapsed) {
            log.push_back("move");
            EXPECT_GE(elapsed, 0.0f);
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
        shutdown(0);
        setCallbacks({});
    }

    std::vector<std::string> log;
    bool createdResult = true;
    int frames = 0;
    int quitAfter = -1;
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
    EXPECT_EQ(log, (std::vector<std::string>{"move", "render", "move", "render", "move", "render"}));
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

}  // namespace
}  // namespace kx::dxut
