#include "engine/renderer/up_scaler.h"

#include "port/dxut/dxut.h"

namespace kx::engine::renderer {

UpScaler::UpScaler(math::Point2 base) : baseWidth(base.x), baseHeight(base.y) {}

math::Point2 UpScaler::fitSize(math::Point2 backBuffer, math::Point2 base) {
    const s32 w = backBuffer.x, h = backBuffer.y, bw = base.x, bh = base.y;
    math::Point2 size(w, h);
    if (h <= 0) {
        return size;
    }
    // The aspect is stored as a float, the divisions are done in double: so
    // 1920 x 1080 renders 719 rows, not 720.
    const double a = double(float(w) / float(h));
    if (bw < w) {
        size = {bw, s32(double(bw) / a)};
        if (bh < size.y) {
            size = {s32(a * double(bh)), bh};
        }
    } else if (bh < h) {
        size = {s32(double(bh) * a), bh};
        if (bw < size.x) {
            size = {bw, s32(double(bw) / a)};
        }
    }
    return size;
}

void UpScaler::setup(math::Point2& size) {
    const dxut::DeviceSettings settings = dxut::getDeviceSettings();
    const math::Point2 backBuffer(settings.width, settings.height);
    active = false;
    scaleX = scaleY = 1.0f;
    // The stretching pass (fitSize, a target and a sprite) needs the render
    // targets of the post-processing chain; until they are there the frame is
    // drawn at the back buffer's size.
    size = backBuffer;
}

void UpScaler::begin() {}

void UpScaler::end() {}

}  // namespace kx::engine::renderer
