#include "platform/input/screen_scale.h"

namespace kx::input {

ScreenScale currentScreenScale() {
    return ScreenScale{};
}

}  // namespace kx::input
