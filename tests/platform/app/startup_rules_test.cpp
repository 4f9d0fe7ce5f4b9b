/*
 * Tests the start-up decisions as plain functions of their arguments, so sizes, names, frame times
 * and error texts are checked without a window or a device.
 */
#include "platform/app/startup_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace kx::app;

// The height is settled first and the width is then cut to height * 16 / 9, rounded down: 3000x0
// becomes height 600 and width 1066. Narrow windows are left alone, as 800x2000 shows. Both sides
// stop at 16384; for a height of 16384 the 16:9 limit is wider than that, so the width stays at
// the bound.
TEST(StartupRules, WindowSizeIsAtLeast800x600AndNoWiderThan16x9) {
    const struct {
        kx::s32 width, height;
        kx::s32 expectedWidth, expectedHeight;
    } cases[] = {
        {0, 0, 800, 600},
        {1920, 1080, 1920, 1080},
        {2560, 1080, 1920, 1080},
        {1000, 0, 1000, 600},
        {3000, 0, 1066, 600},
        {640, 480, 800, 600},
        {-5, -7, 800, 600},
        {800, 2000, 800, 2000},
        // Huge options are bounded instead of overflowing the 16:9 arithmetic.
        {2147483647, 2147483647, 16384, 16384},
        {2147483647, 200000000, 16384, 16384},
        {2147483647, 9000, 16000, 9000},
    };
    for (const auto& c : cases) {
        const WindowSize s = windowSizeFromOptions(c.width, c.height);
        EXPECT_EQ(s.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(s.height, c.expectedHeight) << c.width << "x" << c.height;
    }
}

TEST(StartupRules, TitleShowsBothRevisionsOnRequest) {
    EXPECT_EQ(windowTitle("Pollimo", true, 5667, 4674), "Pollimo (Build 5667.4674)");
    EXPECT_EQ(windowTitle("Pollimo", false, 5667, 4674), "Pollimo");
}

TEST(StartupRules, WorkingFolderAndDeviceSizeFollowTheLayout) {
    // The first flag keeps the start folder; without it a layout folder is added, chosen by the
    // second flag and the mode.
    EXPECT_EQ(workingFolder("C:\\game", true, false, 0), "C:\\game");
    EXPECT_EQ(workingFolder("C:\\game", false, false, 0), "C:\\game\\win-rvl");
    EXPECT_EQ(workingFolder("C:\\game", false, true, 1), "C:\\game\\win-ntr");
    EXPECT_EQ(workingFolder("C:\\game", false, true, 2), "C:\\game\\win-twl");
    // No length limit: a long folder is extended, not cut or overrun.
    const std::string deep(300, 'd');
    EXPECT_EQ(workingFolder(deep, false, false, 0), deep + "\\win-rvl");

    const WindowSize options{1280, 720};
    const struct {
        bool ds, steam;
        kx::s32 mode;
        kx::u8 orientation;
        kx::s32 width, height;
    } cases[] = {
        {true, true, 1, 0, 512, 800},   {false, true, 0, 0, 1280, 720},
        {false, false, 4, 1, 320, 480}, {false, false, 4, 0, 480, 320},
        {false, false, 0, 0, 640, 456}, {false, true, 4, 1, 1280, 720},
    };
    // The two-screen layout comes first, even in store mode; store mode then takes the options'
    // size whatever the mode and orientation say.
    for (const auto& c : cases) {
        const WindowSize s = deviceSize(c.ds, c.steam, c.mode, c.orientation, options);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

// Times are cut to whole milliseconds: 1000 / 60 gives 16, and 2000 frames a second gives 0, the
// same as no limit.
TEST(StartupRules, FrameTimesInWholeMilliseconds) {
    EXPECT_EQ(frameTimeMs(60), 16);
    EXPECT_EQ(frameTimeMs(30), 33);
    EXPECT_EQ(frameTimeMs(0), 0);
    EXPECT_EQ(frameTimeMs(-5), 0);
    EXPECT_EQ(frameTimeMs(2000), 0);
    EXPECT_EQ(frameLimitMs(true, 16), 33);
    EXPECT_EQ(frameLimitMs(false, 16), 16);
    EXPECT_EQ(frameLimitMs(false, 0), 0);
}

TEST(StartupRules, FrameworkErrorTexts) {
    EXPECT_STREQ(frameworkErrorText(0x80040901), "DXUTInit: Could not initialize Direct3D.");
    EXPECT_STREQ(frameworkErrorText(0x8004090A), "DXUTInit: The Direct3D device was removed.");
    EXPECT_STREQ(frameworkErrorText(0x80040909),
                 "DXUTInit: Unknown error occured while initializing DXUT.");
    EXPECT_STREQ(frameworkErrorText(0), "DXUTInit: Unknown error occured while initializing DXUT.");
}

}  // namespace
