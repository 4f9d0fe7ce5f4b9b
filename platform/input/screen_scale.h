// What the mouse needs of the renderer's screen layout.
#pragma once

#include <functional>

namespace kx::input {

struct ScreenScale {
    bool ds = false;  // two-screen layout: the bottom half is the touch screen
    float upX = 1.0f;
    float upY = 1.0f;
};

// The shell points this at its renderer; without a source the layout is a
// single screen at scale 1.
void setScreenScaleSource(std::function<ScreenScale()> source);
ScreenScale currentScreenScale();

}  // namespace kx::input
