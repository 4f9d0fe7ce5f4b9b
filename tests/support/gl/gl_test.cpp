/*
 * Gives tests a window and GL device on a known video driver and closes them after each test.
 * openGlDevice takes the driver from chooseVideoDriver, starts dxut and checks that the driver in
 * use is the one asked for. The fixture wraps this in SetUp and TearDown, and problems are
 * reported as test failures.
 */
#include "tests/support/gl/gl_test.h"

#include <cstdlib>
#include <vector>

#include "port/dxut/dxut.h"

namespace kx::test {

std::string chooseVideoDriver() {
    const char* set = std::getenv("SDL_VIDEODRIVER");
    if (set != nullptr && *set != '\0') {
        return set;
    }
    const char* display = std::getenv("DISPLAY");
    const std::string driver = display != nullptr && *display != '\0' ? "x11" : "offscreen";
    // SDL reads its choice from the environment. A later call finds it set and returns the same
    // driver, so a fallback to offscreen also holds for the tests that follow.
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    return driver;
}

bool openGlDevice(s32 width, s32 height) {
    std::string wanted = chooseVideoDriver();
    if (!dxut::init() && wanted == "x11") {
        // The X display can vanish under a busy machine (another run's server
        // ending); the offscreen driver draws the same pixels.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        wanted = "offscreen";
        if (!dxut::init()) {
            ADD_FAILURE() << "no video driver: " << dxut::lastError();
            return false;
        }
    } else if (dxut::videoDriver().empty()) {
        ADD_FAILURE() << "no video driver " << wanted << ": " << dxut::lastError();
        return false;
    }
    // SDL may fall back silently to another driver; the tests must know.
    if (dxut::videoDriver() != wanted) {
        ADD_FAILURE() << "asked for video driver " << wanted << ", got " << dxut::videoDriver();
        return false;
    }
    if (!dxut::createWindow(L"test", false) || !dxut::createDevice(true, width, height)) {
        ADD_FAILURE() << "no window or device: " << dxut::lastError();
        return false;
    }
    return true;
}

void closeGlDevice() {
    dxut::shutdown(0);
    dxut::setCallbacks({});
}

void GlTest::SetUp() {
    // A failed ASSERT here makes gtest skip the test body but still run TearDown.
    ASSERT_TRUE(openGlDevice(width_, height_));
    ASSERT_NE(dxut::getDevice(), nullptr);
}

void GlTest::TearDown() {
    closeGlDevice();
}

d3d9::Device& GlTest::device() {
    return *dxut::getDevice();
}

u32 GlTest::pixel(u32 x, u32 y) {
    std::vector<u32> p;
    if (!device().readPixels(x, y, 1, 1, p)) {
        ADD_FAILURE() << "no pixel at " << x << ", " << y;
        // Zero can also be a real pixel; the recorded failure tells the two apart.
        return 0;
    }
    return p[0];
}

}  // namespace kx::test
