/*
 * Passes the shell's calls on to the engine's renderer, looked up anew at each call because it can
 * be created and destroyed while this object lives. Without a renderer the frame calls do nothing
 * and the queries give neutral values. Device events go to the renderer first and then to the
 * device resources, which hear of them even when there is no renderer.
 */
#include "platform/app/shell_renderer.h"

#include <vector>

#include "engine/asset_locator.h"
#include "engine/renderer/d3d_resource.h"
#include "engine/renderer/renderer.h"

namespace kx::app {

namespace {

using engine::renderer::D3DResource;
using engine::renderer::Renderer;

// Made on first use with the engine's version, and never null, so shellRenderer can dereference it
// unchecked.
std::unique_ptr<ShellRenderer>& installed() {
    static std::unique_ptr<ShellRenderer> r = std::make_unique<EngineShellRenderer>();
    return r;
}

// Null for an index outside the list. The pointer leads into the renderer's own list, so it is
// used at once and not kept.
const engine::renderer::Viewport* viewportAt(s32 index) {
    const auto& list = Renderer::viewports();
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
}

}  // namespace

void setShellRenderer(std::unique_ptr<ShellRenderer> renderer) {
    // The previous renderer is destroyed here, so a reference taken earlier from shellRenderer
    // must not be used afterwards.
    installed() = renderer ? std::move(renderer) : std::make_unique<EngineShellRenderer>();
}

ShellRenderer& shellRenderer() {
    return *installed();
}

bool EngineShellRenderer::exists() const {
    return Renderer::getInstance() != nullptr;
}

bool EngineShellRenderer::create(bool ds) {
    return Renderer::createInstance(ds);
}

void EngineShellRenderer::destroy() {
    Renderer::destroyInstance();
}

void EngineShellRenderer::setClearColorBlack() {
    if (Renderer* r = Renderer::getInstance()) {
        r->setClearColor(math::ColorRGB{0, 0, 0});
    }
}

void EngineShellRenderer::loadNamespaces() {
    // Depends on the asset locator alone and works without a renderer.
    if (engine::AssetLocator* locator = engine::AssetLocator::getInstance()) {
        locator->loadNamespaces();
    }
}

void EngineShellRenderer::frameMove(float seconds) {
    if (Renderer* r = Renderer::getInstance()) {
        r->frameMove(seconds);
    }
}

void EngineShellRenderer::beginFrame() {
    if (Renderer* r = Renderer::getInstance()) {
        r->beginFrame();
    }
}

s32 EngineShellRenderer::viewportCount() const {
    // Asks the static list, so no instance is needed.
    return static_cast<s32>(Renderer::viewports().size());
}

void EngineShellRenderer::beginViewport(s32 index, bool last) {
    Renderer* r = Renderer::getInstance();
    // A bad index skips the call, and endViewport makes the same test, so begin and end stay
    // paired for an index as long as the list and the renderer do not change between them.
    if (const auto* v = viewportAt(index); r != nullptr && v != nullptr) {
        r->beginViewport(*v, last);
    }
}

void EngineShellRenderer::beginHud() {
    if (Renderer* r = Renderer::getInstance()) {
        r->beginHud();
    }
}

void EngineShellRenderer::endHud() {
    if (Renderer* r = Renderer::getInstance()) {
        r->endHud();
    }
}

void EngineShellRenderer::endViewport(s32 index) {
    Renderer* r = Renderer::getInstance();
    if (const auto* v = viewportAt(index); r != nullptr && v != nullptr) {
        r->endViewport(*v);
    }
}

void EngineShellRenderer::endFrame() {
    if (Renderer* r = Renderer::getInstance()) {
        r->endFrame();
    }
}

bool EngineShellRenderer::halfRate() const {
    const Renderer* r = Renderer::getInstance();
    return r != nullptr && r->halfRate;
}

void EngineShellRenderer::onDeviceCreated() {
    if (Renderer* r = Renderer::getInstance()) {
        r->onDeviceCreated();
    }
    D3DResource::broadcastCreated();
}

bool EngineShellRenderer::onDeviceReset() {
    Renderer* r = Renderer::getInstance();
    // Only a renderer that reports failure stops the reset, and the resources are then not told of
    // it. A missing renderer counts as success.
    if (r != nullptr && !r->onDeviceReset()) {
        return false;
    }
    D3DResource::broadcastReset();
    return true;
}

void EngineShellRenderer::onDeviceLost() {
    if (Renderer* r = Renderer::getInstance()) {
        r->onDeviceLost();
    }
    // Sent after the renderer has handled the loss, in the same order as the other three events.
    D3DResource::broadcastLost();
}

void EngineShellRenderer::onDeviceDestroyed() {
    if (Renderer* r = Renderer::getInstance()) {
        r->onDeviceDestroyed();
    }
    D3DResource::broadcastDestroyed();
}

input::ScreenScale EngineShellRenderer::screenScale() const {
    const Renderer* r = Renderer::getInstance();
    if (r == nullptr) {
        // Without a renderer the mouse gets the default scale.
        return {};
    }
    const math::Vector2 up = r->getUpScale();
    return input::ScreenScale{r->isDs(), up.x, up.y};
}

}  // namespace kx::app
