/*
 * Holds one replaceable callback and asks it for the layout on each call, giving a default
 * ScreenScale without one.
 */
#include "platform/input/screen_scale.h"

#include <utility>

namespace kx::input {

namespace {

std::function<ScreenScale()>& source() {
    static std::function<ScreenScale()> s;
    return s;
}

}  // namespace

void setScreenScaleSource(std::function<ScreenScale()> s) {
    source() = std::move(s);
}

ScreenScale currentScreenScale() {
    return source() ? source()() : ScreenScale{};
}

}  // namespace kx::input
