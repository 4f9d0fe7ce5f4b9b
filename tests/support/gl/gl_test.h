// Drawing tests: a window with a real GL device (Mesa's software renderer),
// offscreen or on the X display, with pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/code/types.h"
#include "port/d3d9/device.h"

namespace kx::test {

// Picks SDL's driver unless the environment names one: the X display when there
// is one, else the offscreen (EGL) driver. Returns the driver asked for.
std::string chooseVideoDriver();

// Opens the framework's window and device at the given size; false on failure.
bool openGlDevice(s32 width, s32 height);
void closeGlDevice();

class GlTest : public ::testing::Test {
protected:
    explicit GlTest(s32 width = 64, s32 height = 64) : width_(width), height_(height) {}
    void SetUp() override;
    void TearDown() override;

    d3d9::Device& device();
    // 0xAARRGGBB of the current render target, rows from the top.
    u32 pixel(u32 x, u32 y);
    // The same without alpha (the window's alpha is not defined).
    u32 rgb(u32 x, u32 y) { return pixel(x, y) & 0xFFFFFF; }

    s32 width_, height_;
};

}  // namespace kx::test
