// What the application shell drives of the renderer and of the objects that
// hold device resources: lifetime, the frame and its viewports, device events
// and the screen layout the mouse is scaled to.
#pragma once

#include <memory>

#include "core/code/types.h"
#include "platform/input/screen_scale.h"

namespace kx::app {

class ShellRenderer {
public:
    virtual ~ShellRenderer() = default;

    virtual bool exists() const = 0;
    // Makes the renderer for the layout; false when it cannot be made.
    virtual bool create(bool ds) = 0;
    virtual void destroy() = 0;

    // Once the window exists: black clear colour, then the asset namespaces.
    virtual void setClearColorBlack() = 0;
    virtual void loadNamespaces() = 0;

    virtual void frameMove(float seconds) = 0;
    virtual void beginFrame() = 0;
    virtual s32 viewportCount() const = 0;
    virtual void beginViewport(s32 index, bool last) = 0;
    virtual void beginHud() = 0;
    virtual void endHud() = 0;
    virtual void endViewport(s32 index) = 0;
    virtual void endFrame() = 0;
    // The game's visual-quality setting.
    virtual bool halfRate() const = 0;

    // Each followed by the broadcast to the device resources.
    virtual void onDeviceCreated() = 0;
    // False skips the rest of this reset.
    virtual bool onDeviceReset() = 0;
    virtual void onDeviceLost() = 0;
    virtual void onDeviceDestroyed() = 0;

    virtual input::ScreenScale screenScale() const = 0;
};

// The renderer the shell uses from now on; null puts back the engine's.
void setShellRenderer(std::unique_ptr<ShellRenderer> renderer);
ShellRenderer& shellRenderer();

// The engine's renderer and the device-resource broadcasts; the shell's
// renderer unless another one was set.
class EngineShellRenderer : public ShellRenderer {
public:
    bool exists() const override;
    bool create(bool ds) override;
    void destroy() override;
    void setClearColorBlack() override;
    void loadNamespaces() override;
    void frameMove(float seconds) override;
    void beginFrame() override;
    s32 viewportCount() const override;
    void beginViewport(s32 index, bool last) override;
    void beginHud() override;
    void endHud() override;
    void endViewport(s32 index) override;
    void endFrame() override;
    bool halfRate() const override;
    void onDeviceCreated() override;
    bool onDeviceReset() override;
    void onDeviceLost() override;
    void onDeviceDestroyed() override;
    input::ScreenScale screenScale() const override;
};

}  // namespace kx::app
