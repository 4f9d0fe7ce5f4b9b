#include "platform/app/shell_renderer.h"

#include "engine/asset_locator.h"
#include "port/d3d9/types.h"
#include "port/dxut/dxut.h"

namespace kx::app {

namespace {

std::unique_ptr<ShellRenderer>& installed() {
    static std::unique_ptr<ShellRenderer> r = std::make_unique<BasicShellRenderer>();
    return r;
}

}  // namespace

void setShellRenderer(std::unique_ptr<ShellRenderer> renderer) {
    installed() = renderer ? std::move(renderer) : std::make_unique<BasicShellRenderer>();
}

ShellRenderer& shellRenderer() {
    return *installed();
}

bool BasicShellRenderer::create(bool ds) {
    if (!engine::AssetLocator::createInstance()) {
        return false;
    }
    created_ = true;
    ds_ = ds;
    time_ = 0.0f;
    return true;
}

void BasicShellRenderer::destroy() {
    if (created_) {
        engine::AssetLocator::destroyInstance();
        created_ = false;
    }
}

void BasicShellRenderer::loadNamespaces() {
    if (engine::AssetLocator* locator = engine::AssetLocator::getInstance()) {
        locator->loadNamespaces();
    }
}

void BasicShellRenderer::frameMove(float seconds) {
    // A long stall counts as no time at all.
    time_ += seconds > 0.5f ? 0.0f : seconds;
}

void BasicShellRenderer::beginFrame() {
    if (d3d9::Device* device = dxut::getDevice()) {
        device->clear(d3d9::ClearTarget | d3d9::ClearZBuffer, clearColor_, 1.0f, 0);
    }
}

input::ScreenScale BasicShellRenderer::screenScale() const {
    return input::ScreenScale{ds_, 1.0f, 1.0f};
}

}  // namespace kx::app
