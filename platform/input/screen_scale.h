// What the mouse needs of the renderer's screen layout.
#pragma once

namespace kx::input {

struct ScreenScale {
    bool ds = false;  // two-screen layout: the bottom half is the touch screen
    float upX = 1.0f;
    float upY = 1.0f;
};

ScreenScale currentScreenScale();

}  // namespace kx::input
