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

// The renderer the shell uses from now on; null puts back the built-in one.
void setShellRenderer(std::unique_ptr<ShellRenderer> renderer);
ShellRenderer& shellRenderer();

// The built-in renderer: one full-screen viewport cleared to the clear
// colour, the asset locator, and a half-rate flag the game can set.
class BasicShellRenderer : public ShellRenderer {
public:
    bool exists() const override { return created_; }
    bool create(bool ds) override;
    void destroy() override;
    void setClearColorBlack() override { clearColor_ = 0xFF000000; }
    void loadNamespaces() override;
    void frameMove(float seconds) override;
    void beginFrame() override;
    s32 viewportCount() const override { return 1; }
    void beginViewport(s32, bool) override {}
    void beginHud() override {}
    void endHud() override {}
    void endViewport(s32) override {}
    void endFrame() override {}
    bool halfRate() const override { return halfRate_; }
    void onDeviceCreated() override {}
    bool onDeviceReset() override { return true; }
    void onDeviceLost() override {}
    void onDeviceDestroyed() override {}
    input::ScreenScale screenScale() const override;

    void setHalfRate(bool on) { halfRate_ = on; }

private:
    bool created_ = false;
    bool ds_ = false;
    bool halfRate_ = false;
    u32 clearColor_ = 0xFFFFFFFF;
    float time_ = 0.0f;
};

}  // namespace kx::app
